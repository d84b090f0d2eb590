// The installer: copies and unpacks the distribution into a drive and directory of the
// user's choice.
#include "install/installer.h"
#include "install/own_path.h"
#include "platform/program.h"

int main(int argc, char** argv) {
  return plat::run_program(argc, argv, [](const plat::Options& o) -> int {
    install::run_installer(install::own_dos_path(o.program_path));
  });
}
