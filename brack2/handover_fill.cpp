// Filling the hand-over block from the profile and the account.
#include "brack2/handover_fill.h"

#include <utility>

#include "formats/account_format.h"
#include "formats/char_sets.h"
#include "formats/dates.h"
#include "platform/clock.h"

namespace brack2 {

// Top and bottom have entries of their own because the block style draws them with different
// characters (223 and 220), while styles 2 and 3 repeat one character for both. A style outside 2
// to 4 falls to the block style, so a frame always has its characters.
std::array<int, 7> frame_characters(int line_style) {
  // Top-left, top-right, bottom-left, bottom-right, top, bottom, side.
  switch (line_style) {
    case 2:
      return {201, 187, 200, 188, 205, 205, 186};
    case 3:
      return {218, 191, 192, 217, 196, 196, 179};
    case 4:
      return {32, 32, 32, 32, 32, 32, 32};
    default:
      return {219, 219, 219, 219, 223, 220, 219};
  }
}

// Choice 1 gives 176 and choice 3 gives 178; 0, 4 or a negative choice gives the blank, 32.
int clear_character(int clear_choice) {
  return clear_choice >= 1 && clear_choice <= 3 ? 175 + clear_choice : 32;
}

// The account comes by value so that its sort index can be moved out instead of copied; nothing
// below reads a.sort_index after the move.
formats::HandOver build_handover(const formats::Profile& p, AccountData a) {
  formats::HandOver b;
  b.account.account_file = a.base + ".DTA";
  b.account.account_layout = a.layout;
  b.account.field_widths = formats::record_layout(a.layout).field_widths;
  b.account.cleared_field = formats::record_layout(a.layout).cleared_field;
  b.account.sort_index = std::move(a.sort_index);
  b.account.record_count = a.record_count;
  b.account.code_count = static_cast<int>(a.codes.size());
  // The block counts codes from 1: the first of a.codes goes to entry 1, and with five codes the
  // last is entry 5. Entry 0 is left as the block was made.
  for (std::size_t i = 0; i < a.codes.size(); ++i) {
    b.account.code_name[i + 1] = a.codes[i].name;
    b.account.code_type[i + 1] = a.codes[i].type;
  }
  b.account.account_title = a.title;
  b.account.account_subtitle = a.subtitle;
  b.account.opening_balance = a.opening_balance;
  b.account.data_path = directory_of(a.base);
  // The name is joined with no separator between, so it depends on directory_of giving a path that
  // a file name can follow directly.
  b.account.activity_log_name = b.account.data_path + "ACTIVITY.LOG";

  b.pages.currency_symbol = p.currency_symbol;
  b.pages.use_formfeed = p.use_formfeed;
  b.pages.use_linefeed = p.use_linefeed;
  b.char_sets.space_char = p.space_char;
  b.screen.display_slow = p.display_slow;
  // The profile's port 2 becomes 1 in the block and every other value becomes 0.
  b.pages.printer_port = p.printer_port == 2 ? 1 : 0;
  b.pages.page_length = p.page_length;
  b.pages.lines_per_page = p.lines_per_page;
  b.options.sound_on = p.sound_on;
  b.colours.general_color = p.general_color;
  b.colours.general_highlite_color = p.general_highlite_color;
  b.colours.sub_menu_color = p.sub_menu_color;
  b.colours.sub_menu_highlite_color = p.sub_menu_highlite_color;
  b.colours.shadow_color = p.shadow_color;
  b.colours.title_color = p.title_color;
  b.colours.input_color = p.input_color;
  b.colours.exit_foreground = p.exit_foreground;
  b.colours.exit_background = p.exit_background;
  b.colours.main_menu_highlite_color = p.main_menu_highlite_color;
  b.colours.main_menu_color = p.main_menu_color;
  b.screen.line_style = p.line_style;
  // The frame and clear characters are worked out here from the profile's choices, while
  // line_style itself is passed on unchanged, even when it is none of the known styles.
  b.screen.frame_chars = frame_characters(p.line_style);
  b.screen.clear_char = clear_character(p.clear_choice);
  b.options.sort_codes = p.sort_codes;
  b.screen.explode_window = p.explode_window;
  // This must be set before today's date is written below, which reads it to put the day or the
  // month first.
  b.dates.date_format_day_first = p.date_format == formats::DateFormat::kDayMonthYear;

  b.char_sets.file_name_chars = formats::file_name_chars();
  b.char_sets.digit_chars = formats::digit_chars();
  b.char_sets.letter_chars = formats::letter_chars();
  b.char_sets.symbol_chars = formats::symbol_chars() + formats::national_chars();
  b.options.press_key_text = "...press any key ";
  const plat::Date today = plat::today();
  b.dates.today_date =
      formats::format_date({today.year, today.month, today.day}, b.dates.date_format_day_first);
  b.session.report_request = true;
  b.session.report_return = false;
  return b;
}

}  // namespace brack2
