// The hand-over block between the main program and report: the current account, the user's
// settings, the key codes and the character sets, in the order the main program fills them.
// It travels as a file whose path is report's first argument; report hands the same block
// back, with the few values it changed, when it starts the main program again.
//
// File format (written and read only by handover.cpp): text lines "name value", one value a
// line ended by LF, the name in lower case with underscores; arrays as "name.index value", a
// vector (the sort index) as one line in a delta code: each element less the one before (the
// first less 0), folded to a number without sign (0, -1, 1, -2 ... as 0, 1, 2, 3 ...), in 5-bit
// digits lowest first, each digit but the last as one of "_" to "~", the last as one of "?" to
// "^" (an index in date order takes one or two characters an element). Text values are
// bytes: every byte outside "!" to "~", and "%" itself, is written as "%" and two hex digits, so
// any text (blanks, CR, code page 437) round-trips exactly. Numbers are decimal; the opening
// balance is written with 17 significant digits, which reads back to the same double. The
// first line is "BRACKENFOLIO HANDOVER 2", the last "END". Unknown names are skipped; a damaged
// file (no such first or last line, a value that does not read as its type, an index out of
// range, a count or size out of the range the block allows: page_length and lines_per_page
// 16-bit with lines_per_page at most page_length, code_count 0-201, record_count 0-32767, at
// most 32,768 sort_index elements, at most 21 field widths of 0-313) is refused whole.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "formats/budget_codes.h"

namespace formats {

struct HandOver {
  // The current account (the main program leaves its transaction file for report to open).
  std::string account_file;  // DOS name of the current account's .DTA file
  std::array<std::string, kMaxCodes + 1> code_mark{};  // elements 0-201; "\xFB" = marked
  std::vector<int> field_widths;                       // widths of the fields of the layout
  std::vector<int> sort_index;  // element i (from 1; element 0 unused) = record number
  std::array<int, kMaxCodes + 1> code_type{};
  std::array<std::string, kMaxCodes + 1> code_name{};
  int list_mode = 0;
  int account_layout = 0;  // 0 short, 1 long
  int income_type = 2;
  int expense_type = 1;
  // Frame characters of the current line style: top-left, top-right, bottom-left,
  // bottom-right, top, bottom, side.
  std::array<int, 7> frame_chars{218, 191, 192, 217, 196, 196, 179};
  int code_count = 0;
  std::string currency_symbol = "$";
  double opening_balance = 0.0;
  int list_mark_setting = 1;  // the value report puts into list_mode before the code list
  std::string last_destination;
  bool name_pair_mode = false;
  bool use_formfeed = false;
  bool use_linefeed = true;
  int cleared_field = 12;
  int space_char = 95;
  bool display_slow = false;
  bool report_request = false;
  bool report_return = false;
  std::string account_title;
  std::string account_subtitle;
  std::string file_name_chars;
  std::string press_key_text = "...press any key ";
  std::string activity_log_name;
  std::string pending_keys;
  int printer_port = 0;  // 0 LPT1, 1 LPT2
  int off_value = 0;
  bool date_required = true;
  std::string digit_chars = "1234567890-";
  std::string letter_chars;
  std::string symbol_chars;  // the symbol and national characters of the field character sets
  int check_type = 1;
  int deposit_type = 2;
  int atm_type = 3;
  int atm_deposit_type = 4;
  int page_length = 66;
  int lines_per_page = 58;
  bool sound_on = true;
  int on_value = 1;
  std::string data_path;
  int record_count = 0;
  bool log_open = false;

  // Key codes.
  int ins_key = 338, down_key = 336, esc_key = 27, end_key = 335, enter_key = 13, home_key = 327,
      pgdn_key = 337, pgup_key = 329, left_key = 331, right_key = 333, up_key = 328, del_key = 339;
  int select_all_key = 0, clear_key = 0;
  int shell_key = 288;
  int expense_key = 0, income_key = 0;
  int calculator_key = 302;
  int date_quit_key = 0;  // the date field's quit-field key (0: none)
  int quit_key = 301;
  int memory_key = 279;
  int date_done_key = 0, recall_key = 0;  // (0: none)
  int erase_key = 375, clear_to_end_key = 373;
  int tab_key = 9, shift_tab_key = 271, backspace_key = 8, f10_key = 324;

  // Colours.
  int bar_color = 0x70, general_color = 0x1F, general_highlite_color = 0x1E, error_color = 0x0F,
      sub_menu_color = 0x04, sub_menu_highlite_color = 0x0F, shadow_color = 0x08;
  bool shadow_on = true;
  int title_color = 0x4F, input_color = 0x0E, exit_foreground = 7, exit_background = 1,
      main_menu_highlite_color = 0x70, main_menu_color = 0x74;
  int scroll_mark_color = 0x1F;
  int explode_delay = 1;

  std::string last_low_date, last_high_date;
  int line_style = 1;
  int clear_char = 32;
  bool sort_codes = true;
  bool explode_window = true;
  bool date_format_day_first = false;  // false: MM-DD-YY, true: DD-MM-YY
  std::string today_date;

  friend bool operator==(const HandOver&, const HandOver&) = default;
};

// The mark of a chosen budget code in code_mark; any other text is no mark.
inline constexpr const char* kCheckMark = "\xFB";
inline bool code_marked(const HandOver& b, int code) { return b.code_mark[code] == kCheckMark; }

// Writes the block; raises plat::DosError when the file cannot be written.
void write_handover(const std::string& host_path, const HandOver& block);
// Reads the block; nothing when the file is missing, unreadable or damaged.
std::optional<HandOver> read_handover(const std::string& host_path);

}  // namespace formats
