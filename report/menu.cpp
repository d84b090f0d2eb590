// Start-up of report, the report menu with its key loop, the combine prompt, the hand-back to
// the main program and the general error handler that every run-time error reaches.
#include "report/menu.h"

#include <cmath>
#include <optional>

#include "platform/basic_text.h"
#include "platform/chain.h"
#include "platform/printer.h"
#include "platform/run_error.h"
#include "report/accounts.h"
#include "report/block.h"
#include "report/dates.h"
#include "report/field_input.h"
#include "report/hot_keys.h"
#include "report/keys.h"
#include "report/printer_output.h"
#include "report/report_output.h"
#include "report/reports.h"
#include "report/screen.h"

namespace rpt {

int report_number = 0;

namespace {

// The hand-over file this run came from; the block goes back into it at the hand-back.
std::string handover_file;

struct MenuEntry {
  int row, column;
  const char* text;
};
constexpr MenuEntry kEntries[] = {
    {4, 10, "* 1 - Budget Code totals for selected Codes"},
    {5, 10, "* 2 - Budget Code totals for selected Codes (monthly totals)"},
    {6, 10, "* 3 - Budget Code monthly averages for selected Codes"},
    {8, 12, "4 - Register (with running balance)"},
    {9, 12, "5 - Transactions not yet marked Cleared"},
    {11, 10, "* 6 - Transaction list for selected Budget Codes"},
    {12, 12, "7 - Transaction list for selected Payees"},
    {13, 10, "* 8 - Transaction list for selected Payees and Budget Codes"},
    {15, 12, "9 - Activity Log for current session"},
};

// Files 3, 5 and 6 closed, the print job ended and the output state reset, as every pass of
// the menu begins. A report that ended by a run-time error between a rule and its total left
// keep_together on, which would keep the next report from ever starting a page.
void close_pass_files() {
  close_output_file();
  plat::close_printers();
  close_second_account();
  out.output_open = false;
  out.screen_line_count = 0;
  out.keep_together = false;
  clear_screen_filled();
  output_cancelled = false;
}

void draw_menu() {
  draw_window_at(2, 8, 17, 73, block.main_menu_color);
  print_at(" Report List ", 0, 2, 34, block.main_menu_highlite_color);
  for (const MenuEntry& e : kEntries) {
    print_at(e.text, 0, e.row, e.column, block.main_menu_highlite_color);
  }
  draw_window_at(20, 8, 24, 73, block.sub_menu_color);
  print_at("Select desired Report number, or press <Esc> for Main Menu ", 0, 21, 12,
           block.sub_menu_highlite_color);
  print_at("* <C>ombine another account with these reports if desired ", 0, 22, 12,
           block.sub_menu_color);
  if (!second.second_name.empty()) {
    const std::string shown = "(2nd = " + second.second_name + ")";
    const int column =
        static_cast<int>(std::nearbyint(40 - static_cast<double>(shown.size()) * 0.5));
    print_at(shown, 0, 23, column, block.sub_menu_highlite_color);
  }
  locate(21, 71, true);
}

void run_report_routine() {
  switch (report_number) {
    case 1:
    case 2:
    case 3:
      budget_summary();
      break;
    case 4:
      register_report();
      break;
    case 5:
      uncleared_report();
      break;
    case 6:
    case 8:
      transaction_list();
      break;
    case 7:
      payee_report();
      break;
    default:
      activity_report();
      break;
  }
}

void run_report() {
  if (report_number != 9) {
    ask_date_range();
    if (key_code == block.esc_key) return;
  }
  clear_screen_filled();
  locate(24, 1, true);
  out.page_number = 0;
  run_report_routine();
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
    wait_key_upper();
    if (key_code == block.esc_key) hand_back();
    if (key_code == block.quit_key || key_text == "Q") {
      confirm_quit();
      return;
    }
    if (key_text == "C") {
      combine_accounts();
      return;
    }
    const int digit = static_cast<int>(plat::read_number(key_text));
    if (digit >= 1 && digit <= 9) {
      report_number = digit;
      run_report();
      return;
    }
    error_tone();
  }
}

// Start-up steps 2 and 4: a fresh month table, no second account.
void start_afresh() {
  reset_month_table();
  close_second_account();
  second = SecondAccount{};
}

// Shows the error; true when the user chose to leave report (Esc).
bool report_error_handler(const plat::DosError& error) {
  locate(12, 14, true);
  show_message_wait(
      plat::int_text(error.number()) + " in" + plat::int_text(error.line()) + block.press_key_text,
      25, block.general_highlite_color);
  return key_code == block.esc_key;
}

}  // namespace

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
    second.second_name.clear();
    field.row = 8;
    field.column = 14;
    field.length = 55;
    field.chars = block.file_name_chars + ":.\\";
    field.keep = false;
    input_field();
    if (key_code == block.esc_key) return;
    try {
      name_second_account(field.text);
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
