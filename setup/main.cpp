// setup: the settings editor for BRACK.PRO.
#include "platform/program.h"
#include "setup/editor.h"

int main(int argc, char** argv) {
  return plat::run_program(argc, argv, [](const plat::Options&) { return setup::run_setup(); });
}
