// setup: the settings editor for BRACK.PRO.
#include <optional>

#include "platform/program.h"
#include "platform/usage.h"
#include "setup/editor.h"

namespace {

constexpr const char* kUsage =
    "usage: setup [--headless --keys SCRIPT [--dump-screen FILE] [--tones FILE]]\n"
    "Edits the settings in BRACK.PRO in the current directory: PgUp and PgDn go between the\n"
    "three pages, F10 saves, Esc leaves without saving.\n";

}  // namespace

int main(int argc, char** argv) {
  const plat::Options options = plat::parse_options(argc, argv);
  if (std::optional<int> code = plat::answer_help_or_version(options, kUsage)) return *code;
  return plat::run_program(argc, argv, [](const plat::Options&) { return setup::run_setup(); });
}
