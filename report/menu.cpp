// Start-up of report, the report menu with its key loop, the combine prompt, the hand-back to
// the main program and the general error handler that every run-time error reaches.
#include "report/menu.h"

#include <cmath>
#include <optional>

#include "platform/basic_text.h"
#include "platform/chain.h"
#include "platform/printer.h"
#include "platform/program.h"
#include "platform/run_error.h"
#include "platform/text_screen.h"
#include "report/accounts.h"
#include "report/block.h"
#include "report/dates.h"
#include "report/field_input.h"
#include "report/hot_keys.h"
#include "report/key_poll.h"
#include "report/keys.h"
#include "report/printer_output.h"
#include "report/report_list.h"
#include "report/report_output.h"
#include "report/screen.h"

namespace rpt {

namespace {

// The hand-over file this run came from; the block goes back into it at the hand-back.
std::string handover_file;

// Files 3, 5 and 6 closed, the print job ended and the output state reset, as every pass of
// the menu begins. A report that ended by a run-time error between a rule and its total left
// keep_together on, which would keep the next report from ever starting a page.
void close_pass_files() {
  close_output_file();
  plat::close_printers();
  close_second_account();
  out.keep_together = false;
  clear_screen_filled();
  out.cancelled = false;
}

void draw_menu() {
  draw_window_at(2, 8, 17, 73, block.main_menu_color);
  print_at(" Report List ", 0, 2, 34, block.main_menu_highlite_color);
  for (const ReportEntry& e : report_list()) {
    print_at(e.menu_text, 0, e.row, e.column, block.main_menu_highlite_color);
  }
  draw_window_at(20, 8, 24, 73, block.sub_menu_color);
  print_at("Select desired Report number, or press <Esc> for Main Menu ", 0, 21, 12,
           block.sub_menu_highlite_color);
  print_at("* <C>ombine another account with these reports if desired ", 0, 22, 12,
           block.sub_menu_color);
  if (!second_account().second_name.empty()) {
    const std::string shown = "(2nd = " + second_account().second_name + ")";
    const int column =
        static_cast<int>(std::nearbyint(40 - static_cast<double>(shown.size()) * 0.5));
    print_at(shown, 0, 23, column, block.sub_menu_highlite_color);
  }
  locate(21, 71, true);
}

void run_report(const ReportEntry& report) {
  DateRange range;
  if (report.asks_dates) {
    const std::optional<DateRange> asked = ask_date_range();
    if (!asked) return;
    range = *asked;
  }
  clear_screen_filled();
  locate(24, 1, true);
  out.page_number = 0;
  run_report_entry(report, range);
}

// Esc in the menu: the main program is started again with the block, report ends.
[[noreturn]] void hand_back() {
  draw_window_at(10, 24, 12, 57, block.sub_menu_color);
  print_at("Transferring to Main Menu", 0, 11, 26, block.sub_menu_highlite_color);
  if (plat::find_program("BRACK2").empty()) throw plat::DosError(plat::err::kFileNotFound);
  block.report_return = true;
  write_handover(handover_file, block);
  plat::chain_to("BRACK2", {handover_file});
}

// Waits for menu keys until one leads to another pass; the hand-back does not return.
void menu_keys() {
  for (;;) {
    const Key key = wait_key_upper();
    if (key.code == block.esc_key) hand_back();
    if (key.code == block.quit_key || key.is('Q')) {
      confirm_quit();
      return;
    }
    if (key.is('C')) {
      combine_accounts();
      return;
    }
    const int digit = static_cast<int>(plat::read_number(std::string(1, key.ch)));
    if (const ReportEntry* report = find_report(digit)) {
      run_report(*report);
      return;
    }
    error_tone();
  }
}

// Start-up step 4: no second account.
void start_afresh() { forget_second_account(); }

// Shows the error; true when the user chose to leave report (Esc).
bool report_error_handler(const plat::DosError& error) {
  locate(12, 14, true);
  const Key key = show_message_wait(
      plat::int_text(error.number()) + " in" + plat::int_text(error.line()) + block.press_key_text,
      25, block.general_highlite_color);
  return key.code == block.esc_key;
}

}  // namespace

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

void close_all_files() {
  close_output_file();
  close_second_account();
  close_current_account();
}

std::optional<HandOver> requested_handover(const std::string& handover_path) {
  if (handover_path.empty()) return std::nullopt;
  std::optional<HandOver> handed = read_handover(handover_path);
  if (!handed || !handed->report_request) return std::nullopt;
  return handed;
}

int report_main(const std::string& handover_path) {
  std::optional<HandOver> handed = requested_handover(handover_path);
  return handed ? report_main(handover_path, std::move(*handed)) : 0;
}

int report_main(const std::string& handover_path, HandOver handed) {
  block = std::move(handed);
  serve_hot_keys_with(serve_hot_key);
  handover_file = handover_path;
  for (;;) {
    try {
      start_afresh();
      report_menu();
    } catch (const plat::DosError& error) {
      if (report_error_handler(error)) {
        close_all_files();
        return 0;
      }
    }
  }
}

void report_menu() {
  for (;;) {
    close_pass_files();
    draw_menu();
    menu_keys();
  }
}

void combine_accounts() {
  for (;;) {
    draw_window_at(6, 10, 9, 71, block.title_color);
    print_at("Enter name of second account (or leave blank to cancel)", 0, 7, 14,
             block.title_color);
    drop_second_name();
    FieldSpec name_field;
    name_field.row = 8;
    name_field.column = 14;
    name_field.length = 55;
    name_field.chars = block.file_name_chars + ":.\\";
    const FieldResult typed = input_field(name_field);
    if (typed.key == block.esc_key) return;
    try {
      name_second_account(typed.text);
      return;
    } catch (const plat::DosError&) {
      // The second account's definition could not be opened or read.
      error_tone();
      show_message_wait(" Can't find file" + block.press_key_text, 25,
                        block.general_highlite_color);
    }
  }
}

}  // namespace rpt
