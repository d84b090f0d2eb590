// The installer: copies and unpacks the distribution into a drive and directory of the
// user's choice.
#include <cstdio>

#include "install/installer.h"
#include "install/own_path.h"
#include "install/screen_echo.h"
#include "platform/program.h"

int main(int argc, char** argv) {
  const int code = plat::run_program(argc, argv, [](const plat::Options& o) -> int {
    install::run_installer(install::own_dos_path(o.program_path));
  });
  if (code == 0 && !plat::current_options().headless)
    std::fputs(install::screen_echo_text().c_str(), stdout);
  return code;
}
