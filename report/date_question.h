// Dates in the report program: validation with its message, day stepping from the field (from
// today's date when the text has none), the masked date field and the date range question
// asked before most reports. The date texts themselves, their parts and order keys are
// formats/dates.h, read by the hand-over's date format; the range is reports/date_range.h.
#pragma once

#include <optional>
#include <string>

#include "formats/handover.h"
#include "report/session.h"
#include "reports/date_range.h"

namespace rpt {

using reports::DateRange;

// formats::parse_date, showing the message window when the text is no date.
bool check_date(const formats::HandOver& settings, const std::string& text);
// The date one day on or back; a text without a year steps from today's date.
std::string next_day(const formats::HandOver& settings, const std::string& text);
std::string previous_day(const formats::HandOver& settings, const std::string& text);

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
DateFieldResult date_field(const formats::HandOver& settings,
                           const DateFieldDescription& description, const std::string& mask,
                           const std::string& offered);
// Low and high dates, offering the last ones and keeping each as it is typed; nothing when the
// user gave up with Esc.
std::optional<DateRange> ask_date_range(const formats::HandOver& settings, LastDates& last);

}  // namespace rpt
