// Date texts: their parts, validation, writing and order keys in both date formats.
#include <gtest/gtest.h>

#include <optional>

#include "formats/dates.h"

namespace {

constexpr bool kMonthFirst = false, kDayFirst = true;

TEST(Dates, PartsTextsAndKeys) {
  const formats::DateParts odd = formats::date_parts(" 6-1 -9x", kMonthFirst);
  EXPECT_EQ(odd.month, 6);
  EXPECT_EQ(odd.day, 1);
  EXPECT_EQ(odd.year, 9);
  EXPECT_EQ(formats::date_parts("", kMonthFirst).year, 0);
  EXPECT_FALSE(formats::parse_date("", kMonthFirst));

  EXPECT_EQ(formats::format_date({.year = 100, .month = 5, .day = -1}, kMonthFirst), "05-01-00");
  EXPECT_EQ(formats::date_key("12-31-91", kMonthFirst), "9112-31");
  EXPECT_EQ(formats::format_date({.year = 91, .month = 12, .day = 31}, kDayFirst), "31-12-91");
  EXPECT_EQ(formats::date_key("31-12-91", kDayFirst), "9112-31");
  const std::optional<formats::DateParts> end = formats::parse_date("31-12-91", kDayFirst);
  ASSERT_TRUE(end);
  EXPECT_EQ(end->month, 12);
  EXPECT_EQ(end->day, 31);
  EXPECT_EQ(end->year, 91);
}

// The century of a two-digit year lies in the hundred years that end twenty years on.
TEST(Dates, CenturyWindowAndIsoText) {
  EXPECT_EQ(formats::year_with_century(46, 2026), 2046);
  EXPECT_EQ(formats::year_with_century(47, 2026), 1947);
  EXPECT_EQ(formats::year_with_century(0, 2026), 2000);
  EXPECT_EQ(formats::year_with_century(11, 1991), 2011);
  EXPECT_EQ(formats::year_with_century(12, 1991), 1912);
  EXPECT_EQ(formats::iso_date({.year = 1991, .month = 6, .day = 5}), "1991-06-05");
}

}  // namespace
