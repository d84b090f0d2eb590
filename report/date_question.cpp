// Validation with its message window, day stepping, the masked date field and the date range
// question.
#include "report/date_question.h"

#include <algorithm>
#include <utility>

#include "formats/dates.h"
#include "platform/clock.h"
#include "report/keys.h"
#include "report/screen.h"

namespace rpt {

namespace {

constexpr const char* kDateMask = "  -  -  ";

// The parts of the text, or of today's date when the text has no year.
formats::DateParts parts_or_today(const formats::HandOver& settings, const std::string& text) {
  const bool day_first = settings.dates.date_format_day_first;
  return formats::date_parts(formats::has_year(text) ? text : settings.dates.today_date, day_first);
}

void show_invalid_date_message(const formats::HandOver& settings) {
  save_region(1, 2, 2, 5, 50);
  draw_window_at(2, 2, 4, 49, settings.colours.error_color);
  print_at("You entered an Invalid Date" + settings.options.press_key_text, 0, 3, 4,
           settings.colours.error_color);
  wait_key();
  restore_region(1, 2, 2, 5, 50);
}

// The masked field: the text being edited, the mask's fixed characters, the cursor position.
class MaskedField {
 public:
  MaskedField(const formats::HandOver& settings, const DateFieldDescription& description,
              const std::string& mask)
      : settings_(settings), description_(description), mask_(mask) {}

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
    print_at(text_, 0, description_.row, description_.column, settings_.colours.input_color);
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
             settings_.colours.input_color);
    text_[static_cast<std::size_t>(p_)] = c;
    move_right();
  }

  void place_cursor() const { locate(description_.row, description_.column + p_, true); }

  bool untouched() const { return text_ == untouched_; }

  void pad() { text_.resize(std::max(text_.size(), mask_.size()), ' '); }

 private:
  int length() const { return static_cast<int>(mask_.size()); }
  bool typed(int i) const { return mask_[static_cast<std::size_t>(i)] == ' '; }

  const formats::HandOver& settings_;
  const DateFieldDescription& description_;
  std::string mask_;
  std::string text_;
  std::string untouched_;
  int p_ = 0;
};

enum class DateKey { kEdit, kFinish, kLeave };

// One key of the date field; day steps and the erase key set the field up again. The key that
// ends the field goes into ending.
DateKey handle_date_key(const formats::HandOver& s, const Key& key, MaskedField& f,
                        std::string& value, int& ending) {
  const int k = key.code;
  const char c = key.extended() ? '\0' : key.ch;
  ending = k;
  if (s.keys.date_quit_key != 0 && k == s.keys.date_quit_key) return DateKey::kLeave;
  if (k == s.keys.erase_key) {
    value.clear();
    f.set_up(value);
  } else if (c == ' ' || c == '+' || c == '=') {
    value = next_day(s, f.text());
    f.set_up(value);
  } else if (c == '-' || c == '_') {
    value = previous_day(s, f.text());
    f.set_up(value);
  } else if (k == s.keys.up_key || k == s.keys.f10_key || k == s.keys.shift_tab_key ||
             k == s.keys.pgup_key || k == s.keys.pgdn_key) {
    return DateKey::kFinish;
  } else if (k == s.keys.esc_key) {
    return DateKey::kLeave;
  } else if (c != '\0' && f.chars().find(c) != std::string::npos && !f.behind_field()) {
    f.type(c);
  } else if (k == s.keys.enter_key || k == s.keys.tab_key || k == s.keys.down_key) {
    ending = s.keys.enter_key;
    return DateKey::kFinish;
  } else if (k == s.keys.left_key || k == s.keys.backspace_key) {
    f.move_left();
  } else if (k == s.keys.end_key) {
    f.to_end();
  } else if (k == s.keys.home_key) {
    f.to_start();
  } else if (k == s.keys.right_key) {
    f.move_right();
  }
  return DateKey::kEdit;
}

// One date of the range question at the row: the text the range takes, nothing when the user
// gave up with Esc.
std::optional<std::string> ask_range_date(const formats::HandOver& settings, int row,
                                          const std::string& last, const std::string& offered) {
  const DateFieldDescription description{row, 38, settings.char_sets.digit_chars};
  const DateFieldResult asked =
      date_field(settings, description, kDateMask, last.empty() ? offered : last);
  if (asked.key == settings.keys.esc_key) return std::nullopt;
  // The range is taken from the checked date, two digits each: a position left blank while
  // typing (1, Right, ...) would otherwise put a blank into the order key and drop dates that
  // lie inside the range.
  return asked.value.empty() ? asked.text : asked.value;
}

}  // namespace

bool check_date(const formats::HandOver& settings, const std::string& text) {
  const bool valid = formats::parse_date(text, settings.dates.date_format_day_first).has_value();
  if (!valid) show_invalid_date_message(settings);
  return valid;
}

std::string next_day(const formats::HandOver& settings, const std::string& text) {
  return formats::format_date(formats::day_after(parts_or_today(settings, text)),
                              settings.dates.date_format_day_first);
}

std::string previous_day(const formats::HandOver& settings, const std::string& text) {
  return formats::format_date(formats::day_before(parts_or_today(settings, text)),
                              settings.dates.date_format_day_first);
}

DateFieldResult date_field(const formats::HandOver& settings,
                           const DateFieldDescription& description, const std::string& mask,
                           const std::string& offered) {
  const bool day_first = settings.dates.date_format_day_first;
  MaskedField f(settings, description, mask);
  std::string value = offered;
  f.set_up(value);
  if (!f.has_typed_positions()) return {value, 0, f.text()};
  for (;;) {
    f.place_cursor();
    int ending = 0;
    const DateKey step = handle_date_key(settings, wait_key(), f, value, ending);
    if (step == DateKey::kLeave) return {value, ending, f.text()};
    if (step == DateKey::kEdit) continue;
    f.pad();
    if (f.untouched() && !settings.dates.date_required) return {std::string(), ending, f.text()};
    if (check_date(settings, f.text())) {
      return {formats::format_date(formats::date_parts(f.text(), day_first), day_first), ending,
              f.text()};
    }
    f.show();
  }
}

std::optional<DateRange> ask_date_range(const formats::HandOver& settings, LastDates& last) {
  clear_screen_filled();
  draw_window_at(9, 25, 13, 56, settings.colours.sub_menu_color);
  print_at("Low date :", 0, 10, 27, settings.colours.sub_menu_highlite_color);
  print_at("High date:", 0, 12, 27, settings.colours.sub_menu_highlite_color);

  const bool day_first = settings.dates.date_format_day_first;
  const int year = plat::today().year;
  const std::optional<std::string> low =
      ask_range_date(settings, 10, last.low, reports::first_day_of_year(year));
  if (!low) return std::nullopt;
  last.low = *low;
  const std::optional<std::string> high =
      ask_range_date(settings, 12, last.high, reports::last_day_of_year(year, day_first));
  if (!high) return std::nullopt;
  last.high = *high;
  // The century of the years comes with today's date from the main program.
  const int this_year = formats::date_parts(settings.dates.today_date, day_first).year;
  return reports::make_date_range(*low, *high, day_first, this_year);
}

}  // namespace rpt
