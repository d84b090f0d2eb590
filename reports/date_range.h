// The date range of a report: its two date texts as the date question takes them, their order
// keys and months, the number of months it spans, and the test whether a date lies in it. The
// two-digit years have their century by today's year (formats::year_with_century), so that a
// range across 2000 holds the dates between its ends.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "formats/dates.h"

namespace reports {

struct DateRange {
  std::string low_date, high_date;
  std::string low_key, high_key;
  int low_month = 0, low_day = 0, low_year = 0;  // the years of the texts, two digits
  int high_month = 0, high_day = 0, high_year = 0;
  // Months from the low date's to the high date's, both counted (years with their century).
  int months_in_range = 0;
  bool day_first = false;  // the date format the range and the records' dates are read in
  // Today's year, with its century or by its last two digits (today's date text).
  int this_year = 0;

  // Both ends count.
  bool holds(std::string_view date) const;
};

// The range made ready for the dates of many records: holds() as the range's, an account
// file's date (eight characters) compared as a number (formats::DateCoder). Made from the
// range's keys as they stand; the range must outlive it.
class RecordDates {
 public:
  explicit RecordDates(const DateRange& range);
  bool holds(std::string_view date) const;

 private:
  const DateRange& range_;
  formats::DateCoder coder_;
  bool coded_ = false;  // both keys are of seven characters
  std::uint64_t low_ = 0, high_ = 0;
};

// The range of two date texts (checked dates), swapped when the high one lies before the low
// one.
DateRange make_date_range(const std::string& low, const std::string& high, bool day_first,
                          int this_year);

// The dates the date question offers when no range was asked before: the first and the last
// day of the year of today's date (its last two digits).
std::string first_day_of_year(int year);  // the same in both formats
std::string last_day_of_year(int year, bool day_first);

}  // namespace reports
