// The run time's number reading (the short decimals every amount field holds, and the long or
// tiny ones that go through strtod) and its integer text.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/basic_text.h"

namespace {

TEST(BasicText, ReadNumberTakesTheNumberAtTheStartOfTheText) {
  struct Case {
    std::string text;
    double value;
  } cases[] = {
      {"12.50   ", 12.5},
      {" \t-3", -3},
      {"+.5", 0.5},
      {"007.250x", 7.25},
      {"0.05", 0.05},
      {"1.2.3", 1.2},
      {"12 34", 12},
      {"", 0},
      {"VOID", 0},
      {"-", 0},
      {".", 0},
      {"999999999999999", 999999999999999.0},  // 15 digits: the exact path
      {"0.1", 0.1},
      // More than 15 significant digits, or more than 22 decimals: as strtod reads them.
      {"12345678901234567890", 12345678901234567890.0},
      {"1234567890.1234567890", 1234567890.1234567890},
      {"0.00000000000000000000000001", 1e-26},
      {"1" + std::string(60, '0'), 1e60},          // digits past the fortieth count as tens
      {"0." + std::string(60, '0') + "1", 1e-61},  // leading zeros are no significant digits
  };
  for (const Case& c : cases) EXPECT_EQ(plat::read_number(c.text), c.value) << '"' << c.text << '"';
  EXPECT_TRUE(std::signbit(plat::read_number("-0.00")));
  EXPECT_EQ(plat::read_number(std::string(400, '9')), 0);  // no finite number
}

TEST(BasicText, IntTextHasABlankOrTheMinusInFront) {
  EXPECT_EQ(plat::int_text(0), " 0");
  EXPECT_EQ(plat::int_text(32767), " 32767");
  EXPECT_EQ(plat::int_text(-5), "-5");
  EXPECT_EQ(plat::int_text(-9223372036854775807LL - 1), "-9223372036854775808");
  plat::IntTextBuffer buffer;
  EXPECT_EQ(plat::int_text(-9223372036854775807LL - 1, buffer), "-9223372036854775808");
  EXPECT_EQ(plat::int_text(7, buffer), " 7");
}

}  // namespace
