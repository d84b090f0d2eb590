/*
 * Reads the date out of a bank's text by a strptime-like format and does small calendar sums on
 * dates. read_date trims the text and has read_by run read_from, which walks format and text side
 * by side and fills a Reading; the numbers found must then pass is_calendar_date before a
 * DateParts is returned. The directives accepted by date_format_problem and those handled in
 * read_from must stay the same set.
 */
#include "imports/date_format.h"

#include <array>
#include <chrono>

#include "platform/basic_text.h"

namespace imports {

namespace {

constexpr std::array<const char*, 12> kMonths = {"JANUARY",   "FEBRUARY", "MARCH",    "APRIL",
                                                 "MAY",       "JUNE",     "JULY",     "AUGUST",
                                                 "SEPTEMBER", "OCTOBER",  "NOVEMBER", "DECEMBER"};

bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_blank(char c) { return c == ' ' || c == '\t'; }

// Reads `min` to `max` digits at the position; -1 when there are fewer than min.
int take_number(std::string_view s, std::size_t& at, std::size_t min, std::size_t max) {
  // At most four digits are asked for in this file, so n cannot overflow. A failed read may leave
  // `at` moved on, which does no harm as the whole reading is then given up.
  int n = 0;
  std::size_t count = 0;
  while (at < s.size() && count < max && is_digit(s[at])) {
    n = n * 10 + (s[at++] - '0');
    ++count;
  }
  return count >= min ? n : -1;
}

// A month's name (full, or its first three letters when `abbreviated`), case-blind.
int take_month_name(std::string_view s, std::size_t& at, bool abbreviated) {
  for (int m = 0; m < 12; ++m) {
    const std::string_view name = kMonths[m];
    // Under %b only three letters are taken, so of "Sept" the "t" is left and must be matched by
    // the rest of the format.
    const std::size_t length = abbreviated ? 3 : name.size();
    if (at + length <= s.size() &&
        plat::upper_ascii(s.substr(at, length)) == name.substr(0, length)) {
      at += length;
      return m + 1;
    }
  }
  return -1;
}

bool take_letters(std::string_view s, std::size_t& at) {
  const std::size_t start = at;
  while (at < s.size() && ((s[at] >= 'A' && s[at] <= 'Z') || (s[at] >= 'a' && s[at] <= 'z'))) ++at;
  return at > start;
}

struct Reading {
  int year = -1, month = -1, day = -1;
};

// Reads the text from `at` by the format; false on a mismatch or an unknown directive.
bool read_from(std::string_view s, std::size_t& at, std::string_view f, int this_year, Reading& r) {
  for (std::size_t i = 0; i < f.size(); ++i) {
    const char c = f[i];
    if (is_blank(c)) {
      while (at < s.size() && is_blank(s[at])) ++at;
      continue;
    }
    if (c != '%') {
      if (at >= s.size() || s[at] != c) return false;
      ++at;
      continue;
    }
    if (++i >= f.size()) return false;
    bool unpadded = false;
    if (f[i] == '-' || f[i] == '_' || f[i] == '0') {
      unpadded = f[i] == '-';
      if (++i >= f.size()) return false;
    }
    // Only '-' lets one digit do: %-d reads "7", %d needs "07". Both stop after two, so %Y%m%d
    // cuts "20240307" into 2024, 03 and 07 without separators.
    const std::size_t two_min = unpadded ? 1 : 2;
    int n = 0;
    switch (f[i]) {
      case 'Y':
        n = r.year = take_number(s, at, 4, 4);
        break;
      case 'y':
        n = take_number(s, at, 2, 2);
        r.year = n < 0 ? -1 : formats::year_with_century(n, this_year);
        break;
      case 'm':
        n = r.month = take_number(s, at, two_min, 2);
        break;
      case 'd':
        n = r.day = take_number(s, at, two_min, 2);
        break;
      case 'e':
        if (at < s.size() && is_blank(s[at])) ++at;
        n = r.day = take_number(s, at, 1, 2);
        break;
      case 'b':
      case 'h':
        n = r.month = take_month_name(s, at, true);
        break;
      case 'B':
        n = r.month = take_month_name(s, at, false);
        break;
      case 'H':
      case 'M':
      case 'S':
      case 'I':
        // Time parts are checked for digits and then dropped, as a Reading holds only a date.
        n = take_number(s, at, two_min, 2);
        break;
      case 'l':
        if (at < s.size() && is_blank(s[at])) ++at;
        n = take_number(s, at, 1, 2);
        break;
      case 'T':
        n = read_from(s, at, "%H:%M:%S", this_year, r) ? 0 : -1;
        break;
      case 'p': {
        // `at` never passes the end of the text, so substr cannot throw; at the end it gives "",
        // which is no match.
        const std::string ampm = plat::upper_ascii(s.substr(at, 2));
        n = ampm == "AM" || ampm == "PM" ? 0 : -1;
        if (n == 0) at += 2;
        break;
      }
      case 'z':
        if (at < s.size() && (s[at] == '+' || s[at] == '-')) ++at;
        n = take_number(s, at, 4, 4);
        break;
      case 'Z':
        n = take_letters(s, at) ? 0 : -1;
        break;
      case '%':
        n = at < s.size() && s[at] == '%' ? 0 : -1;
        if (n == 0) ++at;
        break;
      default:
        return false;
    }
    if (n < 0) return false;
  }
  return true;
}

// The whole text read by the format.
bool read_by(std::string_view s, std::string_view f, int this_year, Reading& r) {
  std::size_t at = 0;
  return read_from(s, at, f, this_year, r) && at == s.size();
}

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && is_blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && is_blank(s.back())) s.remove_suffix(1);
  return s;
}

}  // namespace

std::optional<std::string> date_format_problem(std::string_view format) {
  for (std::size_t i = 0; i < format.size(); ++i) {
    if (format[i] != '%') continue;
    std::size_t j = i + 1;
    if (j < format.size() && (format[j] == '-' || format[j] == '_' || format[j] == '0')) ++j;
    if (j >= format.size() ||
        std::string_view("YymdebhBHMSIlpzZT%").find(format[j]) == std::string_view::npos) {
      return "the date format \"" + std::string(format) + "\" has \"" +
             std::string(format.substr(i, j + 1 - i)) + "\", which this program does not read";
    }
    // Goes past the directive's letter, so in "%%d" the second '%' does not start another
    // directive.
    i = j;
  }
  return std::nullopt;
}

bool is_calendar_date(const formats::DateParts& date) {
  using namespace std::chrono;
  // Ranges are checked first because chrono keeps month and day in a byte, where a value such as
  // 257 could turn into a valid one. ok() then settles the month's length and leap years: 29
  // February passes for 2024, not for 2023.
  if (date.year < 1 || date.year > 9999 || date.month < 1 || date.month > 12 || date.day < 1 ||
      date.day > 31) {
    return false;
  }
  return year_month_day(year(date.year), month(static_cast<unsigned>(date.month)),
                        day(static_cast<unsigned>(date.day)))
      .ok();
}

long days_between(const formats::DateParts& from, const formats::DateParts& to) {
  using namespace std::chrono;
  // Counts by way of days since the epoch, so month lengths and leap years come out right:
  // 2024-02-28 to 2024-03-01 is 2. Both must be dates that is_calendar_date accepts.
  auto days = [](const formats::DateParts& d) {
    return sys_days(year(d.year) / month(static_cast<unsigned>(d.month)) /
                    day(static_cast<unsigned>(d.day)));
  };
  return static_cast<long>((days(to) - days(from)).count());
}

std::optional<formats::DateParts> read_date(std::string_view text, std::string_view format,
                                            int this_year) {
  text = trimmed(text);
  Reading r;
  bool read = false;
  if (format.empty()) {
    for (const char* plain : {"%Y-%-m-%-d", "%Y/%-m/%-d", "%Y.%-m.%-d"}) {
      // A failed try leaves its parts behind: "2024/3/7" sets the year before the first form stops
      // at '/'.
      r = {};
      if (read_by(text, plain, this_year, r)) {
        read = true;
        break;
      }
    }
  } else {
    read = read_by(text, format, this_year, r);
  }
  // A format without a day, month or year passes date_format_problem, but leaves a -1 here and so
  // gives no date.
  if (!read || r.year < 0 || r.month < 0 || r.day < 0) return std::nullopt;
  const formats::DateParts date{r.year, r.month, r.day};
  if (!is_calendar_date(date)) return std::nullopt;
  return date;
}

}  // namespace imports
