// The one binary of the main program and the report program: run as report when its file is
// named so (bin/report is a hard link to bin/brack2), as brack2 under any other name. A chain
// between the two stays in this process when both names lead to this file; a partner that is
// another file is started by exec, with the hand-over file (platform/chain.h).
#include "brack2/program.h"
#include "platform/chain.h"
#include "report/report_program.h"

int main(int argc, char** argv) {
  static constexpr plat::SuiteProgram kPrograms[] = {
      {"BRACK2", brack2::brack2_program, brack2::brack2_handed},
      {"REPORT", rpt::report_program, rpt::report_handed},
  };
  return plat::run_suite(argc, argv, kPrograms);
}
