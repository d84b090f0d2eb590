// The installer: copies and unpacks the distribution into a drive and directory of the
// user's choice.
#include <optional>

#include "install/installer.h"
#include "install/own_path.h"
#include "platform/program.h"
#include "platform/usage.h"

namespace {

const plat::Help kHelp = {
    .synopses = {"[OPTION...]"},
    .description =
        "Installs Brackenfolio from the distribution directory this program stands in (README,\n"
        "BRACK1.PAK, BRACKX.PAK, BRACK2.PAK, LHA) into a drive and directory you choose; start\n"
        "the installed copy there with ./BRACK. Ctrl-Z stops it (fg brings it back).\n",
    .exit_statuses = {{"0", "the installer ended (its last screen says how)"}},
};

}  // namespace

int main(int argc, char** argv) {
  const plat::Options options = plat::parse_options(argc, argv);
  // A request for help or version ends here with its own exit code, before the installer touches
  // the screen.
  if (std::optional<int> code = plat::answer_help_or_version(options, kHelp)) return *code;
  return plat::run_program(argc, argv, [](const plat::Options& o) -> int {
    // run_installer never returns, so this lambda needs no return statement despite its int
    // result; the program ends inside the call, with exit code 0 from break_keys_restore.
    install::run_installer(install::own_dos_path(o.program_path));
  });
}
