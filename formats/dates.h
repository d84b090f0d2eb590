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
// The date fields of the account files (eight characters) and their keys (seven) as numbers
// that order as date_key_before orders the keys: the year with its century, then the other five
// characters (a year that is not two digits: below every other, the seven characters in their
// order). For the reading of many records.
class DateCoder {
 public:
  DateCoder(bool day_first, int this_year);
  std::uint64_t of_key(const DateKeyBuffer& key) const {
    return code(key[0], key[1], bytes(key[2], key[3], key[4], key[5], key[6]));
  }
  // A date field of eight characters, as the key date_key makes of it.
  std::uint64_t of_date(std::string_view date) const {
    const char* t = date.data();
    return day_first_ ? code(t[6], t[7], bytes(t[3], t[4], t[5], t[0], t[1]))
                      : code(t[6], t[7], bytes(t[0], t[1], t[2], t[3], t[4]));
  }

 private:
  static std::uint64_t bytes(char a, char b, char c, char d, char e) {
    const auto u = [](char x) { return static_cast<std::uint64_t>(static_cast<unsigned char>(x)); };
    return u(a) << 32 | u(b) << 24 | u(c) << 16 | u(d) << 8 | u(e);
  }
  // Today's year by its last two digits puts the years of the century before below 0: the
  // years are counted from -2^20 on, in the 23 bits above the characters.
  std::uint64_t code(char y0, char y1, std::uint64_t rest) const {
    if (y0 < '0' || y0 > '9' || y1 < '0' || y1 > '9') return bytes(0, 0, 0, y0, y1) << 40 | rest;
    int year = century_ + (y0 - '0') * 10 + (y1 - '0');  // year_with_century
    if (year > last_) year -= 100;
    return std::uint64_t{1} << 63 | static_cast<std::uint64_t>(year + (1 << 20)) << 40 | rest;
  }

  bool day_first_;
  int last_, century_;  // the last year of the hundred years dates lie in, and its century
};
// "YYYY-MM-DD" (ISO 8601) of a date whose year has its century (a checked date: the year
// 0 to 9999).
std::string iso_date(const DateParts& date);

// The day after and the day before the date; the year steps by one at its ends (a two-digit
// year from 99 to 100, which is written 00, and from 00 back to 99), and every fourth year is a
// leap year.
DateParts day_after(DateParts date);
DateParts day_before(DateParts date);

}  // namespace formats
