// The hot-key step offered every key by poll_key: the calculator, the memory figures, the
// screen dump, the command interpreter; and the quit question with the farewell screen.
#pragma once

#include <cstdint>

#include "platform/text_screen.h"

namespace rpt {

// Gives back the code to deliver: the key itself when it is no hot key, 0 after the
// calculator and the shell (the waiting screen goes on waiting), 1 after Alt-S and Alt-M.
int serve_hot_key(int key);
// Appends the characters of the screen to SCREEN.DMP in the data directory, under a dated
// line of minus signs. A dump that cannot be written is skipped; nothing is shown either way.
void screen_dump();
// The user's shell over a cleared screen; the screen and the cursor come back after it.
void dos_shell();
// Returns only when the user does not confirm; otherwise the program ends.
void confirm_quit();

// What a hot key keeps of the screen that waits for a key: the cells of the text screen, the
// cursor (place, visibility, shape) and the console colour. Kept apart from the region
// stores, which the waiting screen itself may be holding.
class WaitingScreen {
 public:
  WaitingScreen();
  // Puts back the cells of the area (rows and columns from 1), the cursor and the colour.
  void put_back(int top, int left, int bottom, int right) const;

 private:
  plat::Page cells_;
  int cursor_row_, cursor_col_;
  bool cursor_visible_;
  int shape_start_, shape_end_;
  std::uint8_t console_attr_;
};

}  // namespace rpt
