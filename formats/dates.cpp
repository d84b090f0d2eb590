// Date texts: their parts by the date format, validation, writing, order keys and day steps.
#include "formats/dates.h"

#include <climits>
#include <cstdlib>

#include "platform/basic_text.h"

namespace formats {
namespace {

// Part of a text (pos from 0); empty where the text is too short.
std::string_view mid(std::string_view text, std::size_t pos, std::size_t count) {
  // The test comes first because substr throws when pos lies beyond the end.
  return pos < text.size() ? text.substr(pos, count) : std::string_view();
}

std::string_view right(std::string_view text, std::size_t count) {
  return text.size() <= count ? text : text.substr(text.size() - count);
}

bool is_30_day_month(int month) { return month == 4 || month == 6 || month == 9 || month == 11; }

bool is_digit(char c) { return c >= '0' && c <= '9'; }

int number_in(std::string_view text, std::size_t pos) {
  // Two digits, as a date field's parts are: read at once.
  if (pos + 2 <= text.size() && is_digit(text[pos]) && is_digit(text[pos + 1])) {
    return (text[pos] - '0') * 10 + (text[pos + 1] - '0');
  }
  // Reached by parts such as " 5" or by a text that ends early.
  return static_cast<int>(plat::read_number(mid(text, pos, 2)));
}

// The year of a key's first two characters with its century; a year that is not two digits
// before every other.
int key_year(std::string_view key, int this_year) {
  // INT_MIN lies below every year that two digits can give, so a damaged key sorts first.
  if (key.size() < 2 || !is_digit(key[0]) || !is_digit(key[1])) return INT_MIN;
  return year_with_century((key[0] - '0') * 10 + (key[1] - '0'), this_year);
}

}  // namespace

std::string two_digits(int n) {
  // The leading zero serves one-digit numbers: 5 gives "05", while 100 gives "0100" and so "00".
  // The sign is dropped; widening first keeps llabs defined for INT_MIN.
  const std::string digits = "0" + std::to_string(std::llabs(static_cast<long long>(n)));
  return std::string(right(digits, 2));
}

int year_with_century(int two_digit_year, int this_year) {
  const int last = this_year + 20;
  // Tries the century of the last year, then steps back if that overshoots. With this_year 1985
  // the last year is 2005: 5 stays 2005, but 85 gives 2085 and becomes 1985.
  const int year = last - last % 100 + two_digit_year;
  return year > last ? year - 100 : year;
}

bool date_key_before(std::string_view a, std::string_view b, int this_year) {
  const int year_a = key_year(a, this_year), year_b = key_year(b, this_year);
  // With equal years the first two characters match, so the text comparison decides by month and
  // day; two damaged keys compare as plain texts.
  return year_a != year_b ? year_a < year_b : a < b;
}

// century_ is computed from last_, so last_ must stay declared before it in the class.
DateCoder::DateCoder(bool day_first, int this_year)
    : day_first_(day_first), last_(this_year + 20), century_(last_ - last_ % 100) {}

std::string iso_date(const DateParts& d) {
  const auto digit = [](int n) { return static_cast<char>('0' + n % 10); };
  return {digit(d.year / 1000),
          digit(d.year / 100),
          digit(d.year / 10),
          digit(d.year),
          '-',
          digit(d.month / 10),
          digit(d.month),
          '-',
          digit(d.day / 10),
          digit(d.day)};
}

DateParts date_parts(std::string_view text, bool day_first) {
  // The parts sit at fixed offsets 0, 3 and 6; the separators between them are not looked at.
  const int first = number_in(text, 0), second = number_in(text, 3);
  DateParts d;
  d.year = number_in(text, 6);
  d.month = day_first ? second : first;
  d.day = day_first ? first : second;
  return d;
}

bool has_year(std::string_view text) {
  if (text.size() > 6 && is_digit(text[6])) return true;  // as a date field's year is
  const std::string_view year = mid(text, 6, 2);
  std::size_t i = year.find_first_not_of(" \t");
  if (i != std::string_view::npos && (year[i] == '+' || year[i] == '-')) ++i;
  // A blank year leaves i at npos and a lone sign leaves it on no digit, so both fail here.
  return i < year.size() && is_digit(year[i]);
}

std::optional<DateParts> parse_date(std::string_view text, bool day_first) {
  const DateParts d = date_parts(text, day_first);
  const int y = d.year, m = d.month, day = d.day;
  // The parts alone cannot tell a missing year from 00, as both read as 0; hence has_year on the
  // text itself.
  const bool refused = m < 1 || m > 12 || !has_year(text) || day < 1 || day > 31 ||
                       (day == 31 && is_30_day_month(m)) || (m == 2 && day > 29) ||
                       (y % 4 != 0 && day > 28 && m == 2);
  if (refused) return std::nullopt;
  return d;
}

std::string format_date(const DateParts& d, bool day_first) {
  const std::string y = two_digits(d.year), m = two_digits(d.month), day = two_digits(d.day);
  return day_first ? day + "-" + m + "-" + y : m + "-" + day + "-" + y;
}

std::string_view date_key(std::string_view text, bool day_first, DateKeyBuffer& buffer) {
  if (text.size() == 8) {  // a date field of the account files, as every record holds one
    const std::string_view t = text;
    // Both formats end in the same layout: "12-31-99" with the month first and "31-12-99" with the
    // day first give "9912-31".
    buffer = day_first ? DateKeyBuffer{t[6], t[7], t[3], t[4], t[5], t[0], t[1]}
                       : DateKeyBuffer{t[6], t[7], t[0], t[1], t[2], t[3], t[4]};
    return {buffer.data(), buffer.size()};
  }
  std::size_t used = 0;
  // For other lengths the year is the last two characters, wherever they stand. The pieces come to
  // at most 2 + 5 or 2 + 3 + 2 characters, so they fit the buffer; a short text gives a shorter
  // key.
  for (const std::string_view part : {right(text, 2), day_first ? mid(text, 3, 3) : mid(text, 0, 5),
                                      day_first ? mid(text, 0, 2) : std::string_view()}) {
    part.copy(buffer.data() + used, part.size());
    used += part.size();
  }
  return {buffer.data(), used};
}

std::string date_key(std::string_view text, bool day_first) {
  DateKeyBuffer buffer;
  // Copied into a string because the view points into the local buffer.
  return std::string(date_key(text, day_first, buffer));
}

DateParts day_after(DateParts d) {
  const int m = d.month, day = d.day;
  const bool leap = d.year % 4 == 0;
  const bool long_month = m == 1 || m == 3 || m == 5 || m == 7 || m == 8 || m == 10;
  // The tests ask for a day at or past the month's end, so an excessive day also rolls over to the
  // first of the next month.
  if (m == 12 && day > 30) {
    d.year += 1, d.month = 1, d.day = 1;
  } else if ((day > 29 && is_30_day_month(m)) || (day > 30 && long_month)) {
    d.month += 1, d.day = 1;
  } else if (m == 2 && ((day > 27 && !leap) || (day > 28 && leap))) {
    // February 28 goes to March 1 in 2023, but in 2024 it falls through to the plain step and
    // gives the 29th.
    d.month = 3, d.day = 1;
  } else {
    d.day += 1;
  }
  return d;
}

DateParts day_before(DateParts d) {
  const int m = d.month, day = d.day;
  const bool leap = d.year % 4 == 0;
  if (m == 1 && day < 2) {
    // Only year 0 wraps to 99; a year with its century just loses one.
    d.year = d.year == 0 ? 99 : d.year - 1, d.month = 12, d.day = 31;
  } else if (day < 2 && (m == 5 || m == 7 || m == 10 || m == 12)) {
    // These months follow one of 30 days; the next branch takes those that follow one of 31,
    // August among them since July is long.
    d.month -= 1, d.day = 30;
  } else if (day < 2 && (m == 2 || m == 4 || m == 6 || m == 8 || m == 9 || m == 11)) {
    d.month -= 1, d.day = 31;
  } else if (day < 2 && m == 3) {
    d.month = 2, d.day = leap ? 29 : 28;
  } else {
    d.day -= 1;
  }
  return d;
}

}  // namespace formats
