// A test-only program for the terminal tests: it shows a few code page 437 glyphs in colour,
// then one line per key read, "#N CH/SCAN", until it reads a 'q'. A '!' runs the shell.
#include <string>

#include "platform/command.h"
#include "platform/keyboard.h"
#include "platform/program.h"
#include "platform/text_screen.h"

int main(int argc, char** argv) {
  return plat::run_program(argc, argv, [](const plat::Options&) {
    plat::console_color(15, 1);
    plat::console_print("key probe \x9C\xB0\xDB\xC9\xCD\xBB");  // £░█╔═╗
    plat::console_color(7, 0);
    plat::console_newline();
    for (int n = 1;; ++n) {
      plat::Key key = plat::read_key();
      plat::console_print("#" + std::to_string(n) + " " + std::to_string(key.ch) + "/" +
                          std::to_string(key.scan));
      plat::console_newline();
      if (key.ch == 'q') return 0;
      if (key.ch == '!') {  // the screen is cleared for the shell and put back after it
        const plat::Page kept = plat::page_memory(0);
        const int row = plat::cursor_row(), col = plat::cursor_col();
        plat::console_clear();
        plat::run_interactive_shell();
        plat::page_memory(0) = kept;
        plat::set_cursor(row, col);
      }
    }
  });
}
