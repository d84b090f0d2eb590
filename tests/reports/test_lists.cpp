// Reports 6, 7 and 8 as rows: the splits of each marked code from both accounts with the code
// subtotals and the groups, the payees and their keywords, report 7's blocks and grand total,
// and when the second account is read.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "reports/lists.h"
#include "tests/reports/reports_fixture.h"
#include "tests/support/dos_error.h"

namespace {

using reports::Listing;
using reports_fixture::check;
using reports_fixture::deposit;

// FOOD and GAS expense codes, SALARY income, and a second FOOD of the income type.
class ListsTest : public reports_fixture::ReportsTest {
 protected:
  // The base fixture comes first, since it maps D:, where the accounts are written. The data
  // covers the special cases: a check split over two codes, a deposit under an expense code, a
  // split without a code, a record outside the range, and a second account in another layout.
  void SetUp() override {
    ReportsTest::SetUp();
    reports_fixture::Account a;
    a.txns = {
        check("01-10-91", "40.00", {{"FOOD", "30.00"}, {"GAS", "10.00"}}, "Grocer"),
        deposit("01-15-91", "5.00", {{"FOOD", "5.00"}}, "Grocer refund"),
        deposit("02-01-91", "100.00", {{"SALARY", "100.00"}}, "Employer"),
        check("02-05-91", "8.00", {{"", "8.00"}, {"GAS", "8.00"}}, "Gas station"),
        {'A', "", "02-20-91", "ATM", "15.00", "", {{"GAS", "15.00"}}},
        check("12-15-90", "99.00", {{"FOOD", "99.00"}}, "Grocer"),  // outside the range
    };
    // Must precede make_current, which writes the records to disk; this is the one that shows " x"
    // in the expected rows.
    a.txns[0].cleared = true;
    make_current(a);
    reports_fixture::Account savings{.name = "SAVINGS", .layout = 1};
    savings.txns = {check("01-12-91", "12.50", {{"GAS", "2.50"}, {"FOOD", "10.00"}}, "Grocer")};
    write_account(savings);
    // The tests mark codes by their place here: 1 FOOD, 2 GAS, 3 SALARY, 4 the FOOD of the income
    // type.
    set_codes({{"FOOD", 1}, {"GAS", 1}, {"SALARY", 2}, {"FOOD", 2}});
    set_range("01-01-91", "03-31-91");
  }
};

// The rows as texts, one per call.
class CodeListLines : public reports::CodeListRows {
 public:
  // Cuts the date to month and day and the padded code to six characters, then adds a suffix for
  // each flag that is set. Returning true keeps the listing going.
  bool split(const reports::ListedSplit& s) override {
    rows.push_back(std::string(s.date.substr(0, 5)) + " " + std::string(s.code.substr(0, 6)) + " " +
                   std::to_string(s.amount) + (s.cleared ? " x" : "") +
                   (s.second_account ? " *" : "") + (s.income_group ? " (income)" : ""));
    return true;
  }
  bool code_end(const reports::CodeSubtotal& t) override {
    rows.push_back("end " + std::string(t.name.substr(0, 6)) + " " + std::to_string(t.lines) + " " +
                   std::to_string(t.total));
    return true;
  }
  // "last" marks the group that closes the report, which is the expense group when no income code
  // is marked.
  bool group_end(const reports::GroupTotal& t) override {
    rows.push_back(std::string(t.income ? "income " : "expense ") + std::to_string(t.lines) + " " +
                   std::to_string(t.total) + (t.last ? " last" : ""));
    return true;
  }
  std::vector<std::string> rows;
};

// Takes a double so that a whole number is written as the rows write theirs: n(30) is "30.000000",
// where std::to_string(30) would give "30".
std::string n(double v) { return std::to_string(v); }

// Amounts are signed by the code's group: under an expense code a check counts up and a deposit
// down, under an income code the reverse. So FOOD as code 1 gives 30 - 5 = 25 and as code 4 gives
// -30 + 5 = -25; the groups come to 25 + 33 = 58 and 100 - 25 = 75. In report 8, "GAS" is matched
// with the payee "Gas station", not with the code, so the ATM record's 15.00 under GAS is left
// out.
TEST_F(ListsTest, CodeListsTheSplitsOfEachMarkedCodeWithSubtotalsAndGroups) {
  struct Case {
    const char* what;
    Listing listing;
    bool combined;
    std::vector<std::string> payees;
    std::vector<int> marks;
    std::vector<std::string> rows;
  } cases[] = {
      {"every code; a split is listed under each marked code of its name",
       Listing::kCodes,
       false,
       {},
       {1, 2, 3, 4},
       {"01-10 FOOD   " + n(30) + " x", "01-15 FOOD   " + n(-5), "end FOOD   2 " + n(25),
        "01-10 GAS    " + n(10) + " x", "02-05 GAS    " + n(8), "02-20 GAS    " + n(15),
        "end GAS    3 " + n(33), "expense 5 " + n(58), "02-01 SALARY " + n(100) + " (income)",
        "end SALARY 1 " + n(100), "01-10 FOOD   " + n(-30) + " x (income)",
        "01-15 FOOD   " + n(5) + " (income)", "end FOOD   2 " + n(-25),
        "income 3 " + n(75) + " last"}},
      {"the second account's splits after the current one's",
       Listing::kCodes,
       true,
       {},
       {1},
       {"01-10 FOOD   " + n(30) + " x", "01-15 FOOD   " + n(-5), "01-12 FOOD   " + n(10) + " *",
        "end FOOD   3 " + n(35), "expense 3 " + n(35) + " last"}},
      {"report 8: the payees asked",
       Listing::kPayeesAndCodes,
       true,
       {"grocer r", "GAS"},
       {1, 2},
       {"01-15 FOOD   " + n(-5), "end FOOD   1 " + n(-5), "02-05 GAS    " + n(8),
        "end GAS    1 " + n(8), "expense 2 " + n(3) + " last"}},
      {"report 8 with ALL: every payee",
       Listing::kPayeesAndCodes,
       false,
       {"ALL"},
       {3},
       {"02-01 SALARY " + n(100) + " (income)", "end SALARY 1 " + n(100),
        "income 1 " + n(100) + " last"}},
      {"nothing marked: the last group's end alone",
       Listing::kCodes,
       false,
       {},
       {},
       {"expense 0 " + n(0) + " last"}},
  };
  for (const Case& c : cases) {
    // Marks and payees are emptied for each case, because both mark and add only add to what is
    // there; the codes themselves stay.
    codes.mark = {};
    for (const int m : c.marks) mark({m});
    payees = {};
    for (const std::string& p : c.payees) payees.add(p);
    combine(c.combined ? "SAVINGS" : "");
    CodeListLines lines;
    reports::code_list_rows(run(), c.listing, lines);
    EXPECT_EQ(lines.rows, c.rows) << c.what;
  }
}

// The second account is loaded before the current account is read: its damaged index (63) is
// found first, before the current account's transaction file that is no file (75).
TEST_F(ListsTest, TheSecondAccountIsLoadedBeforeTheCurrentOneIsRead) {
  // Both accounts are damaged at once, so the error number tells which one was reached first.
  std::filesystem::resize_file(data_dir + "/SAVINGS.SOR", 0);
  std::filesystem::remove(data_dir + "/CHECKING.DTA");
  std::filesystem::create_directory(data_dir + "/CHECKING.DTA");
  mark_all();
  CodeListLines lines;
  // run() is called inside the lambda, so each use takes the second account named just before it.
  const auto listed = [&] { reports::code_list_rows(run(), Listing::kCodes, lines); };
  combine("SAVINGS");
  EXPECT_EQ(testing_support::dos_error_of(listed), 63);
  // Without the second account its index is not read, and the current account's own error comes
  // through. This shows that the damage to both was real.
  combine("");
  EXPECT_EQ(testing_support::dos_error_of(listed), 75);
}

class PayeeLines : public reports::PayeeRows {
 public:
  // Writes the date, the amount and the numbers, from 1, of the slots in use. Splits of 2.00, .00
  // and 3.00 end in "1 3": an empty slot keeps its place, so the third is not renumbered.
  bool block(const reports::PayeeBlock& b) override {
    std::string row = std::string(b.date.substr(0, 5)) + " " + std::to_string(b.amount);
    for (int k = 0; k < b.split_slots; ++k) {
      if (b.splits[static_cast<std::size_t>(k)].used) row += " " + std::to_string(k + 1);
    }
    rows.push_back(row);
    return true;
  }
  void total(double grand_total) override {
    rows.push_back("total " + std::to_string(grand_total));
  }
  std::vector<std::string> rows;
};

// CHECKS takes kind C, DEPOSIT both D and E, ATM only A and ATM DEPOSITS only E. Other texts match
// the beginning of the payee in either case, so GROC finds "Grocer" and "grocer". No payees at all
// works like ALL. The VOID check of .00 is in none of the expected lists.
TEST_F(ListsTest, PayeeListTakesTheKindsOfTheKeywordsAndThePayeesBeginnings) {
  reports_fixture::Account a;
  a.txns = {
      check("01-02-91", "10.00", {{"FOOD", "10.00"}}, "Grocer"),
      deposit("01-03-91", "20.00", {{"SALARY", "20.00"}}, "Employer"),
      {'A', "", "01-04-91", "ATM", "30.00", "", {{"GAS", "30.00"}}},
      {'E', "", "01-05-91", "Cash in", "40.00", "", {{"SALARY", "40.00"}}},
      check("01-06-91", ".00", {}, "VOID"),
      check("01-07-91", "5.00", {{"FOOD", "2.00"}, {"GAS", ".00"}, {"RENT", "3.00"}}, "grocer"),
  };
  // Replaces the current account that SetUp wrote; the range and the codes stay. RENT is not in
  // the code table, yet its split is still shown, since this report does not go by marked codes.
  make_current(a);
  struct Case {
    std::vector<std::string> payees;
    std::vector<std::string> dates;  // of the blocks listed
  } cases[] = {
      {{"ALL"}, {"01-02", "01-03", "01-04", "01-05", "01-07"}},
      {{"CHECKS"}, {"01-02", "01-07"}},
      {{"DEPOSIT"}, {"01-03", "01-05"}},
      {{"ATM"}, {"01-04"}},
      {{"ATM DEPOSITS"}, {"01-05"}},
      {{"GROC"}, {"01-02", "01-07"}},
      {{"emp", "ATM"}, {"01-03", "01-04"}},  // the last keyword, and the texts
      {{}, {"01-02", "01-03", "01-04", "01-05", "01-07"}},
      {{"NOBODY"}, {}},
  };
  for (const Case& c : cases) {
    payees = {};
    for (const std::string& p : c.payees) payees.add(p);
    PayeeLines lines;
    reports::payee_rows(run(), lines);
    std::vector<std::string> dates;
    // Leaves out the final row, which is the grand total and not a block. Writing i + 1 < size
    // also holds for an empty list, where size() - 1 would wrap around.
    for (std::size_t i = 0; i + 1 < lines.rows.size(); ++i)
      dates.push_back(lines.rows[i].substr(0, 5));
    EXPECT_EQ(dates, c.dates) << (c.payees.empty() ? "none" : c.payees[0]);
  }
  // The splits that hold an amount, the grand total of the blocks' amounts.
  payees = {};
  payees.add("GROCER");
  PayeeLines lines;
  reports::payee_rows(run(), lines);
  // Slot 2 of the second check holds .00 and is not named; the total is 10 + 5 = 15.
  EXPECT_EQ(lines.rows, (std::vector<std::string>{"01-02 " + n(10) + " 1", "01-07 " + n(5) + " 1 3",
                                                  "total " + n(15)}));
}

}  // namespace
