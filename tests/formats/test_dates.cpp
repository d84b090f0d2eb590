// Date texts: their parts, validation, writing and order keys in both date formats.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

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
  // By today's date text alone (two digits), whole centuries off: the same order and distances.
  for (const int y : {0, 22, 23, 99}) {
    EXPECT_EQ(formats::year_with_century(y, 2002) - formats::year_with_century(y, 2), 2000) << y;
  }
}

// 00 is a year (2000, a leap year); a year of blanks is none.
TEST(Dates, TheYear00) {
  EXPECT_TRUE(formats::parse_date("01-01-00", kMonthFirst));
  EXPECT_TRUE(formats::parse_date("29-02-00", kDayFirst));
  EXPECT_FALSE(formats::parse_date("02-29-01", kMonthFirst));
  EXPECT_FALSE(formats::parse_date("01-01-  ", kMonthFirst));
  EXPECT_TRUE(formats::has_year("01-01- 0"));
  EXPECT_FALSE(formats::has_year("01-01-"));
  const auto step = [](formats::DateParts d, bool forward) {
    return formats::format_date(forward ? formats::day_after(d) : formats::day_before(d), false);
  };
  EXPECT_EQ(step({.year = 99, .month = 12, .day = 31}, true), "01-01-00");
  EXPECT_EQ(step({.year = 0, .month = 1, .day = 1}, false), "12-31-99");
  EXPECT_EQ(step({.year = 0, .month = 2, .day = 28}, true), "02-29-00");
}

// Keys compare as their dates across 2000 (today 2002: 23 is 1923, 22 is 2022); within one
// century as the texts do. A damaged year comes before every date.
TEST(Dates, KeysInDateOrderAcross2000) {
  const struct {
    const char* earlier;
    const char* later;
  } cases[] = {
      {"9912-31", "0001-01"}, {"2301-01", "2212-31"}, {"9806-15", "0206-15"},
      {"0001-01", "0001-02"}, {"9101-15", "9102-01"}, {"  01-01", "2301-01"},
      {"x 01-01", "0001-01"},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(formats::date_key_before(c.earlier, c.later, 2002)) << c.earlier;
    EXPECT_FALSE(formats::date_key_before(c.later, c.earlier, 2002)) << c.later;
    EXPECT_TRUE(formats::date_key_before(c.earlier, c.later, 2)) << c.earlier;  // today's text
  }
  EXPECT_FALSE(formats::date_key_before("0001-01", "0001-01", 2002));
}

// The number of a key orders the keys as date_key_before does: across 2000, within a year by
// the other characters, and keys whose year is not two digits before every other and among
// themselves as texts.
TEST(DateKeyCode, OrdersAsTheKeysCompare) {
  const std::vector<std::string> keys = {"9101-15", "9101-16", "9112-31", "0001-01", "4912-31",
                                         "5001-01", "6906-30", "7001-01", "9102-1x", "91AB-CD",
                                         "x101-15", " 101-15", "??01-01", "  -  - ", "0012-31"};
  for (const int this_year : {2, 91, 1991, 2002, 2049}) {
    for (const std::string& a : keys) {
      for (const std::string& b : keys) {
        formats::DateKeyBuffer ka, kb;
        std::copy(a.begin(), a.end(), ka.begin());
        std::copy(b.begin(), b.end(), kb.begin());
        const formats::DateCoder coder(false, this_year);
        EXPECT_EQ(coder.of_key(ka) < coder.of_key(kb), formats::date_key_before(a, b, this_year))
            << a << " " << b << " " << this_year;
      }
    }
  }
  // A date field's number is its key's, in both formats.
  for (const bool day_first : {false, true}) {
    const formats::DateCoder coder(day_first, 2002);
    for (const char* date : {"06-15-91", "31-12-99", "01-01-00", "1x-0?-9 ", "  -  -  "}) {
      formats::DateKeyBuffer key;
      formats::date_key(date, day_first, key);
      EXPECT_EQ(coder.of_date(date), coder.of_key(key)) << date << day_first;
    }
  }
}

}  // namespace
