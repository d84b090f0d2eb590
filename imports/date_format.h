// Dates of bank files: by a date format of strptime's kind as hledger's date-format rule
// writes it (%Y, %y, %m, %-m, %d, %-d, %e, %b, %h, %B, %H, %M, %S, %I, %l, %p, %z, %Z, %T, %%,
// blanks matching any run of blanks, other characters themselves), or, without a format, the
// forms YYYY-MM-DD, YYYY/MM/DD and YYYY.MM.DD with one- or two-digit months and days.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "formats/dates.h"

namespace imports {

// Why the format cannot be used (a directive not known), or nothing when it can.
std::optional<std::string> date_format_problem(std::string_view format);

// The date of the whole text (blanks around it dropped) by the format (empty: the plain
// forms), when it is a date; the year with its century (%Y four digits; %y two, placed as the
// account files' years are, in the hundred years ending twenty years after this_year).
std::optional<formats::DateParts> read_date(std::string_view text, std::string_view format,
                                            int this_year);

// Whether the parts are a date of the calendar (a month 1-12, a day of that month).
bool is_calendar_date(const formats::DateParts& date);

// Days from one date to another (negative when `to` is earlier).
long days_between(const formats::DateParts& from, const formats::DateParts& to);

}  // namespace imports
