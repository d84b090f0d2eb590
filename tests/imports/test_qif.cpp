// QIF files: splits, the date order settled once per file, and what is refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "imports/qif.h"

namespace {

using imports::BankItem;

// Feeds QIF text held in string literals to the reader and checks the items and problems that come
// back. The tests go through one helper, which fixes the file name and the year 2026 and passes on
// the profile's date order, month first unless a test says otherwise. Tests of good input assert
// that there are no errors, and then the item count, before they index the items; the test of bad
// input looks at the first error's line and message. Each reading gets a fresh Problems, so no
// error carries over from another case.
std::vector<BankItem> read(const std::string& qif, imports::Problems& problems,
                           bool day_first = false) {
  return imports::read_qif(qif, "old.qif", {day_first, 2026}, problems);
}

TEST(Qif, ItemsWithSplitsCategoriesAndTheirFields) {
  imports::Problems problems;
  const std::vector<BankItem> items = read(
      "!Type:Bank\n"
      "D1/5'24\nT-45.00\nN1001\nPCITY WATER\nMquarterly\nCX\nLUtilities:Water/Home\n^\n"
      "D1/8/2024\nU-82.17\nT-82.17\nPGROCERY OUTLET\nSFOOD\nEweekly\n$-62.17\nSHOUSE\n$-20.00\n^\n"
      "D01/10/24\nT1,200.00\nPACME PAYROLL\nL[Savings]\nA12 Main St\n^\n",
      problems);
  ASSERT_FALSE(problems.has_errors()) << problems.text();
  ASSERT_EQ(items.size(), 3u);
  // An apostrophe may stand before the year: D1/5'24 is read month first, as January 5, 2024.
  EXPECT_EQ(formats::iso_date(items[0].date), "2024-01-05");
  EXPECT_EQ(items[0].cents, -4500);
  EXPECT_EQ(items[0].number, "1001");
  EXPECT_EQ(items[0].payee, "CITY WATER");
  EXPECT_EQ(items[0].memo, "quarterly");
  EXPECT_EQ(items[0].status, imports::ItemStatus::cleared);
  ASSERT_EQ(items[0].codes.size(), 1u);
  // Only the part before the slash becomes the code; "/Home" is dropped.
  EXPECT_EQ(items[0].codes[0].code, "Utilities:Water");
  EXPECT_EQ(items[0].place.line, 2);
  // Each $ amount belongs to the S line before it, and -62.17 and -20.00 make up the T amount of
  // -82.17.
  ASSERT_EQ(items[1].codes.size(), 2u);
  EXPECT_EQ(items[1].codes[0].code, "FOOD");
  EXPECT_EQ(items[1].codes[0].cents, -6217);
  EXPECT_EQ(items[1].codes[1].code, "HOUSE");
  EXPECT_EQ(items[1].codes[1].cents, -2000);
  EXPECT_EQ(items[1].status, imports::ItemStatus::unmarked);
  EXPECT_EQ(formats::iso_date(items[2].date), "2024-01-10");
  EXPECT_EQ(items[2].cents, 120000);
  EXPECT_TRUE(items[2].codes.empty()) << "a transfer is no budget code";
}

struct OrderCase {
  const char* name;
  std::string dates;  // D lines
  // Decides only where no date in the file has a number above 12 in the day or month place.
  bool profile_day_first;
  std::vector<const char*> iso;
};

TEST(Qif, TheDateOrderIsSettledOncePerFile) {
  const OrderCase cases[] = {
      {"a day above 12 puts the day first",
       "D13.01.2024\nD02.03.2024\n",
       false,
       {"2024-01-13", "2024-03-02"}},
      {"a day above 12 puts the month first",
       "D01/13/2024\nD02/03/2024\n",
       true,
       {"2024-01-13", "2024-02-03"}},
      {"nothing above 12: the profile's order",
       "D02/03/2024\nD04/05/2024\n",
       true,
       {"2024-03-02", "2024-05-04"}},
      {"the same, month first", "D02/03/2024\nD04/05/2024\n", false, {"2024-02-03", "2024-04-05"}},
      {"year first is no question",
       "D2024-02-03\nD13/01/2024\n",
       false,
       {"2024-02-03", "2024-01-13"}},
      {"two-digit years in the window", "D1/2/98\nD1/2/07\n", false, {"1998-01-02", "2007-01-02"}},
  };
  for (const OrderCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::string qif = "!Type:CCard\n";
    // Gives every D line an amount and an end mark, which makes it a whole item. Each line in
    // dates must end in a newline: without one, end would be npos, start would wrap to 0 and the
    // loop would never finish.
    for (std::size_t start = 0; start < c.dates.size();) {
      const std::size_t end = c.dates.find('\n', start);
      qif += c.dates.substr(start, end - start + 1) + "T-1.00\n^\n";
      start = end + 1;
    }
    imports::Problems problems;
    const std::vector<BankItem> items = read(qif, problems, c.profile_day_first);
    ASSERT_FALSE(problems.has_errors()) << problems.text();
    ASSERT_EQ(items.size(), c.iso.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
      EXPECT_EQ(formats::iso_date(items[i].date), c.iso[i]);
    }
  }
}

struct BadQif {
  const char* qif;
  int line;
  const char* says;
};

TEST(Qif, BadInputIsAnErrorAtItsLine) {
  const BadQif cases[] = {
      {"!Type:Bank\nD13/01/2024\nT1\n^\nD01/13/2024\nT1\n^\n", 5, "puts the month first"},
      {"!Type:Bank\nD02/30/2024\nT1\n^\n", 2, "\"02/30/2024\" is no date"},
      {"!Type:Bank\nPNO DATE\nT1\n^\n", 2, "without a date"},
      {"!Type:Bank\nD1/2/2024\nTabc\n^\n", 3, "\"abc\" is no amount"},
      {"!Type:Bank\nD1/2/2024\nPX\n^\n", 2, "without an amount"},
      {"!Type:Bank\nD1/2/2024\nT-10\nSA\n$-4\nSB\n$-5\n^\n", 2, "the splits add up to -900"},
      {"!Type:Invst\nD1/2/2024\nT1\n^\n", 1, "only Bank, CCard and Cash"},
      {"D1/2/2024\nT1\n^\n", 1, "no QIF file"},
  };
  for (const BadQif& c : cases) {
    SCOPED_TRACE(c.qif);
    imports::Problems problems;
    read(c.qif, problems);
    ASSERT_TRUE(problems.has_errors());
    EXPECT_EQ(problems.errors()[0].place.line, c.line) << problems.text();
    EXPECT_NE(problems.errors()[0].message.find(c.says), std::string::npos) << problems.text();
  }
}

TEST(Qif, ListsAreSkippedAndWindows1252IsRead) {
  imports::Problems problems;
  // The literal is broken after \xE4 because the c that follows is a hex digit and would be taken
  // into the escape. The category and account lists must yield no items, so one is expected.
  const std::vector<BankItem> items = read(
      "!Type:Cat\nNFood\nE\n^\n!Option:AutoSwitch\n!Account\nNChecking\n^\n!Clear:AutoSwitch\n"
      "!Type:Bank\r\nD1/2/2024\r\nT-3.00\r\nPB\xE4"
      "ckerei\r\n^\r\n",
      problems);
  ASSERT_FALSE(problems.has_errors()) << problems.text();
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].payee,
            "B\x84"
            "ckerei");
}

}  // namespace
