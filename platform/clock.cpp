// The date of the system, or the one BRACK_TODAY fixes.
#include "platform/clock.h"

#include <ctime>
#include <optional>
#include <string_view>

#include "platform/backend/backend.h"
#include "platform/environment.h"

namespace plat {
namespace {

bool is_leap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// The month must already be 1 to 12, as it indexes the table unchecked; February of 2024 gives 29,
// of 1900 gives 28.
int days_in_month(int year, int month) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && is_leap(year) ? 29 : kDays[month - 1];
}

// "YYYY-MM-DD" naming a real day, or nothing.
std::optional<Date> parse_iso_date(std::string_view text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  // A non-digit yields -1, which the lower bounds below reject along with zero, so no separate
  // error flag is needed.
  auto number = [&](std::size_t from, std::size_t length) {
    int value = 0;
    for (std::size_t i = from; i < from + length; ++i) {
      if (text[i] < '0' || text[i] > '9') return -1;
      value = value * 10 + (text[i] - '0');
    }
    return value;
  };
  Date d{number(0, 4), number(5, 2), number(8, 2)};
  // The month's range has to be settled before days_in_month uses it as an index.
  if (d.year < 1 || d.month < 1 || d.month > 12 || d.day < 1) return std::nullopt;
  if (d.day > days_in_month(d.year, d.month)) return std::nullopt;
  return d;
}

}  // namespace

Date today() {
  // Text that is no real day, such as 2023-02-29, is passed over silently and the system's local
  // date is used.
  if (std::optional<Date> d = parse_iso_date(environment().today)) return *d;
  std::time_t now = std::time(nullptr);
  std::tm local = {};
  localtime_r(&now, &local);
  // tm_year counts from 1900 and tm_mon from 0, while Date holds the full year and months from 1.
  return Date{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

void pause_ms(int milliseconds) { backend().pause(milliseconds); }

}  // namespace plat
