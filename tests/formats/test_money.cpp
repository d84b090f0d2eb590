// Amount formatting and the blank-stripping helpers, as tables of cases.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "formats/money.h"

namespace {

// Runs the amount and blank-stripping functions of formats/money.h over tables that pair an input
// with its exact expected text. Amounts go through format_amount, which fills a given width, and
// plain_amount, which has none, and the two are checked against each other. The stripping and
// justifying functions write into a string the caller passes, so their tests also look at what
// that string held before.
struct AmountCase {
  double value;
  int width;
  const char* expected;
};

// Cents are rounded half away from zero, so 0.125 gives .13, and an amount that rounds to zero
// loses its minus sign. Widths 8 and 10 lower a positive amount that is too large: 123456.78 in
// width 8 becomes 99999.99. A negative one is cut instead, to -123456. with its point last. Width
// 9 has no such limit.
TEST(MoneyFormatAmount, Table) {
  const AmountCase cases[] = {
      {0, 13, "          .00"},
      {-0.0, 8, "     .00"},
      {0.5, 13, "          .50"},
      {-0.5, 13, "         -.50"},
      {1, 13, "         1.00"},
      {-1, 13, "        -1.00"},
      {10.1, 13, "        10.10"},
      {1234.5, 13, "      1234.50"},
      {-0.004, 13, "          .00"},
      {0.125, 13, "          .13"},
      {-0.125, 13, "         -.13"},
      {0.0049, 13, "          .00"},
      {0.005, 13, "          .01"},
      {-0.25, 6, "  -.25"},
      {12, 6, " 12.00"},
      {70, 13, "        70.00"},
      {9876543210.5, 16, "   9876543210.50"},
      // Clamping to the largest amounts of the record fields, positive amounts only.
      {123456.78, 8, "99999.99"},
      {99999.99, 8, "99999.99"},
      {-123456.78, 8, "-123456."},
      {12345678.9, 10, "9999999.99"},
      {-12345678.9, 10, "-12345678."},
      {12345678.9, 13, "  12345678.90"},
      {123456.78, 9, "123456.78"},
      // Too long for the width: the first characters.
      {123456.78, 5, "12345"},
      {5, 0, ""},
  };
  for (const AmountCase& c : cases) {
    EXPECT_EQ(formats::format_amount(c.value, c.width), c.expected)
        << c.value << " in width " << c.width;
  }
}

// Infinity, NaN and a number of 309 digits have no sensible text in 13 places, so only the length
// is checked: columns to the right must not shift.
TEST(MoneyFormatAmount, AnyDoubleGivesTheWidth) {
  const double odd[] = {std::numeric_limits<double>::max(), -std::numeric_limits<double>::max(),
                        std::numeric_limits<double>::denorm_min(),
                        std::numeric_limits<double>::infinity(),
                        std::numeric_limits<double>::quiet_NaN()};
  for (double v : odd) EXPECT_EQ(formats::format_amount(v, 13).size(), 13u) << v;
}

// The plain decimal carries the cents format_amount prints, with the 0 before the point.
TEST(MoneyPlainAmount, TheReportsCentsAsAPlainDecimal) {
  const std::pair<double, const char*> cases[] = {{0, "0.00"},     {-0.001, "0.00"},
                                                  {0.005, "0.01"}, {-0.25, "-0.25"},
                                                  {12.5, "12.50"}, {9876543210.5, "9876543210.50"},
                                                  {-70, "-70.00"}, {123456.78, "123456.78"}};
  for (const auto& [value, text] : cases) {
    EXPECT_EQ(formats::plain_amount(value), text) << value;
    // Read as numbers, .01 and 0.01 are equal, so this compares the cents and not the layout.
    // Width 16 holds the longest case, 13 characters, without cutting or clamping.
    EXPECT_EQ(std::stod(formats::format_amount(value, 16)), std::stod(text)) << value;
  }
}

// leading, trailing and both name the end that is stripped, not the one that is kept.
struct StripCase {
  const char* source;
  const char* leading;
  const char* trailing;
  const char* both;
};

TEST(MoneyStrip, Table) {
  const StripCase cases[] = {
      {"  AB C  ", "AB C  ", "  AB C", "AB C"},
      {"    ", "", "", ""},
      {"", "", "", ""},
      {"x", "x", "x", "x"},
      {"\tx\t", "\tx\t", "\tx\t", "\tx\t"},  // blanks only, code 32
  };
  for (const StripCase& c : cases) {
    // The old content shows up a function that appends to its target or leaves it alone when the
    // source is blank or empty.
    std::string out = "junk";
    formats::strip_leading(c.source, out);
    EXPECT_EQ(out, c.leading) << '"' << c.source << '"';
    formats::strip_trailing(c.source, out);
    EXPECT_EQ(out, c.trailing) << '"' << c.source << '"';
    std::string same = c.source;  // source and target the same variable
    formats::strip_spaces(same, same);
    EXPECT_EQ(same, c.both) << '"' << c.source << '"';
  }
}

// Trailing blanks go first, then blanks fill up the left: 12.50 with three blanks behind it, in
// width 12, gets seven in front. A text that is still too long keeps its first characters.
TEST(MoneyRightJustify, Table) {
  const struct {
    const char* text;
    int width;
    const char* expected;
  } cases[] = {
      {"12.50   ", 12, "       12.50"},
      {"123456789012345", 12, "123456789012"},
      {"12.5", 12, "        12.5"},
      {" 12.5", 6, "  12.5"},  // leading blanks stay
      {"   ", 3, "   "},
      {"", 4, "    "},
      {"abc", 0, ""},
  };
  for (const auto& c : cases) {
    std::string text = c.text;
    formats::right_justify(text, c.width);
    EXPECT_EQ(text, c.expected) << '"' << c.text << "\" in " << c.width;
  }
}

}  // namespace
