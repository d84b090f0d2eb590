// Dates: the eight-character date text (MM-DD-YY or DD-MM-YY by the date format), its parts,
// its order key, validation with its message, day stepping, the masked date field and the date
// range question asked before most reports.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "report/session.h"

namespace rpt {

struct DateParts {
  int year = 0, month = 0, day = 0;
};

struct DateRange {
  std::string low_date, high_date;
  std::string low_key, high_key;
  int low_month = 0, low_day = 0, low_year = 0;
  int high_month = 0, high_day = 0, high_year = 0;
  int months_in_range = 0;

  // Both ends count.
  bool holds(std::string_view date) const;
};

// The numbers of a date text as they stand, by the date format; 0 for a part that reads as
// no number.
DateParts date_parts(std::string_view text);
// The date of a text when it is one: a month 1-12, a day of that month, a year other than 0.
std::optional<DateParts> parse_date(std::string_view text);
std::string format_date(const DateParts& date);
std::string date_key(std::string_view text);
// parse_date, showing the message window when the text is no date.
bool check_date(const std::string& text);
// The date one day on or back; a text without a year steps from today's date.
std::string next_day(const std::string& text);
std::string previous_day(const std::string& text);

struct DateFieldDescription {
  int row = 1, column = 1;
  std::string chars;  // characters that may be typed
};
struct DateFieldResult {
  // The checked date on a successful exit; the offered one after Esc, as the erase key and
  // the day steps left it; empty for an untouched field when no date is required.
  std::string value;
  int key = 0;       // Enter (also for Tab and Down), Up, F10, Shift-Tab, PgUp, PgDn, Esc, quit key
  std::string text;  // the field's text as it stands at the end
};
// The masked field at the description's position, offering the value.
DateFieldResult date_field(const DateFieldDescription& description, const std::string& mask,
                           const std::string& offered);
// Low and high dates, offering the last ones and keeping each as it is typed; nothing when the
// user gave up with Esc.
std::optional<DateRange> ask_date_range(LastDates& last);

}  // namespace rpt
