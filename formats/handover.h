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

// The block in parts, each what one concern of the programs reads: a routine takes the part
// it uses. The file holds every value by its own name, whatever its part.
struct HandOver {
  // The current account as the main program opened it (report opens its transaction file).
  struct Account {
    std::string account_file;       // DOS name of the current account's .DTA file
    std::string data_path;          // directory prefix of the account files
    std::string activity_log_name;  // the log the main program keeps for its current run
    std::string account_title;
    std::string account_subtitle;
    int account_layout = 0;         // 0 short, 1 long
    std::vector<int> field_widths;  // widths of the fields of the layout
    int cleared_field = 12;
    double opening_balance = 0.0;
    int record_count = 0;
    std::vector<int> sort_index;  // element i (from 1; element 0 unused) = record number
    // The budget codes, elements 1-201 (report sorts them and hands the order back).
    int code_count = 0;
    std::array<std::string, kMaxCodes + 1> code_name{};
    std::array<int, kMaxCodes + 1> code_type{};
    int income_type = 2;
    int expense_type = 1;
    // The transaction types of the activity log.
    int check_type = 1;
    int deposit_type = 2;
    int atm_type = 3;
    int atm_deposit_type = 4;

    friend bool operator==(const Account&, const Account&) = default;
  };
  // How a report's pages are laid out and printed.
  struct Pages {
    int page_length = 66;
    int lines_per_page = 58;
    bool use_formfeed = false;
    bool use_linefeed = true;
    int printer_port = 0;  // 0 LPT1, 1 LPT2
    bool name_pair_mode = false;
    std::string currency_symbol = "$";

    friend bool operator==(const Pages&, const Pages&) = default;
  };
  // The date format, today's date and the date field's rule.
  struct Dates {
    bool date_format_day_first = false;  // false: MM-DD-YY, true: DD-MM-YY
    std::string today_date;
    bool date_required = true;

    friend bool operator==(const Dates&, const Dates&) = default;
  };
  // The key codes.
  struct Keys {
    int ins_key = 338, down_key = 336, esc_key = 27, end_key = 335, enter_key = 13, home_key = 327,
        pgdn_key = 337, pgup_key = 329, left_key = 331, right_key = 333, up_key = 328,
        del_key = 339;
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

    friend bool operator==(const Keys&, const Keys&) = default;
  };
  // The colours (attributes).
  struct Colours {
    int bar_color = 0x70, general_color = 0x1F, general_highlite_color = 0x1E, error_color = 0x0F,
        sub_menu_color = 0x04, sub_menu_highlite_color = 0x0F, shadow_color = 0x08;
    int title_color = 0x4F, input_color = 0x0E, exit_foreground = 7, exit_background = 1,
        main_menu_highlite_color = 0x70, main_menu_color = 0x74;
    int scroll_mark_color = 0x1F;

    friend bool operator==(const Colours&, const Colours&) = default;
  };
  // How windows are drawn.
  struct Screen {
    bool display_slow = false;
    bool explode_window = true;
    int explode_delay = 1;
    bool shadow_on = true;  // handed back as report leaves it
    int line_style = 1;
    // Frame characters of the line style: top-left, top-right, bottom-left, bottom-right,
    // top, bottom, side.
    std::array<int, 7> frame_chars{218, 191, 192, 217, 196, 196, 179};
    int clear_char = 32;

    friend bool operator==(const Screen&, const Screen&) = default;
  };
  // The characters the fields take, and the one that shows an empty place.
  struct CharSets {
    std::string file_name_chars;
    std::string digit_chars = "1234567890-";
    std::string letter_chars;
    std::string symbol_chars;  // the symbol and national characters
    int space_char = 95;

    friend bool operator==(const CharSets&, const CharSets&) = default;
  };
  // The profile's other settings, and the values of the flags.
  struct Options {
    bool sound_on = true;
    bool sort_codes = true;
    int list_mark_setting = 1;  // the value report puts into list_mode before the code list
    std::string press_key_text = "...press any key ";
    int on_value = 1;
    int off_value = 0;

    friend bool operator==(const Options&, const Options&) = default;
  };
  // What the programs ask of each other and what report changes and hands back.
  struct Session {
    bool report_request = false;
    bool report_return = false;
    std::array<std::string, kMaxCodes + 1> code_mark{};  // elements 0-201; "\xFB" = marked
    int list_mode = 0;
    std::string last_destination;
    std::string last_low_date, last_high_date;
    std::string pending_keys;
    bool log_open = false;

    friend bool operator==(const Session&, const Session&) = default;
  };

  Account account;
  Pages pages;
  Dates dates;
  Keys keys;
  Colours colours;
  Screen screen;
  CharSets char_sets;
  Options options;
  Session session;

  friend bool operator==(const HandOver&, const HandOver&) = default;
};

// The mark of a chosen budget code in code_mark; any other text is no mark.
inline constexpr const char* kCheckMark = "\xFB";
inline bool code_marked(const HandOver::Session& s, int code) {
  return s.code_mark[code] == kCheckMark;
}

// Writes the block; raises plat::DosError when the file cannot be written.
void write_handover(const std::string& host_path, const HandOver& block);
// Reads the block; nothing when the file is missing, unreadable or damaged.
std::optional<HandOver> read_handover(const std::string& host_path);

}  // namespace formats
