// The hot-key step in its order, the screen dump, the shell, the memory figures, and the quit
// question with the farewell screen.
#include "report/hot_keys.h"

#include <cstdio>
#include <string>

#include "platform/basic_text.h"
#include "platform/clock.h"
#include "platform/command.h"
#include "platform/files.h"
#include "platform/program.h"
#include "platform/run_error.h"
#include "platform/system_info.h"
#include "report/block.h"
#include "report/calculator.h"
#include "report/keys.h"
#include "report/menu.h"
#include "report/screen.h"

namespace rpt {
namespace {

constexpr int kAltS = 287, kAltM = 306;
constexpr int kDumpColumns = 79;

// The two figures at the top left, as the platform prints two numbers in a row.
void show_memory_figures(std::int64_t first, std::int64_t second) {
  print_at(plat::int_text(first) + " " + plat::int_text(second) + " ", 0, 1, 1,
           block.general_color);
}

// One dump: the dated line, then the characters of columns 1-79 of every row.
std::string dump_text() {
  const plat::Date today = plat::today();
  char date[32];
  std::snprintf(date, sizeof date, "%02d-%02d-%04d", today.month, today.day, today.year);
  std::string text = std::string(70, '-') + date + "\r\n";
  for (int row = 0; row < plat::kRows; ++row) {
    for (int col = 0; col < kDumpColumns; ++col) {
      text.push_back(static_cast<char>(plat::get_cell(0, row, col).ch));
    }
    text += "\r\n";
  }
  return text;
}

}  // namespace

WaitingScreen::WaitingScreen()
    : cells_(plat::page_memory(0)),
      cursor_row_(plat::cursor_row()),
      cursor_col_(plat::cursor_col()),
      cursor_visible_(plat::cursor_visible()),
      shape_start_(plat::cursor_shape_start()),
      shape_end_(plat::cursor_shape_end()),
      console_attr_(plat::console_attr()) {}

void WaitingScreen::put_back(int top, int left, int bottom, int right) const {
  for (int row = top - 1; row < bottom; ++row) {
    for (int col = left - 1; col < right; ++col) {
      const plat::Cell& c = cells_[static_cast<std::size_t>(row * plat::kCols + col)];
      plat::put_cell(0, row, col, c.ch, c.attr);
    }
  }
  plat::set_cursor(cursor_row_, cursor_col_);
  plat::set_cursor_visible(cursor_visible_);
  plat::set_cursor_shape(shape_start_, shape_end_);
  plat::console_color(console_attr_ % 16, console_attr_ / 16);
}

int serve_hot_key(int key) {
  if (key == block.calculator_key && !calculator_open) {
    run_calculator();
    return 0;
  }
  if (key == block.memory_key) {
    show_memory_figures(plat::free_memory_bytes(), plat::free_string_space_bytes());
    return key;
  }
  if (key == kAltS) {
    screen_dump();
    return 1;
  }
  if (key == kAltM) {
    show_memory_figures(plat::free_string_space_bytes(), plat::free_memory_bytes());
    return 1;
  }
  if (key == block.shell_key) {
    dos_shell();
    return 0;
  }
  return key;
}

void screen_dump() {
  try {
    plat::TextOutput dump = plat::TextOutput::append(block.data_path + "SCREEN.DMP");
    dump.write(dump_text());
    dump.close();
  } catch (const plat::DosError&) {
    // A dump that cannot be written is left out: the screen that waits goes on undisturbed.
  }
}

void dos_shell() {
  const WaitingScreen waiting;
  clear_screen_plain();
  draw_window_at(3, 20, 7, 59, block.main_menu_color);
  print_at("Type EXIT to return to Brackenfolio", 0, 5, 22, block.main_menu_highlite_color);
  locate(9, 1, true);
  const bool ran = plat::run_interactive_shell();
  waiting.put_back(1, 1, plat::kRows, plat::kCols);
  if (!ran) error_tone();
}

void confirm_quit() {
  save_region(1, 8, 19, 13, 63);
  draw_window_at(8, 19, 12, 62, block.sub_menu_color);
  print_at("Are you sure you want to Quit (Y/N)? ", 0, 10, 21, block.sub_menu_highlite_color);
  print_at("Y", 0, 10, 58, block.input_color);
  locate(10, 58, true);
  const Key key = wait_key_upper();
  if (!key.is('Y') && key.code != block.enter_key) {
    restore_region(1, 8, 19, 13, 63);
    return;
  }
  int foreground = block.exit_foreground;
  const int background = block.exit_background;
  if (foreground == 0 && background == 0) foreground = 7;
  plat::console_color(foreground, background);
  plat::console_clear();
  draw_window_at(10, 20, 15, 60, block.main_menu_color);
  print_at("Thank you for using Brackenfolio", 0, 11, 25, block.main_menu_highlite_color);
  print_at("by Marrowfield", 0, 12, 34, block.main_menu_highlite_color);
  print_at("(Remember to make backups)", 0, 14, 28, block.main_menu_highlite_color);
  locate(23, 1, true);
  close_all_files();
  plat::keep_final_screen();
  plat::end_program(0);
}

}  // namespace rpt
