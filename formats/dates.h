// Date texts as the account files and the programs hold them: eight characters "MM-DD-YY", or
// "DD-MM-YY" when the profile's date format puts the day first. Their parts, the check that a
// text is a date, the text of a date, the order key the reports compare, and day steps. A
// two-digit year has its century by today's year (year_with_century): 00 is a year like any
// other, and keys compare across 2000 as the dates do.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace formats {

struct DateParts {
  int year = 0, month = 0, day = 0;
};

// The numbers of a date text as they stand; 0 for a part that reads as no number.
DateParts date_parts(std::string_view text, bool day_first);
// The year characters of the text read as a number ("00" does, blanks do not).
bool has_year(std::string_view text);
// The date of a text when it is one: a month 1-12, a day of that month (February 29 in every
// fourth year, 2000 among them), a year.
std::optional<DateParts> parse_date(std::string_view text, bool day_first);
// The date text of the parts, each as its last two digits.
std::string format_date(const DateParts& date, bool day_first);
// The order key of a date text: year, month and day (the text's own characters), so that keys
// of one century compare as texts as the dates do; date_key_before compares them across 2000.
std::string date_key(std::string_view text, bool day_first);
// The same key written into the buffer, for a reader of many dates; the view is the buffer's.
using DateKeyBuffer = std::array<char, 7>;  // two characters of the year and five more
std::string_view date_key(std::string_view text, bool day_first, DateKeyBuffer& buffer);
// The last two digits of a number, as a date text shows it ("05", "91").
std::string two_digits(int n);

// The year of a two-digit year with its century: the one in the hundred years that end twenty
// years after this_year (in 2026, 46 is 2046 and 47 is 1947). this_year may be given by its
// last two digits alone, as today's date text holds it: the years then come out whole
// centuries off, in the same order and the same distances apart.
int year_with_century(int two_digit_year, int this_year);
// Key a before key b, as their dates are: the years with their century by this_year first,
// then the months and days. A key whose year is not two digits (a damaged date) comes before
// every date.
bool date_key_before(std::string_view a, std::string_view b, int this_year);
// A key of seven characters (that of an account file's date field) as one number that orders as
// date_key_before orders the keys: the year with its century, then the other five characters
// (a year that is not two digits: below every other, the seven characters in their order).
std::uint64_t date_key_code(const DateKeyBuffer& key, int this_year);
// "YYYY-MM-DD" (ISO 8601) of a date whose year has its century (a checked date: the year
// 0 to 9999).
std::string iso_date(const DateParts& date);

// The day after and the day before the date; the year steps by one at its ends (a two-digit
// year from 99 to 100, which is written 00, and from 00 back to 99), and every fourth year is a
// leap year.
DateParts day_after(DateParts date);
DateParts day_before(DateParts date);

}  // namespace formats
