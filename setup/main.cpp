// setup: the settings editor for BRACK.PRO.
#include <optional>

#include "platform/program.h"
#include "platform/usage.h"
#include "setup/editor.h"

namespace {

// The exit statuses listed here must agree with what run_setup returns: 0 from the editor's end, 1
// after a failure.
const plat::Help kHelp = {
    .synopses = {"[OPTION...]"},
    .description =
        "Edits the settings in BRACK.PRO in the current directory: PgUp and PgDn go\n"
        "between the three pages, F10 saves, Esc leaves without saving. Ctrl-Z stops\n"
        "it (fg brings it back).\n",
    .exit_statuses = {{"0", "ended with F10 or Esc"},
                      {"1", "a failure, shown with its error number before the end"}},
};

}  // namespace

int main(int argc, char** argv) {
  const plat::Options options = plat::parse_options(argc, argv);
  // A request for help or the version ends here with its own code, before the editor starts or
  // reads the profile.
  if (std::optional<int> code = plat::answer_help_or_version(options, kHelp)) return *code;
  return plat::run_program(argc, argv, [](const plat::Options&) { return setup::run_setup(); });
}
