// The report program: started by the main program with the path of the hand-over file.
#include "platform/program.h"
#include "report/menu.h"

int main(int argc, char** argv) {
  return plat::run_program(argc, argv, [](const plat::Options& options) {
    return rpt::report_main(options.args.empty() ? std::string() : options.args.front());
  });
}
