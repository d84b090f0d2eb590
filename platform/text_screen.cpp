// Screen memory, cursor and the console path.
#include "platform/text_screen.h"

#include <algorithm>
#include <utility>

namespace plat {
namespace {

// Keeps the pages, the cursor and the console colour in one state that lives as long as the
// program. Direct cell access can reach each page, while the console functions write to page 0 at
// the shared cursor. The state is reached through state(), which first makes writes held back by
// their owner, so a read does not miss them. Changes to cells or cursor raise a generation count,
// by which a reader learns that its copy is out of date.
struct ScreenState {
  std::array<Page, kPages> pages{};
  int row = 0, col = 0;
  bool visible = true;
  int shape_start = 6, shape_end = 7;
  std::uint8_t attr = 0x07;
  bool wrap_pending = false;  // a character was printed in column 79
  std::uint64_t generation = 0;
};

HeldWrites g_held = nullptr;
void* g_held_owner = nullptr;

// The held writes made first (held writes that touch the screen themselves find none held).
ScreenState& state() {
  static ScreenState s;
  if (g_held != nullptr) [[unlikely]] {
    // Both pointers are cleared before the call, so when make draws and comes back through
    // state(), it finds no hold and is not called again.
    const HeldWrites make = std::exchange(g_held, nullptr);
    make(std::exchange(g_held_owner, nullptr));
  }
  return s;
}

bool on_screen(int page, int row, int col) {
  return page >= 0 && page < kPages && row >= 0 && row < kRows && col >= 0 && col < kCols;
}

void scroll_console_rows() {
  Page& p = state().pages[0];
  // Cells 80 to 1919 move to 0 to 1839 and row 23 is blanked; row 24, from cell 1920 on, is not
  // touched.
  std::copy(p.begin() + kCols, p.begin() + 24 * kCols, p.begin());
  std::fill(p.begin() + 23 * kCols, p.begin() + 24 * kCols, Cell{' ', state().attr});
}

}  // namespace

void put_cell(int page, int row, int col, std::uint8_t ch, std::uint8_t attr) {
  if (!on_screen(page, row, col)) return;
  state().pages[page][row * kCols + col] = Cell{ch, attr};
  ++state().generation;
}

void put_attr(int page, int row, int col, std::uint8_t attr) {
  if (!on_screen(page, row, col)) return;
  state().pages[page][row * kCols + col].attr = attr;
  ++state().generation;
}

Cell get_cell(int page, int row, int col) {
  if (!on_screen(page, row, col)) return Cell{};
  return state().pages[page][row * kCols + col];
}

Page& page_memory(int page) {
  // Counted once per call: writes made later through a kept reference add nothing to the count.
  ++state().generation;  // a caller may write through the reference
  return state().pages[std::clamp(page, 0, kPages - 1)];
}

void set_cursor(int row, int col) {
  // Otherwise a wrap still owed from column 79 would send text meant for (5, 10) to (6, 0).
  state().wrap_pending = false;
  state().row = std::clamp(row, 0, kRows - 1);
  state().col = std::clamp(col, 0, kCols - 1);
  ++state().generation;
}
int cursor_row() { return state().row; }
int cursor_col() { return state().col; }

void set_cursor_visible(bool visible) {
  state().visible = visible;
  ++state().generation;
}
bool cursor_visible() { return state().visible; }

void set_cursor_shape(int start, int end) {
  state().shape_start = start;
  state().shape_end = end;
  ++state().generation;
}
int cursor_shape_start() { return state().shape_start; }
int cursor_shape_end() { return state().shape_end; }

void console_color(int foreground, int background) {
  // Foreground 14 on background 1 gives 0x1E; only the low four bits of each count.
  state().attr = static_cast<std::uint8_t>(((background & 0x0F) << 4) | (foreground & 0x0F));
}
std::uint8_t console_attr() { return state().attr; }

void console_print(std::string_view text) {
  ScreenState& s = state();
  for (char c : text) {
    // The wrap waits for the next character, so 80 characters from column 0 followed by
    // console_newline advance one row, not two.
    if (s.wrap_pending) console_newline();
    s.pages[0][s.row * kCols + s.col] = Cell{static_cast<std::uint8_t>(c), s.attr};
    if (s.col == kCols - 1) {
      s.wrap_pending = true;  // the next character continues on the next row
    } else {
      ++s.col;
    }
  }
  ++s.generation;
}

void console_newline() {
  ScreenState& s = state();
  s.wrap_pending = false;
  s.col = 0;
  if (s.row >= 23) {
    scroll_console_rows();
    s.row = 23;
  } else {
    ++s.row;
  }
  ++s.generation;
}

void console_clear() {
  ScreenState& s = state();
  s.pages[0].fill(Cell{' ', s.attr});
  s.row = 0;
  s.col = 0;
  s.wrap_pending = false;
  ++s.generation;
}

void reset_text_screen() {
  // The count carries on across the reset; starting again at 0, it could match a value the display
  // has already seen.
  std::uint64_t generation = state().generation + 1;
  state() = ScreenState{};
  for (Page& p : state().pages) p.fill(Cell{});
  state().generation = generation;
}

std::uint64_t screen_generation() { return state().generation; }

void hold_screen_writes(HeldWrites make, void* owner) {
  g_held = make;
  g_held_owner = owner;
}

void drop_held_screen_writes() {
  // Cleared directly, since going through state() would make the held writes.
  g_held = nullptr;
  g_held_owner = nullptr;
}

}  // namespace plat
