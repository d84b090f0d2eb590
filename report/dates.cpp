// The date range, validation with its message window, day stepping, the masked date field and
// the date range question.
#include "report/dates.h"

#include <algorithm>
#include <utility>

#include "formats/dates.h"
#include "platform/clock.h"
#include "report/keys.h"
#include "report/screen.h"
#include "report/settings.h"

namespace rpt {

namespace {

constexpr const char* kDateMask = "  -  -  ";

bool day_first() { return settings().date_format_day_first; }

// The parts of the text, or of today's date when the text has no year.
formats::DateParts parts_or_today(const std::string& text) {
  const formats::DateParts d = formats::date_parts(text, day_first());
  return d.year == 0 ? formats::date_parts(settings().today_date, day_first()) : d;
}

void show_invalid_date_message() {
  save_region(1, 2, 2, 5, 50);
  draw_window_at(2, 2, 4, 49, settings().error_color);
  print_at("You entered an Invalid Date" + settings().press_key_text, 0, 3, 4,
           settings().error_color);
  wait_key();
  restore_region(1, 2, 2, 5, 50);
}

std::string system_year_digits() { return formats::two_digits(plat::today().year); }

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

bool DateRange::holds(std::string_view date) const {
  const std::string key = formats::date_key(date, day_first());
  return !(key < low_key || key > high_key);
}

bool check_date(const std::string& text) {
  const bool valid = formats::parse_date(text, day_first()).has_value();
  if (!valid) show_invalid_date_message();
  return valid;
}

std::string next_day(const std::string& text) {
  return formats::format_date(formats::day_after(parts_or_today(text)), day_first());
}

std::string previous_day(const std::string& text) {
  return formats::format_date(formats::day_before(parts_or_today(text)), day_first());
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
    if (check_date(f.text())) {
      return {formats::format_date(formats::date_parts(f.text(), day_first()), day_first()), ending,
              f.text()};
    }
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
  const formats::DateParts l = formats::date_parts(*low, day_first());
  r.low_month = l.month, r.low_day = l.day, r.low_year = l.year;
  r.low_key = formats::date_key(*low, day_first());
  r.low_date = last.low = *low;

  const char* high_start = day_first() ? "31-12-" : "12-31-";
  const std::optional<std::string> high = ask_range_date(12, last.high, high_start);
  if (!high) return std::nullopt;
  const formats::DateParts h = formats::date_parts(*high, day_first());
  r.high_month = h.month, r.high_day = h.day, r.high_year = h.year;
  r.high_key = formats::date_key(*high, day_first());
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
