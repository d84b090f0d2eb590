// Windows and screen drawing: texts at positions in colours, blank rows, the two clears, the
// exploding framed window with its shadow, the three region stores and the one-line message
// that waits for a key. Rows 1-25 and columns 1-80.
//
// The screen keeps, from one wait for a key to the next, its look (set once by the program's
// start), whether the next window has its shadow, and the three region stores that hold what
// a window covers until it is taken down: every window and text is drawn through it, also
// those that the hot keys draw inside any wait for a key, where no caller hands anything down.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "formats/handover.h"
#include "platform/text_screen.h"
#include "report/keys.h"

namespace rpt {

// The hand-over's settings the screen draws with.
struct ScreenLook {
  bool display_slow = false;  // texts through the console instead of straight into the cells
  bool explode_window = true;
  int explode_delay = 1;
  std::array<int, 7> frame_chars{218, 191, 192, 217, 196, 196, 179};
  bool shadow_on = true;  // the frame's side shadow
  int shadow_color = 0x08;
  int clear_char = 32;
  int general_color = 0x1F;  // of the clears
};
ScreenLook screen_look_of(const formats::HandOver& handed);
void set_screen_look(const ScreenLook& look);
// The look set last.
const ScreenLook& screen_look();

// Writes text at (row, column) in the attribute; an empty text is written as one blank.
// display_slow on: through the console (cursor placed, colour set, printed without a line end;
// page unused). Off: straight into the page's cells, the cursor stays, the write stops at the
// first character of code 0; a page outside 0-3 writes nothing.
void print_at(std::string_view text, int page, int row, int column, int attribute);
// 79 blanks at (row, 1) in general_color.
void clear_line(int row);
void clear_screen_plain();
void clear_screen_filled();
// The framed window, opened in four growing frames when windows explode, with its shadow
// (unless the shadow was turned off for this one window); gives back its inner width.
int draw_window_at(int top, int left, int bottom, int right, int attribute);
// Whether the next window has its shadow: the hand-over's shadow_on at start-up, on again after
// every window, handed back.
void set_window_shadow(bool on);
bool window_shadow();
void paint_cells(int page, int row, int column, int attribute, int count);
// Stores 1 (1,501 words), 2 (2,001) and 3 (501).
void save_region(int store, int top, int left, int bottom, int right);
void restore_region(int store, int top, int left, int bottom, int right);
void show_reading_window(const formats::HandOver::Colours& colours);
// Message centred on row, waiting for a key (wait_key_upper), which it gives back.
Key show_message_wait(const std::string& text, int row, int attribute);
// Cursor placement, 1-based, and visibility.
void locate(int row, int column, bool visible = true);
void hide_cursor();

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
