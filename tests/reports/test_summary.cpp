// Reports 1, 2 and 3 as values: the sign rules of the splits, the first code of a name, the
// averages, the months of the span and their folding, the groups of report 2, a combined
// second account and when each account is read.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "reports/summary.h"
#include "tests/reports/reports_fixture.h"
#include "tests/support/dos_error.h"

namespace {

using reports_fixture::check;
using reports_fixture::deposit;
using reports_fixture::Txn;

// FOOD, GAS, RENT are expense codes, SALARY an income code, ODD neither; the second FOOD (an
// income code) is named as the first.
class SummaryTest : public reports_fixture::ReportsTest {
 protected:
  void SetUp() override {
    ReportsTest::SetUp();
    reports_fixture::Account a;
    a.txns = {
        check("01-10-91", "40.00", {{"FOOD", "30.00"}, {"GAS", "10.00"}}),
        deposit("01-15-91", "5.00", {{"FOOD", "5.00"}}),        // money in: an expense less
        deposit("02-01-91", "100.00", {{"SALARY", "100.00"}}),  // money in: income
        check("02-10-91", "20.00", {{"SALARY", "20.00"}}),      // money out: income less
        {'A', "", "02-20-91", "ATM", "15.00", "", {{"GAS", "15.00"}}},
        {'E', "", "03-01-91", "ATM deposit", "2.00", "", {{"SALARY", "2.00"}}},
        check("02-11-91", "7.00", {{"ODD", "7.00"}}),     // neither type: as an income code
        check("03-05-91", "3.00", {{"NOSUCH", "3.00"}}),  // no such code: nothing
        check("12-15-90", "99.00", {{"FOOD", "99.00"}}),  // before 1991
        check("01-20-90", "1.00", {{"FOOD", "1.00"}}),    // January a year before
    };
    make_current(a);
    set_codes({{"FOOD", 1}, {"GAS", 1}, {"RENT", 1}, {"SALARY", 2}, {"ODD", 7}, {"FOOD", 2}});
    set_range("01-01-91", "03-31-91");
  }
};

struct Shown {
  std::string name;  // without its padding
  bool expense, income;
  double shown;
  bool operator==(const Shown&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Shown& s) {
  return out << s.name << (s.expense ? " E " : s.income ? " I " : " - ") << s.shown;
}

std::vector<Shown> shown_codes(const reports::CodeTotals& totals) {
  std::vector<Shown> codes;
  for (const reports::CodeTotal& c : totals.codes) {
    codes.push_back({c.name.substr(0, c.name.find(' ')), c.expense, c.income, c.shown});
  }
  return codes;
}

TEST_F(SummaryTest, CodeTotalsAddEachSplitToTheFirstMarkedCodeOfItsName) {
  struct Case {
    const char* what;
    std::vector<int> marks;
    bool averages;
    std::vector<Shown> codes;
    double expense, income;  // the totals shown
  } cases[] = {
      {"every code",
       {1, 2, 3, 4, 5, 6},
       false,
       {{"FOOD", true, false, 25},
        {"GAS", true, false, 25},
        {"RENT", true, false, 0},
        {"SALARY", false, true, 82},
        {"ODD", false, false, -7},
        {"FOOD", false, true, 0}},
       50,
       82},
      {"averages over the three months",
       {1, 4},
       true,
       {{"FOOD", true, false, 25.0 / 3}, {"SALARY", false, true, 82.0 / 3}},
       25.0 / 3,
       82.0 / 3},
      {"a code named as an unmarked one gets nothing",
       {6},
       false,
       {{"FOOD", false, true, 0}},
       0,
       0},
      {"nothing marked", {}, false, {}, 0, 0},
  };
  for (const Case& c : cases) {
    codes.mark = {};
    for (const int m : c.marks) mark({m});
    const reports::CodeTotals totals = reports::code_totals(run(), c.averages);
    EXPECT_EQ(shown_codes(totals), c.codes) << c.what;
    EXPECT_DOUBLE_EQ(totals.shown_expense, c.expense) << c.what;
    EXPECT_DOUBLE_EQ(totals.shown_income, c.income) << c.what;
    EXPECT_EQ(totals.months_in_range, 3) << c.what;
  }
}

// The span's months from the months alone; a record in the range whose month the span does not
// show counts in the code's total only.
TEST_F(SummaryTest, MonthlySummaryShowsTheMonthsOfTheSpanAndFoldsLongRanges) {
  struct Case {
    const char* low;
    const char* high;
    int span_low, columns;
    std::vector<std::pair<int, double>> food, salary;  // month (0: the total) and amount
  } cases[] = {
      {"01-01-91", "03-31-91", 1, 3, {{0, 25}, {1, 25}, {2, 0}}, {{0, 82}, {2, 80}, {3, 2}}},
      {"11-01-90", "02-28-91", 11, 4, {{0, 124}, {12, 99}, {1, 25}}, {{0, 80}, {2, 80}}},
      {"12-01-89", "03-31-91", 12, 4, {{0, 125}, {12, 99}, {1, 26}}, {{0, 82}, {3, 2}}},
      {"06-01-91", "06-30-91", 6, 1, {{0, 0}, {6, 0}}, {{0, 0}}},
      {"12-01-90", "03-31-91", 12, 4, {{0, 124}}, {{0, 82}}},
      {"01-01-90", "03-31-91", 1, 3, {{0, 125}, {1, 26}, {12, 99}}, {{0, 82}}},
  };
  mark_all();
  for (const Case& c : cases) {
    set_range(c.low, c.high);
    const reports::MonthlySummary summary = reports::monthly_summary(run());
    const std::string what = std::string(c.low) + " to " + c.high;
    EXPECT_EQ(summary.span.low, c.span_low) << what;
    EXPECT_EQ(summary.span.month_columns, c.columns) << what;
    ASSERT_EQ(summary.groups.size(), 2u) << what;
    const reports::MonthlyCode& food = summary.groups[0].codes[0];
    const reports::MonthlyCode& salary = summary.groups[1].codes[0];
    for (const auto& [m, amount] : c.food) EXPECT_DOUBLE_EQ(food.amounts[m], amount) << what << m;
    for (const auto& [m, amount] : c.salary) {
      EXPECT_DOUBLE_EQ(salary.amounts[m], amount) << what << m;
    }
    // A group's grand totals add its codes' totals, and its codes' amounts in the span's months.
    for (const reports::MonthlyGroup& g : summary.groups) {
      for (int m = 0; m <= 12; ++m) {
        double sum = 0;
        for (const reports::MonthlyCode& code : g.codes) sum += code.amounts[m];
        const bool counted = m == 0 || summary.span.holds(m);
        EXPECT_DOUBLE_EQ(g.totals[m], counted ? sum : 0) << what << " month " << m;
      }
    }
  }
}

TEST_F(SummaryTest, MonthlyGroupsAreTheExpenseCodesThenTheRest) {
  mark_all();
  const reports::MonthlySummary summary = reports::monthly_summary(run());
  std::vector<std::vector<std::string>> groups;
  for (const reports::MonthlyGroup& g : summary.groups) {
    std::vector<std::string>& names = groups.emplace_back(1, g.income ? "income" : "expense");
    for (const reports::MonthlyCode& code : g.codes) names.push_back(code.name);
    EXPECT_TRUE(g.totals_shown);
  }
  EXPECT_EQ(groups, (std::vector<std::vector<std::string>>{
                        {"expense", "FOOD      ", "GAS       ", "RENT      "},
                        {"income", "SALARY    ", "ODD       ", "FOOD      "}}));
}

TEST(MonthSpan, LinesOfACodeAndTheMonthsFromTheLowOne) {
  const int lines[] = {3, 3, 3, 4, 4, 4, 5, 5, 5, 6, 6, 6};
  for (int columns = 1; columns <= 12; ++columns) {
    EXPECT_EQ((reports::MonthSpan{1, columns}.block_lines()), lines[columns - 1]) << columns;
  }
  const reports::MonthSpan november{11, 4};
  EXPECT_EQ(november.month(0), 11);
  EXPECT_EQ(november.month(2), 1);
  EXPECT_EQ(november.month(3), 2);
  EXPECT_TRUE(november.holds(12));
  EXPECT_TRUE(november.holds(2));
  EXPECT_FALSE(november.holds(3));
  EXPECT_FALSE(november.holds(10));
}

// What the report program's reading window is told: each account before its records, the
// second account loaded by then.
class Progress : public reports::ReadProgress {
 public:
  void account_started() override { events.push_back("account"); }
  void record_read(int i) override { events.push_back(std::to_string(i)); }
  std::vector<std::string> events;
};

TEST_F(SummaryTest, ASecondAccountAddsIntoTheSameRowsAfterTheCurrentOne) {
  reports_fixture::Account savings{.name = "SAVINGS", .layout = 1, .description = "Rainy day"};
  savings.txns = {check("02-01-91", "12.50", {{"GAS", "2.50"}, {"FOOD", "10.00"}}),
                  deposit("03-02-91", "1.25", {{"SALARY", "1.25"}})};
  write_account(savings);
  combine("SAVINGS");
  mark({1, 4});
  Progress progress;
  const reports::CodeTotals totals = reports::code_totals(run(), false, &progress);
  EXPECT_EQ(shown_codes(totals),
            (std::vector<Shown>{{"FOOD", true, false, 35}, {"SALARY", false, true, 83.25}}));
  std::vector<std::string> expected = {"account"};
  for (int i = 1; i <= 10; ++i) expected.push_back(std::to_string(i));
  expected.insert(expected.end(), {"account", "1", "2"});
  EXPECT_EQ(progress.events, expected);
}

// The second account is loaded when its reading begins: its damage is found after the
// current account was read.
TEST_F(SummaryTest, ADamagedSecondAccountIsFoundAfterTheCurrentAccountsRecords) {
  write_account({.name = "BAD", .txns = {check("01-02-91", "1.00"), check("01-03-91", "1.00")}});
  combine("BAD");
  std::filesystem::resize_file(data_dir + "/BAD.SOR", 2);  // one entry for two records
  mark_all();
  Progress progress;
  EXPECT_EQ(testing_support::dos_error_of([&] { reports::code_totals(run(), false, &progress); }),
            63);
  EXPECT_EQ(progress.events.size(), 11u);  // the current account's window and its 10 records
}

}  // namespace
