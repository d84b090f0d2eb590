// Date texts, their parts and order keys, validation with its message window, day stepping,
// the masked date field and the date range question.
#include "report/dates.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "platform/basic_text.h"
#include "platform/clock.h"
#include "report/block.h"
#include "report/field_input.h"
#include "report/keys.h"
#include "report/screen.h"

namespace rpt {

int date_year = 0, date_month = 0, date_day = 0;
DateRange range;

namespace {

constexpr const char* kDateMask = "  -  -  ";

// Part of a text (pos from 0); empty where the text is too short.
std::string_view mid(std::string_view text, std::size_t pos, std::size_t count) {
  return pos < text.size() ? text.substr(pos, count) : std::string_view();
}

std::string_view right(std::string_view text, std::size_t count) {
  return text.size() <= count ? text : text.substr(text.size() - count);
}

int number_in(const std::string& text, std::size_t pos) {
  return static_cast<int>(plat::read_number(mid(text, pos, 2)));
}

std::string two_digits(int n) {
  const std::string digits = "0" + std::to_string(std::llabs(static_cast<long long>(n)));
  return std::string(right(digits, 2));
}

bool is_30_day_month(int month) { return month == 4 || month == 6 || month == 9 || month == 11; }

// The parsed date, or today's when the field is empty (year 0).
void parse_field_or_today() {
  parse_date();
  if (date_year == 0) {
    field.text = block.today_date;
    parse_date();
  }
}

void write_parsed_date() { format_date(date_year, date_month, date_day, field.text); }

void show_invalid_date_message() {
  save_region(1, 2, 2, 5, 50);
  draw_window_at(2, 2, 4, 49, block.error_color);
  print_at("You entered an Invalid Date" + block.press_key_text, 0, 3, 4, block.error_color);
  wait_key();
  restore_region(1, 2, 2, 5, 50);
}

std::string system_year_digits() { return two_digits(plat::today().year); }

// The masked field: the text being edited, the mask's fixed characters, the cursor position.
class MaskedField {
 public:
  explicit MaskedField(const std::string& mask) : mask_(mask) {}

  bool has_typed_positions() const { return mask_.find(' ') != std::string::npos; }

  // The mask filled with the value at its typed positions, shown (when anything can be typed),
  // the cursor at the first typed position.
  void set_up(const std::string& value) {
    field.text = mask_;
    untouched_ = mask_;
    for (std::size_t i = 0; i < mask_.size() && i < value.size(); ++i) {
      if (typed(static_cast<int>(i))) field.text[i] = value[i];
    }
    if (has_typed_positions()) show();
  }

  void show() {
    print_at(field.text, 0, field.row, field.column, block.input_color);
    p_ = -1;
    move_right();
  }

  void move_right() {
    do ++p_;
    while (p_ < length() && !typed(p_));
  }

  void move_left() {
    do --p_;
    while (p_ >= 0 && !typed(p_));
    if (p_ < 0) {
      p_ = -1;
      move_right();
    }
  }

  void to_end() {
    p_ = length() - 1;
    move_right();
  }
  void to_start() { p_ = 0; }

  bool behind_field() const { return p_ >= length(); }

  void type(char c) {
    print_at(std::string(1, c), 0, field.row, field.column + p_, block.input_color);
    field.text[static_cast<std::size_t>(p_)] = c;
    move_right();
  }

  void place_cursor() const { locate(field.row, field.column + p_, true); }

  bool untouched() const { return field.text == untouched_; }

  void pad() { field.text.resize(std::max(field.text.size(), mask_.size()), ' '); }

 private:
  int length() const { return static_cast<int>(mask_.size()); }
  bool typed(int i) const { return mask_[static_cast<std::size_t>(i)] == ' '; }

  std::string mask_;
  std::string untouched_;
  int p_ = 0;
};

enum class DateKey { kEdit, kFinish, kLeave };

// One key of the date field; day steps and the erase key set the field up again.
DateKey handle_date_key(MaskedField& f, std::string& value) {
  const int k = key_code;
  const char c = extended_key ? '\0' : key_text[0];
  if (block.date_quit_key != 0 && k == block.date_quit_key) return DateKey::kLeave;
  if (k == block.erase_key) {
    value.clear();
    f.set_up(value);
  } else if (c == ' ' || c == '+' || c == '=') {
    next_day();
    value = field.text;
    f.set_up(value);
  } else if (c == '-' || c == '_') {
    previous_day();
    value = field.text;
    f.set_up(value);
  } else if (k == block.up_key || k == block.f10_key || k == block.shift_tab_key ||
             k == block.pgup_key || k == block.pgdn_key) {
    return DateKey::kFinish;
  } else if (k == block.esc_key) {
    return DateKey::kLeave;
  } else if (c != '\0' && field.chars.find(c) != std::string::npos && !f.behind_field()) {
    f.type(c);
  } else if (k == block.enter_key || k == block.tab_key || k == block.down_key) {
    key_code = block.enter_key;
    return DateKey::kFinish;
  } else if (k == block.left_key || k == block.backspace_key) {
    f.move_left();
  } else if (k == block.end_key) {
    f.to_end();
  } else if (k == block.home_key) {
    f.to_start();
  } else if (k == block.right_key) {
    f.move_right();
  }
  return DateKey::kEdit;
}

// One date of the range question at the field's row; false when the user gave up with Esc.
bool ask_range_date(int row, const std::string& last, const std::string& default_start) {
  field.row = row;
  std::string value = last.empty() ? default_start + system_year_digits() : last;
  date_field(kDateMask, value);
  if (key_code == block.esc_key) return false;
  // The range is taken from the checked date, two digits each: a position left blank while
  // typing (1, Right, ...) would otherwise put a blank into the order key and drop dates that
  // lie inside the range.
  if (!value.empty()) field.text = value;
  return true;
}

}  // namespace

void parse_date_text(const std::string& text) {
  date_year = number_in(text, 6);
  const int first = number_in(text, 0), second = number_in(text, 3);
  date_month = block.date_format_day_first ? second : first;
  date_day = block.date_format_day_first ? first : second;
}

void parse_date() { parse_date_text(field.text); }

void format_date(int year, int month, int day, std::string& out) {
  const std::string y = two_digits(year), m = two_digits(month), d = two_digits(day);
  out = block.date_format_day_first ? d + "-" + m + "-" + y : m + "-" + d + "-" + y;
}

std::string date_key(std::string_view text) {
  std::string key(right(text, 2));
  if (block.date_format_day_first) {
    key += mid(text, 3, 3);
    key += mid(text, 0, 2);
  } else {
    key += mid(text, 0, 5);
  }
  return key;
}

bool in_date_range(std::string_view text) {
  const std::string key = date_key(text);
  return !(key < range.low_key || key > range.high_key);
}

bool check_date() {
  parse_date();
  const int y = date_year, m = date_month, d = date_day;
  const bool refused = m < 1 || m > 12 || y == 0 || d < 1 || d > 31 ||
                       (d == 31 && is_30_day_month(m)) || (m == 2 && d > 29) ||
                       (y % 4 != 0 && d > 28 && m == 2);
  if (refused) show_invalid_date_message();
  return !refused;
}

void next_day() {
  parse_field_or_today();
  const int m = date_month, d = date_day;
  const bool leap = date_year % 4 == 0;
  const bool long_month = m == 1 || m == 3 || m == 5 || m == 7 || m == 8 || m == 10;
  if (m == 12 && d > 30) {
    date_year += 1, date_month = 1, date_day = 1;
  } else if ((d > 29 && is_30_day_month(m)) || (d > 30 && long_month)) {
    date_month += 1, date_day = 1;
  } else if (m == 2 && ((d > 27 && !leap) || (d > 28 && leap))) {
    date_month = 3, date_day = 1;
  } else {
    date_day += 1;
  }
  write_parsed_date();
}

void previous_day() {
  parse_field_or_today();
  const int m = date_month, d = date_day;
  const bool leap = date_year % 4 == 0;
  if (m == 1 && d < 2) {
    date_year -= 1, date_month = 12, date_day = 31;
  } else if (d < 2 && (m == 5 || m == 7 || m == 10 || m == 12)) {
    date_month -= 1, date_day = 30;
  } else if (d < 2 && (m == 2 || m == 4 || m == 6 || m == 8 || m == 9 || m == 11)) {
    date_month -= 1, date_day = 31;
  } else if (d < 2 && m == 3) {
    date_month = 2, date_day = leap ? 29 : 28;
  } else {
    date_day -= 1;
  }
  write_parsed_date();
}

void date_field(const std::string& mask, std::string& value) {
  MaskedField f(mask);
  f.set_up(value);
  if (!f.has_typed_positions()) return;
  for (;;) {
    f.place_cursor();
    wait_key();
    const DateKey step = handle_date_key(f, value);
    if (step == DateKey::kLeave) return;
    if (step == DateKey::kEdit) continue;
    f.pad();
    if (f.untouched() && !block.date_required) {
      value.clear();
      return;
    }
    if (check_date()) {
      format_date(date_year, date_month, date_day, value);
      return;
    }
    f.show();
  }
}

void ask_date_range() {
  clear_screen_filled();
  draw_window_at(9, 25, 13, 56, block.sub_menu_color);
  print_at("Low date :", 0, 10, 27, block.sub_menu_highlite_color);
  print_at("High date:", 0, 12, 27, block.sub_menu_highlite_color);
  field.column = 38;
  field.chars = block.digit_chars;

  if (!ask_range_date(10, block.last_low_date, "01-01-")) return;
  parse_date();
  range.low_month = date_month, range.low_day = date_day, range.low_year = date_year;
  range.low_key = date_key(field.text);
  range.low_date = block.last_low_date = field.text;

  const char* high_start = block.date_format_day_first ? "31-12-" : "12-31-";
  if (!ask_range_date(12, block.last_high_date, high_start)) return;
  parse_date();
  range.high_month = date_month, range.high_day = date_day, range.high_year = date_year;
  range.high_key = date_key(field.text);
  range.high_date = block.last_high_date = field.text;

  if (range.high_key < range.low_key) {
    std::swap(range.low_key, range.high_key);
    std::swap(range.low_date, range.high_date);
    std::swap(range.low_month, range.high_month);
    std::swap(range.low_day, range.high_day);
    std::swap(range.low_year, range.high_year);
  }
  range.months_in_range =
      (range.high_year - range.low_year) * 12 + range.high_month - range.low_month + 1;
}

}  // namespace rpt
