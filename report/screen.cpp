// Windows and screen drawing on page 0 of the text screen, by the console or straight into the
// cells, and the three region stores.
#include "report/screen.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "platform/clock.h"
#include "platform/text_screen.h"
#include "report/keys.h"

namespace rpt {

namespace {

ScreenLook look;          // set_screen_look
bool shadow_next = true;  // the next window's shadow (window_shadow)

// Pause between two frames of an opening window (explode_delay 0: none).
constexpr int kFramePauseMs = 25;

// Halves go to the even neighbour, as the platform's integer conversion does.
int round_half_even(double v) { return static_cast<int>(std::nearbyint(v)); }

// print_at and paint_cells ask this before they touch a page, so a page number out of range draws
// nothing there. In display_slow mode print_at returns before asking.
bool valid_page(int page) { return page >= 0 && page < plat::kPages; }

// Index of a 1-based position within a page; cells run on from row to row.
int cell_index(int row, int column) { return (row - 1) * plat::kCols + (column - 1); }

// The region stores: one word per cell, character low, attribute high.
struct RegionStore {
  std::uint16_t* words;
  std::size_t size;
};

// Each store holds one rectangle and no record of its shape. At the full 80 columns, store 1 takes
// 18 whole rows (1,440 words), store 2 all 25 (2,000) and store 3 six (480).
std::array<std::uint16_t, 1501> store1{};
std::array<std::uint16_t, 2001> store2{};
std::array<std::uint16_t, 501> store3{};

RegionStore region_store(int store) {
  switch (store) {
    case 1:
      return {store1.data(), store1.size()};
    case 2:
      return {store2.data(), store2.size()};
    case 3:
      return {store3.data(), store3.size()};
    default:
      // An unknown store number has size 0, so each_store_cell returns at its first cell and the
      // null pointer is never read.
      return {nullptr, 0};
  }
}

// Visits the cells of the rectangle row by row with their word index in the store; cells
// beyond the store's size are left out (a caller keeps its rectangles to the store).
template <typename Visit>
void each_store_cell(int store, int top, int left, int bottom, int right, Visit visit) {
  RegionStore s = region_store(store);
  // The word index runs on across rows and is the only link between a word and its cell. The
  // visitor gets row and column counted from 0, as the platform calls take them.
  std::size_t i = 0;
  for (int row = top; row <= bottom; ++row) {
    for (int column = left; column <= right; ++column, ++i) {
      if (i >= s.size) return;
      visit(s.words[i], row - 1, column - 1);
    }
  }
}

std::string frame_row(int left_char, int fill_char, int right_char, int inner) {
  // A negative inner width counts as 0, so the row has at least its two side characters and
  // front() and back() stay valid. An inner width of 20 gives 22 characters.
  std::string row(static_cast<std::size_t>(std::max(inner, 0)) + 2, static_cast<char>(fill_char));
  row.front() = static_cast<char>(left_char);
  row.back() = static_cast<char>(right_char);
  return row;
}

void draw_frame(int top, int left, int bottom, int right, int inner, int attribute) {
  // The names bind by position: four corners, then top, bottom and side. A change in the order of
  // frame_chars has to be made here too.
  const auto& [frame_top_left, frame_top_right, frame_bottom_left, frame_bottom_right, frame_top,
               frame_bottom, frame_side] = look.frame_chars;
  print_at(frame_row(frame_top_left, frame_top, frame_top_right, inner), 0, top, left, attribute);
  const std::string middle = frame_row(frame_side, ' ', frame_side, inner);
  for (int row = top + 1; row <= bottom - 1; ++row) {
    print_at(middle, 0, row, left, attribute);
    // The side shadow follows look.shadow_on and covers only the rows between the two edges;
    // draw_window_at adds the rest under its own flag, shadow_next.
    if (look.shadow_on) paint_cells(0, row, right + 1, look.shadow_color, 1);
  }
  print_at(frame_row(frame_bottom_left, frame_bottom, frame_bottom_right, inner), 0, bottom, left,
           attribute);
}

}  // namespace

ScreenLook screen_look_of(const formats::HandOver& handed) {
  // The values are matched to ScreenLook's members by position, so a member added or moved there
  // must be moved here as well.
  return {handed.screen.display_slow, handed.screen.explode_window, handed.screen.explode_delay,
          handed.screen.frame_chars,  handed.screen.shadow_on,      handed.colours.shadow_color,
          handed.screen.clear_char,   handed.colours.general_color};
}

void set_screen_look(const ScreenLook& l) { look = l; }

const ScreenLook& screen_look() { return look; }

void print_at(std::string_view text, int page, int row, int column, int attribute) {
  const std::string_view shown = text.empty() ? std::string_view(" ") : text;
  if (look.display_slow) {
    plat::set_cursor(row - 1, column - 1);
    // The low four bits are the foreground and the rest the background: 0x1F gives 15 on 1.
    plat::console_color(attribute % 16, attribute / 16);
    plat::console_print(shown);
    return;
  }
  if (!valid_page(page)) return;
  // Straight into the page's cells: every report line is echoed through here. The text runs
  // on from row to row up to its first code 0 or the page's end; cells before the page's start
  // are passed over.
  plat::Page& cells = plat::page_memory(page);
  const auto attr = static_cast<std::uint8_t>(attribute);
  const std::string_view text_cells = shown.substr(0, shown.find('\0'));
  const int first = cell_index(row, column);
  // The range is clipped before the loop, so every index lies within the page. At row 25, column
  // 71, first is 1990 and at most 10 characters are written; at row 1, column -2, first is -3 and
  // the first three characters are skipped.
  const int from = std::max(0, -first);
  const int to = std::min(static_cast<int>(text_cells.size()), plat::kRows * plat::kCols - first);
  for (int i = from; i < to; ++i) {
    cells[static_cast<std::size_t>(first + i)] = {static_cast<std::uint8_t>(text_cells[i]), attr};
  }
}

void clear_line(int row) { print_at(std::string(79, ' '), 0, row, 1, look.general_color); }

void clear_screen_plain() {
  plat::console_color(look.general_color % 16, look.general_color / 16);
  plat::console_clear();
}

void clear_screen_filled() {
  // A blank fill goes through the console clear. Any other character is printed row by row, which
  // outside display_slow leaves the cursor and the console colour alone.
  if (look.clear_char == ' ') {
    clear_screen_plain();
    return;
  }
  const std::string fill(plat::kCols, static_cast<char>(look.clear_char));
  for (int row = 1; row <= plat::kRows; ++row) print_at(fill, 0, row, 1, look.general_color);
}

// The divisor counts down from 4 to 1, so the frames have about a quarter, a third, a half and
// then all of the size, around a fixed centre. For the window 8, 30, 10, 51 the inner widths are
// 5, 7, 10 and 20. The last frame takes the passed corners themselves, so rounding never shifts
// the finished window.
int draw_window_at(int top, int left, int bottom, int right, int attribute) {
  int frames = (look.display_slow || !look.explode_window) ? 1 : 4;
  const int passed_top = top, passed_left = left, passed_bottom = bottom, passed_right = right;
  const int mid_row = round_half_even(top + (bottom - top) / 2.0);
  const int mid_col = round_half_even(left + (right - left) / 2.0);
  int inner = 0;
  for (;;) {
    if (frames == 1) {
      top = passed_top, left = passed_left, bottom = passed_bottom, right = passed_right;
      inner = right - left - 1;
    } else {
      inner = round_half_even((passed_right - passed_left - 1) / static_cast<double>(frames));
      const int height =
          round_half_even((passed_bottom - passed_top + 1) / static_cast<double>(frames));
      top = round_half_even(mid_row - height / 2.0);
      bottom = round_half_even(mid_row + height / 2.0);
      left = round_half_even(mid_col - inner / 2.0);
      right = round_half_even(mid_col + inner / 2.0);
    }
    draw_frame(top, left, bottom, right, inner, attribute);
    if (frames == 1) break;
    if (look.explode_delay > 0) plat::pause_ms(kFramePauseMs);
    --frames;
  }
  // The shadow's lower part waits for the final frame. For the window 8, 30, 10, 51 it is column
  // 52 of row 10 and columns 31 to 52 of row 11.
  if (shadow_next) {
    paint_cells(0, bottom, right + 1, look.shadow_color, 1);
    paint_cells(0, bottom + 1, left + 1, look.shadow_color, inner + 2);
  }
  // Set whether or not this window had its shadow, so set_window_shadow(false) holds for one
  // window only and must come before that window is drawn.
  shadow_next = true;
  return inner;
}

void set_window_shadow(bool on) { shadow_next = on; }

bool window_shadow() { return shadow_next; }

// Only the attribute changes, so text under a shadow stays readable as characters. A run that
// passes column 80 goes on in the next row.
void paint_cells(int page, int row, int column, int attribute, int count) {
  if (!valid_page(page)) return;
  const int first = cell_index(row, column);
  for (int i = first; i < first + count; ++i) {
    // Skips instead of stopping, so a run that starts before the page still paints its part on the
    // page.
    if (i < 0 || i >= plat::kRows * plat::kCols) continue;
    plat::put_attr(page, i / plat::kCols, i % plat::kCols, static_cast<std::uint8_t>(attribute));
  }
}

// An 'A' (0x41) in attribute 0x1F is kept as 0x1F41. Saving again to the same store overwrites
// what it held.
void save_region(int store, int top, int left, int bottom, int right) {
  each_store_cell(store, top, left, bottom, right, [](std::uint16_t& word, int row, int col) {
    const plat::Cell c = plat::get_cell(0, row, col);
    word = static_cast<std::uint16_t>(c.ch | (c.attr << 8));
  });
}

// Needs the same store and rectangle as the save: with another width the words would land in the
// wrong columns.
void restore_region(int store, int top, int left, int bottom, int right) {
  each_store_cell(store, top, left, bottom, right, [](std::uint16_t& word, int row, int col) {
    plat::put_cell(0, row, col, static_cast<std::uint8_t>(word & 0xFF),
                   static_cast<std::uint8_t>(word >> 8));
  });
}

void show_reading_window(const formats::HandOver::Colours& colours) {
  draw_window_at(8, 30, 10, 51, colours.main_menu_color);
  // The text fills columns 32 to 41; the record count is printed from column 42 of the same row,
  // which leaves it nine columns before the frame.
  print_at("Reading...", 0, 9, 32, colours.main_menu_highlite_color);
}

Key show_message_wait(const std::string& text, int row, int attribute) {
  clear_line(row);
  // Ten characters start at column 36. Five give 38.5, which goes to the even 38.
  const int column = round_half_even(41 - static_cast<double>(text.size()) / 2.0);
  print_at(text, 0, row, column, attribute);
  const Key key = wait_key_upper();
  // The row is left blank in general_color; what stood there before the message is not brought
  // back.
  clear_line(row);
  return key;
}

void locate(int row, int column, bool visible) {
  plat::set_cursor(row - 1, column - 1);
  plat::set_cursor_visible(visible);
}

void hide_cursor() { plat::set_cursor_visible(false); }

// Copies the whole page and the cursor state when constructed, so the object must be made before
// anything is drawn over the waiting screen.
WaitingScreen::WaitingScreen()
    : cells_(plat::page_memory(0)),
      cursor_row_(plat::cursor_row()),
      cursor_col_(plat::cursor_col()),
      cursor_visible_(plat::cursor_visible()),
      shape_start_(plat::cursor_shape_start()),
      shape_end_(plat::cursor_shape_end()),
      console_attr_(plat::console_attr()) {}

void WaitingScreen::put_back(int top, int left, int bottom, int right) const {
  // Turns the inclusive bounds from 1 into indexes from 0. They are not checked against the page,
  // so the area must lie within rows 1-25 and columns 1-80.
  for (int row = top - 1; row < bottom; ++row) {
    for (int col = left - 1; col < right; ++col) {
      const plat::Cell& c = cells_[static_cast<std::size_t>(row * plat::kCols + col)];
      plat::put_cell(0, row, col, c.ch, c.attr);
    }
  }
  // The cursor and the console colour are put back whatever the area, as drawing through the
  // console may have changed them.
  plat::set_cursor(cursor_row_, cursor_col_);
  plat::set_cursor_visible(cursor_visible_);
  plat::set_cursor_shape(shape_start_, shape_end_);
  plat::console_color(console_attr_ % 16, console_attr_ / 16);
}

}  // namespace rpt
