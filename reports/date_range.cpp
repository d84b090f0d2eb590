// The date range: made from its two dates, and the test of a date against it.
#include "reports/date_range.h"

#include <algorithm>
#include <utility>

#include "formats/dates.h"

namespace reports {

// Turns two date texts into a range with its ends in order, and tests dates against it.
// make_date_range derives keys, parts and month count from the texts; DateRange::holds makes a key
// of the given date, by the same day order, and compares it with both ends. RecordDates turns the
// two keys into numbers once, at construction, so later changes to the keys do not reach them.
bool DateRange::holds(std::string_view date) const {
  formats::DateKeyBuffer buffer;
  const std::string_view key = formats::date_key(date, day_first, buffer);
  return !(formats::date_key_before(key, low_key, this_year) ||
           formats::date_key_before(high_key, key, this_year));
}

namespace {

// The key must fit the buffer, since the copy has no bound of its own; the constructor below
// checks both sizes before it calls this.
formats::DateKeyBuffer key_buffer(const std::string& key) {
  formats::DateKeyBuffer buffer;
  std::copy(key.begin(), key.end(), buffer.begin());
  return buffer;
}

}  // namespace

RecordDates::RecordDates(const DateRange& range)
    : range_(range), coder_(range.day_first, range.this_year) {
  coded_ = range.low_key.size() == formats::DateKeyBuffer().size() &&
           range.high_key.size() == formats::DateKeyBuffer().size();
  if (coded_) {
    low_ = coder_.of_key(key_buffer(range.low_key));
    high_ = coder_.of_key(key_buffer(range.high_key));
  }
}

bool RecordDates::holds(std::string_view date) const {
  // Without coded keys low_ and high_ are still 0, so this test has to come before the comparison
  // of numbers.
  if (!coded_ || date.size() != 8) return range_.holds(date);
  const std::uint64_t code = coder_.of_date(date);
  return low_ <= code && code <= high_;
}

DateRange make_date_range(const std::string& low, const std::string& high, bool day_first,
                          int this_year) {
  DateRange r;
  r.day_first = day_first;
  r.this_year = this_year;
  const formats::DateParts l = formats::date_parts(low, day_first);
  r.low_month = l.month, r.low_day = l.day, r.low_year = l.year;
  r.low_key = formats::date_key(low, day_first);
  r.low_date = low;
  const formats::DateParts h = formats::date_parts(high, day_first);
  r.high_month = h.month, r.high_day = h.day, r.high_year = h.year;
  r.high_key = formats::date_key(high, day_first);
  r.high_date = high;
  // Key, text and parts of an end move together, and before the months are counted, so that the
  // count runs from the earlier end.
  if (formats::date_key_before(r.high_key, r.low_key, this_year)) {
    std::swap(r.low_key, r.high_key);
    std::swap(r.low_date, r.high_date);
    std::swap(r.low_month, r.high_month);
    std::swap(r.low_day, r.high_day);
    std::swap(r.low_year, r.high_year);
  }
  const int years = formats::year_with_century(r.high_year, this_year) -
                    formats::year_with_century(r.low_year, this_year);
  // November 1999 to February 2000 gives 1 * 12 + 2 - 11 + 1 = 4.
  r.months_in_range = years * 12 + r.high_month - r.low_month + 1;
  return r;
}

std::string first_day_of_year(int year) { return "01-01-" + formats::two_digits(year); }

std::string last_day_of_year(int year, bool day_first) {
  return (day_first ? "31-12-" : "12-31-") + formats::two_digits(year);
}

}  // namespace reports
