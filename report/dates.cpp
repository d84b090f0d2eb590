// Date texts, their parts and order keys, validation with its message window, day stepping,
// the masked date field and the date range question.
#include "report/dates.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "platform/basic_text.h"
#include "platform/clock.h"
#include "report/keys.h"
#include "report/screen.h"
#include "report/settings.h"

namespace rpt {

namespace {

constexpr const char* kDateMask = "  -  -  ";

// Part of a text (pos from 0); empty where the text is too short.
std::string_view mid(std::string_view text, std::size_t pos, std::size_t count) {
  return pos < text.size() ? text.substr(pos, count) : std::string_view();
}

std::string_view right(std::string_view text, std::size_t count) {
  return text.size() <= count ? text : text.substr(text.size() - count);
}

int number_in(std::string_view text, std::size_t pos) {
  return static_cast<int>(plat::read_number(mid(text, pos, 2)));
}

std::string two_digits(int n) {
  const std::string digits = "0" + std::to_string(std::llabs(static_cast<long long>(n)));
  return std::string(right(digits, 2));
}

bool is_30_day_month(int month) { return month == 4 || month == 6 || month == 9 || month == 11; }

// The parts of the text, or of today's date when the text has no year.
DateParts parts_or_today(const std::string& text) {
  const DateParts d = date_parts(text);
  return d.year == 0 ? date_parts(settings().today_date) : d;
}

void show_invalid_date_message() {
  save_region(1, 2, 2, 5, 50);
  draw_window_at(2, 2, 4, 49, settings().error_color);
  print_at("You entered an Invalid Date" + settings().press_key_text, 0, 3, 4,
           settings().error_color);
  wait_key();
  restore_region(1, 2, 2, 5, 50);
}

std::string system_year_digits() { return two_digits(plat::today().year); }

// The masked field: the text being edited, the mask's fixed characters, the cursor position.
class MaskedField {
 public:
  MaskedField(const DateFieldDescription& description, const std::string& mask)
      : description_(description), mask_(mask) {}

  bool has_typed_positions() const { return mask_.find(' ') != std::string::npos; }
  const std::string& text() const { return text_; }
  const std::string& chars() const { return description_.chars; }

  // The mask filled with the value at its typed positions, shown (when anything can be typed),
  // the cursor at the first typed position.
  void set_up(const std::string& value) {
    text_ = mask_;
    untouched_ = mask_;
    for (std::size_t i = 0; i < mask_.size() && i < value.size(); ++i) {
      if (typed(static_cast<int>(i))) text_[i] = value[i];
    }
    if (has_typed_positions()) show();
  }

  void show() {
    print_at(text_, 0, description_.row, description_.column, settings().input_color);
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
    print_at(std::string(1, c), 0, description_.row, description_.column + p_,
             settings().input_color);
    text_[static_cast<std::size_t>(p_)] = c;
    move_right();
  }

  void place_cursor() const { locate(description_.row, description_.column + p_, true); }

  bool untouched() const { return text_ == untouched_; }

  void pad() { text_.resize(std::max(text_.size(), mask_.size()), ' '); }

 private:
  int length() const { return static_cast<int>(mask_.size()); }
  bool typed(int i) const { return mask_[static_cast<std::size_t>(i)] == ' '; }

  const DateFieldDescription& description_;
  std::string mask_;
  std::string text_;
  std::string untouched_;
  int p_ = 0;
};

enum class DateKey { kEdit, kFinish, kLeave };

// One key of the date field; day steps and the erase key set the field up again. The key that
// ends the field goes into ending.
DateKey handle_date_key(const Key& key, MaskedField& f, std::string& value, int& ending) {
  const int k = key.code;
  const char c = key.extended() ? '\0' : key.ch;
  ending = k;
  if (settings().date_quit_key != 0 && k == settings().date_quit_key) return DateKey::kLeave;
  if (k == settings().erase_key) {
    value.clear();
    f.set_up(value);
  } else if (c == ' ' || c == '+' || c == '=') {
    value = next_day(f.text());
    f.set_up(value);
  } else if (c == '-' || c == '_') {
    value = previous_day(f.text());
    f.set_up(value);
  } else if (k == settings().up_key || k == settings().f10_key || k == settings().shift_tab_key ||
             k == settings().pgup_key || k == settings().pgdn_key) {
    return DateKey::kFinish;
  } else if (k == settings().esc_key) {
    return DateKey::kLeave;
  } else if (c != '\0' && f.chars().find(c) != std::string::npos && !f.behind_field()) {
    f.type(c);
  } else if (k == settings().enter_key || k == settings().tab_key || k == settings().down_key) {
    ending = settings().enter_key;
    return DateKey::kFinish;
  } else if (k == settings().left_key || k == settings().backspace_key) {
    f.move_left();
  } else if (k == settings().end_key) {
    f.to_end();
  } else if (k == settings().home_key) {
    f.to_start();
  } else if (k == settings().right_key) {
    f.move_right();
  }
  return DateKey::kEdit;
}

// One date of the range question at the row: the text the range takes, nothing when the user
// gave up with Esc.
std::optional<std::string> ask_range_date(int row, const std::string& last,
                                          const std::string& default_start) {
  const DateFieldDescription description{row, 38, settings().digit_chars};
  const std::string offered = last.empty() ? default_start + system_year_digits() : last;
  const DateFieldResult asked = date_field(description, kDateMask, offered);
  if (asked.key == settings().esc_key) return std::nullopt;
  // The range is taken from the checked date, two digits each: a position left blank while
  // typing (1, Right, ...) would otherwise put a blank into the order key and drop dates that
  // lie inside the range.
  return asked.value.empty() ? asked.text : asked.value;
}

}  // namespace

DateParts date_parts(std::string_view text) {
  const int first = number_in(text, 0), second = number_in(text, 3);
  DateParts d;
  d.year = number_in(text, 6);
  d.month = settings().date_format_day_first ? second : first;
  d.day = settings().date_format_day_first ? first : second;
  return d;
}

std::optional<DateParts> parse_date(std::string_view text) {
  const DateParts d = date_parts(text);
  const int y = d.year, m = d.month, day = d.day;
  const bool refused = m < 1 || m > 12 || y == 0 || day < 1 || day > 31 ||
                       (day == 31 && is_30_day_month(m)) || (m == 2 && day > 29) ||
                       (y % 4 != 0 && day > 28 && m == 2);
  if (refused) return std::nullopt;
  return d;
}

std::string format_date(const DateParts& d) {
  const std::string y = two_digits(d.year), m = two_digits(d.month), day = two_digits(d.day);
  return settings().date_format_day_first ? day + "-" + m + "-" + y : m + "-" + day + "-" + y;
}

std::string date_key(std::string_view text) {
  std::string key(right(text, 2));
  if (settings().date_format_day_first) {
    key += mid(text, 3, 3);
    key += mid(text, 0, 2);
  } else {
    key += mid(text, 0, 5);
  }
  return key;
}

bool DateRange::holds(std::string_view date) const {
  const std::string key = date_key(date);
  return !(key < low_key || key > high_key);
}

bool check_date(const std::string& text) {
  const bool valid = parse_date(text).has_value();
  if (!valid) show_invalid_date_message();
  return valid;
}

std::string next_day(const std::string& text) {
  DateParts d = parts_or_today(text);
  const int m = d.month, day = d.day;
  const bool leap = d.year % 4 == 0;
  const bool long_month = m == 1 || m == 3 || m == 5 || m == 7 || m == 8 || m == 10;
  if (m == 12 && day > 30) {
    d.year += 1, d.month = 1, d.day = 1;
  } else if ((day > 29 && is_30_day_month(m)) || (day > 30 && long_month)) {
    d.month += 1, d.day = 1;
  } else if (m == 2 && ((day > 27 && !leap) || (day > 28 && leap))) {
    d.month = 3, d.day = 1;
  } else {
    d.day += 1;
  }
  return format_date(d);
}

std::string previous_day(const std::string& text) {
  DateParts d = parts_or_today(text);
  const int m = d.month, day = d.day;
  const bool leap = d.year % 4 == 0;
  if (m == 1 && day < 2) {
    d.year -= 1, d.month = 12, d.day = 31;
  } else if (day < 2 && (m == 5 || m == 7 || m == 10 || m == 12)) {
    d.month -= 1, d.day = 30;
  } else if (day < 2 && (m == 2 || m == 4 || m == 6 || m == 8 || m == 9 || m == 11)) {
    d.month -= 1, d.day = 31;
  } else if (day < 2 && m == 3) {
    d.month = 2, d.day = leap ? 29 : 28;
  } else {
    d.day -= 1;
  }
  return format_date(d);
}

DateFieldResult date_field(const DateFieldDescription& description, const std::string& mask,
                           const std::string& offered) {
  MaskedField f(description, mask);
  std::string value = offered;
  f.set_up(value);
  if (!f.has_typed_positions()) return {value, 0, f.text()};
  for (;;) {
    f.place_cursor();
    int ending = 0;
    const DateKey step = handle_date_key(wait_key(), f, value, ending);
    if (step == DateKey::kLeave) return {value, ending, f.text()};
    if (step == DateKey::kEdit) continue;
    f.pad();
    if (f.untouched() && !settings().date_required) return {std::string(), ending, f.text()};
    if (check_date(f.text())) return {format_date(date_parts(f.text())), ending, f.text()};
    f.show();
  }
}

std::optional<DateRange> ask_date_range(LastDates& last) {
  clear_screen_filled();
  draw_window_at(9, 25, 13, 56, settings().sub_menu_color);
  print_at("Low date :", 0, 10, 27, settings().sub_menu_highlite_color);
  print_at("High date:", 0, 12, 27, settings().sub_menu_highlite_color);

  DateRange r;
  const std::optional<std::string> low = ask_range_date(10, last.low, "01-01-");
  if (!low) return std::nullopt;
  const DateParts l = date_parts(*low);
  r.low_month = l.month, r.low_day = l.day, r.low_year = l.year;
  r.low_key = date_key(*low);
  r.low_date = last.low = *low;

  const char* high_start = settings().date_format_day_first ? "31-12-" : "12-31-";
  const std::optional<std::string> high = ask_range_date(12, last.high, high_start);
  if (!high) return std::nullopt;
  const DateParts h = date_parts(*high);
  r.high_month = h.month, r.high_day = h.day, r.high_year = h.year;
  r.high_key = date_key(*high);
  r.high_date = last.high = *high;

  if (r.high_key < r.low_key) {
    std::swap(r.low_key, r.high_key);
    std::swap(r.low_date, r.high_date);
    std::swap(r.low_month, r.high_month);
    std::swap(r.low_day, r.high_day);
    std::swap(r.low_year, r.high_year);
  }
  r.months_in_range = (r.high_year - r.low_year) * 12 + r.high_month - r.low_month + 1;
  return r;
}

}  // namespace rpt
