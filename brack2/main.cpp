// The stand-in for the main checkbook program.
#include <optional>

#include "brack2/program.h"
#include "platform/program.h"

int main(int argc, char** argv) {
  const plat::Options options = plat::parse_options(argc, argv);
  if (std::optional<int> code = brack2::answer_help_or_version(options)) return *code;
  return brack2::brack2_main(argc, argv);
}
