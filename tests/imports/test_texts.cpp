// The texts of bank files: amounts to cents, dates by a date format, and text encodings to
// code page 437, each as a table.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "imports/amount_text.h"
#include "imports/date_format.h"
#include "imports/text_encoding.h"

namespace {

using imports::AmountReading;

// Runs tables of short texts through the amount, date and encoding readers and compares each
// result with the value written beside it. The three readers are tested apart, and each row is
// named in a trace so that a failure shows which one broke. Amounts come back as a kind with
// cents, dates as an optional that is empty when the text does not fit, and encoded text as code
// page 437 bytes with errors and notices gathered in a Problems. Checks that need other arguments,
// or look at line numbers, stand outside the tables.
struct AmountCase {
  const char* text;
  char mark;
  AmountReading::Kind kind;
  long long cents;
};

TEST(AmountText, AsHledgerReadsThem) {
  // A mark of 0 leaves the reader to find the decimal mark itself. In "1,234.56" the last mark is
  // the decimal one, and in "1,234,567" the repeated comma can only group digits. A given mark
  // settles "1.000" with ',' as one thousand, 100000 cents. Signs and parentheses each negate, so
  // "-(5)" is 500. Zeros past the cents are dropped, as in "2.50000", but numbers of 14 digits are
  // refused.
  const AmountCase cases[] = {
      {"12.50", 0, AmountReading::value, 1250},
      {"-12.5", 0, AmountReading::value, -1250},
      {"+5", 0, AmountReading::value, 500},
      {"(12.00)", 0, AmountReading::value, -1200},
      {"--5", 0, AmountReading::value, 500},
      {"-(5)", 0, AmountReading::value, 500},
      {"$12", 0, AmountReading::value, 1200},
      {"-$12", 0, AmountReading::value, -1200},
      {"$-12", 0, AmountReading::value, -1200},
      {"12 EUR", 0, AmountReading::value, 1200},
      {"EUR -1.234,56", 0, AmountReading::value, -123456},
      {"1,234.56", 0, AmountReading::value, 123456},
      {"1 234,56", 0, AmountReading::value, 123456},
      {"1,234,567", 0, AmountReading::value, 123456700},
      {"12,5", 0, AmountReading::value, 1250},
      {".5", 0, AmountReading::value, 50},
      {"1.000", ',', AmountReading::value, 100000},
      {"1,000", '.', AmountReading::value, 100000},
      {"2.50000", 0, AmountReading::value, 250},
      {"", 0, AmountReading::empty, 0},
      {"  ", 0, AmountReading::empty, 0},
      {"-", 0, AmountReading::empty, 0},
      {"()", 0, AmountReading::empty, 0},
      // A single mark before three digits is hledger's decimal mark: cents cannot hold it.
      {"1,234", 0, AmountReading::bad, 0},
      {"12.345", 0, AmountReading::bad, 0},
      {"1,234.56", ',', AmountReading::bad, 0},
      {"abc", 0, AmountReading::bad, 0},
      {"12-", 0, AmountReading::bad, 0},
      {"1 2 3 4 5 6 7 8 9 0 1 2 3 4", 0, AmountReading::bad, 0},
      {"99999999999999", 0, AmountReading::bad, 0},
  };
  for (const AmountCase& c : cases) {
    SCOPED_TRACE(c.text);
    const AmountReading r = imports::read_amount(c.text, c.mark);
    EXPECT_EQ(r.kind, c.kind) << r.problem;
    // Cents are compared for empty and bad readings too, and must then be 0.
    EXPECT_EQ(r.cents, c.cents);
  }
}

struct DateCase {
  const char* text;
  const char* format;
  const char* iso;  // nullptr: no date
};

TEST(DateFormat, StrptimeDirectivesAndThePlainForms) {
  // An empty format takes year, month and day with separators, in one or two digits, but not
  // "20240102". With a format, %m and %d want two digits where %-m and %-d also take one, and %Y
  // wants four. The whole text must be used up, so " extra" is refused, while a time that the
  // format names is read and left out of the result.
  const DateCase cases[] = {
      {"2024-01-02", "", "2024-01-02"},
      {"2024/1/2", "", "2024-01-02"},
      {" 2024.01.02 ", "", "2024-01-02"},
      {"20240102", "", nullptr},
      {"2024-02-30", "", nullptr},
      {"2024-02-29", "", "2024-02-29"},
      {"2023-02-29", "", nullptr},
      {"01/02/2024", "%m/%d/%Y", "2024-01-02"},
      {"1/2/2024", "%m/%d/%Y", nullptr},
      {"1/2/2024", "%-m/%-d/%Y", "2024-01-02"},
      {"02.01.2024", "%d.%m.%Y", "2024-01-02"},
      // %y as the account files place two-digit years: in 2026, 46 is 2046 and 47 is 1947.
      {"01/02/46", "%m/%d/%y", "2046-01-02"},
      {"01/02/47", "%m/%d/%y", "1947-01-02"},
      {"01/02/00", "%m/%d/%y", "2000-01-02"},
      {"01/02/24", "%m/%d/%Y", nullptr},
      {"20240102", "%Y%m%d", "2024-01-02"},
      {"Jan 02, 2024", "%b %d, %Y", "2024-01-02"},
      {"jan 02,  2024", "%b %d, %Y", "2024-01-02"},
      {"02 January 2024", "%d %B %Y", "2024-01-02"},
      {" 2/01/2024", "%e/%m/%Y", "2024-01-02"},
      {"1/2/2024 3:04 PM", "%-m/%-d/%Y %l:%M %p", "2024-01-02"},
      {"2024-01-02T10:20:30", "%Y-%m-%dT%T", "2024-01-02"},
      {"02.01.2024 extra", "%d.%m.%Y", nullptr},
      {"02.01.", "%d.%m.%Y", nullptr},
  };
  for (const DateCase& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " by " + c.format);
    const std::optional<formats::DateParts> d = imports::read_date(c.text, c.format, 2026);
    if (c.iso == nullptr) {
      // The streamed *d is evaluated only when the expectation fails, which is when d holds a
      // date.
      EXPECT_FALSE(d.has_value()) << formats::iso_date(*d);
    } else {
      // An assertion, not an expectation, because the next line dereferences d.
      ASSERT_TRUE(d.has_value());
      EXPECT_EQ(formats::iso_date(*d), c.iso);
    }
  }
  // In 1991 the hundred years end in 2011.
  EXPECT_EQ(imports::read_date("06/14/11", "%m/%d/%y", 1991)->year, 2011);
  // The window reaches 20 years past the given year: from 1991, 12 would be 2012, one year beyond
  // 2011, so it falls back to 1912.
  EXPECT_EQ(imports::read_date("06/14/12", "%m/%d/%y", 1991)->year, 1912);
  // The result is empty for a usable format. Time and zone directives and %% pass; an unknown
  // directive and a lone % at the end are problems.
  EXPECT_FALSE(imports::date_format_problem("%d.%m.%Y %H:%M:%S %z %Z %%").has_value());
  EXPECT_TRUE(imports::date_format_problem("%d.%m.%Q").has_value());
  EXPECT_TRUE(imports::date_format_problem("%d.%m.%").has_value());
}

TEST(DateFormat, DaysBetweenDates) {
  // Counts from the first date to the second, with a sign. February 29 is included here: 28, 29,
  // March 1 and March 2 make 4.
  EXPECT_EQ(imports::days_between({2024, 2, 27}, {2024, 3, 2}), 4);
  EXPECT_EQ(imports::days_between({2024, 1, 1}, {2023, 12, 31}), -1);
}

struct EncodingCase {
  const char* name;
  std::string bytes;
  imports::Encoding encoding;
  std::string cp437;
};

TEST(TextEncoding, EveryEncodingToCodePage437) {
  const EncodingCase cases[] = {
      {"utf-8", "M\xC3\xBCller \xC2\xA3", imports::Encoding::utf8, "M\x81ller \x9C"},
      {"utf-8 with its mark", "\xEF\xBB\xBFM\xC3\xBCller", imports::Encoding::windows1252,
       "M\x81ller"},
      {"utf-16 little-endian", std::string("\xFF\xFEM\0\xFC\0\n\0x\0", 10), imports::Encoding::utf8,
       "M\x81\nx"},
      {"utf-16 big-endian", std::string("\xFE\xFF\0M\0\xFC", 6), imports::Encoding::utf16, "M\x81"},
      {"windows-1252", "M\xFCller \x96 \x93x\x94", imports::Encoding::windows1252,
       "M\x81ller - \"x\""},
      {"iso-8859-1", "M\xFCller \xB5", imports::Encoding::latin1, "M\x81ller \xE6"},
      {"iso-8859-15", "\xA4 5", imports::Encoding::latin9, "EUR 5"},
  };
  for (const EncodingCase& c : cases) {
    SCOPED_TRACE(c.name);
    imports::Problems problems;
    EXPECT_EQ(imports::cp437_text(c.bytes, c.encoding, "f", problems), c.cp437);
    EXPECT_FALSE(problems.has_errors()) << problems.text();
  }
}

TEST(TextEncoding, BadBytesAreErrorsAndMissingCharactersNoticesAtTheirLines) {
  imports::Problems problems;
  const std::string text = imports::cp437_text("ok\nM\xFCller\nfine\n5 \xE2\x82\xAC\n",
                                               imports::Encoding::utf8, "bank.csv", problems);
  EXPECT_EQ(text, "ok\nM?ller\nfine\n5 EUR\n");
  ASSERT_EQ(problems.errors().size(), 1u);
  EXPECT_EQ(problems.errors()[0].place.line, 2);
  ASSERT_EQ(problems.notices().size(), 1u);
  EXPECT_EQ(problems.notices()[0].place.line, 4);
  EXPECT_NE(problems.notices()[0].message.find("U+20AC"), std::string::npos);

  // A Problems of its own, since the one above already holds an error and would prove nothing
  // here. A lone byte given as UTF-16 without a byte order mark must be refused.
  imports::Problems no_mark;
  imports::cp437_text("x", imports::Encoding::utf16, "bank.csv", no_mark);
  EXPECT_TRUE(no_mark.has_errors());
}

TEST(TextEncoding, NamesAsRulesAndHeadersWriteThem) {
  EXPECT_EQ(imports::encoding_named("UTF-8"), imports::Encoding::utf8);
  EXPECT_EQ(imports::encoding_named("windows-1252"), imports::Encoding::windows1252);
  EXPECT_EQ(imports::encoding_named("1252"), imports::Encoding::windows1252);
  EXPECT_EQ(imports::encoding_named("latin1"), imports::Encoding::latin1);
  EXPECT_EQ(imports::encoding_named("iso-8859-15"), imports::Encoding::latin9);
  // An unknown name gives an empty result instead of falling back to some default encoding.
  EXPECT_FALSE(imports::encoding_named("koi8-r").has_value());
}

}  // namespace
