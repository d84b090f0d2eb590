// The budget code summaries on the household account: the split sign rules, reports 1 and 3
// with their totals, report 2's month blocks, groups and grand totals, the folding of long
// ranges, a combined second account, and leaving before any output.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include "report/program_run.h"
#include "report/report_output.h"
#include "report/reports.h"
#include "tests/report/budget_fixture.h"
#include "tests/support/headless_session.h"
#include "tests/support/time_limit.h"

namespace {

using budget_fixture::lines_of;
using budget_fixture::mark;
using budget_fixture::set_range;

std::string blanks(std::size_t n) { return std::string(n, ' '); }
std::string right(const std::string& text, std::size_t width) {
  return blanks(width - text.size()) + text;
}
std::string padded(std::string name) {
  name.resize(10, ' ');
  return name;
}

// A line of reports 1 and 3; an empty amount leaves its column blank.
std::string code_line(const std::string& name, const std::string& expense,
                      const std::string& income) {
  return blanks(19) + padded(name) + "    " + right(expense, 12) + "   " + right(income, 12);
}
std::string total_line(const std::string& expense, const std::string& income) {
  return blanks(25) + "Total: " + right(expense, 13) + "  " + right(income, 13);
}
const std::string kRule = blanks(32) + "-------------  -------------";

// Report 2's line of a code or its group.
std::string code_total(const std::string& name, const std::string& amount,
                       const std::string& symbol = "$") {
  return "   " + padded(name) + "     " + symbol + right(amount, 13);
}

// Report 2's piece of one month: label, symbol, two blanks, the amount in 13.
std::string piece(const char* month, const std::string& amount, const std::string& symbol = "$") {
  return std::string("   ") + month + " " + symbol + "  " + right(amount, 13);
}

// The body of a report: the lines after the first page header (8 lines).
std::vector<std::string> body(const std::string& bytes) {
  std::vector<std::string> lines = lines_of(bytes);
  EXPECT_GE(lines.size(), 8u);
  return {lines.begin() + std::min<std::size_t>(8, lines.size()), lines.end()};
}

class BudgetSummaryTest : public budget_fixture::BudgetTest {};

TEST_F(BudgetSummaryTest, ReportOneAddsSplitsBySignAndType) {
  set_range("01-15-91", "03-02-91");
  mark({1, 2, 4, 5});  // RENT not marked
  const std::string report = run_report(1, "SUM.TXT");
  const std::vector<std::string> lines = lines_of(report);
  ASSERT_GE(lines.size(), 8u);
  EXPECT_EQ(lines[1], blanks(28) + "Budget Code Summary");
  EXPECT_NE(lines[2].find("01-15-91 to 03-02-91"), std::string::npos);
  EXPECT_EQ(lines[3].substr(lines[3].find_first_not_of(' ')), "Household checking");
  EXPECT_EQ(lines[5], blanks(19) + "                Expense         Income");
  EXPECT_EQ(lines[6], blanks(19) + "Budget Code      Amount         Amount");
  EXPECT_EQ(lines[7], blanks(19) + "-----------   ------------   ------------");
  // FOOD: the check's 30.00 split, less the 5.00 deposit, plus 65.00; the December check is
  // outside the range. GAS: the check's 10.00 and an ATM withdrawal. SALARY: the deposit and
  // the ATM deposit, less a check booked to it. The unknown code and RENT add nothing.
  EXPECT_EQ(body(report), (std::vector<std::string>{
                              code_line("FOOD", "90.00", ""),
                              code_line("GAS", "25.00", ""),
                              code_line("BONUS", "", ".00"),
                              code_line("SALARY", "", "82.00"),
                              kRule,
                              total_line("115.00", "82.00"),
                          }));
}

TEST_F(BudgetSummaryTest, ReportThreeDividesByTheMonthsOfTheRange) {
  set_range("01-15-91", "03-02-91");  // three months
  mark({1, 2, 5});
  const std::string report = run_report(3, "AVG.TXT");
  const std::string title = lines_of(report)[1];
  EXPECT_EQ(title.substr(title.find_first_not_of(' ')), "Monthly Budget Code Averages");
  EXPECT_EQ(body(report), (std::vector<std::string>{
                              code_line("FOOD", "30.00", ""),
                              code_line("GAS", "8.33", ""),
                              code_line("SALARY", "", "27.33"),
                              kRule,
                              total_line("38.33", "27.33"),
                          }));
}

TEST_F(BudgetSummaryTest, ReportTwoPrintsGroupsWithGrandTotalsAndIncomeOnANewPage) {
  set_range("01-15-91", "03-02-91");
  mark({1, 2, 4, 5});
  const std::vector<std::string> lines = lines_of(run_report(2, "MON.TXT"));
  ASSERT_GE(lines.size(), 66u + 8u + 8u);
  EXPECT_EQ(lines[5], blanks(3) + blanks(17) + "Expense");
  EXPECT_EQ(lines[6], blanks(3) + "Budget Code      Amounts");
  EXPECT_EQ(lines[7], blanks(3) + std::string(69, '-'));
  const std::vector<std::string> expense_page(lines.begin() + 8, lines.begin() + 20);
  EXPECT_EQ(expense_page,
            (std::vector<std::string>{
                code_total("FOOD", "90.00"),
                "   " + piece("Jan", "30.00") + piece("Feb", "60.00") + piece("Mar", ".00"),
                "",
                code_total("GAS", "25.00"),
                "   " + piece("Jan", "10.00") + piece("Feb", "15.00") + piece("Mar", ".00"),
                "",
                "   " + std::string(69, '='),
                "   Expense Grand totals:  $       115.00",
                "   " + piece("Jan", "40.00") + piece("Feb", "75.00") + piece("Mar", ".00"),
                "",
                "",  // blank lines fill the first page to its 66 lines
                "",
            }));
  // The income group begins the second page.
  EXPECT_NE(lines[66].find("Page: 2"), std::string::npos);
  EXPECT_EQ(lines[66 + 5], blanks(3) + blanks(17) + "Income");
  const std::vector<std::string> income_page(lines.begin() + 66 + 8, lines.end());
  EXPECT_EQ(income_page,
            (std::vector<std::string>{
                code_total("BONUS", ".00"),
                "   " + piece("Jan", ".00") + piece("Feb", ".00") + piece("Mar", ".00"),
                "",
                code_total("SALARY", "82.00"),
                "   " + piece("Jan", ".00") + piece("Feb", "100.00") + piece("Mar", "-18.00"),
                "",
                "   " + std::string(69, '='),
                "   Income Grand totals:  $        82.00",
                "   " + piece("Jan", ".00") + piece("Feb", "100.00") + piece("Mar", "-18.00"),
                "",
            }));
}

TEST_F(BudgetSummaryTest, ReportTwoSetsFourMonthsInNewspaperColumns) {
  set_range("11-01-90", "02-28-91");
  const std::string pound = "\x9C";
  fixture::block().pages.currency_symbol = pound;
  mark({1, 5});  // one expense code, one income code: neither group has grand totals
  const std::vector<std::string> lines = lines_of(run_report(2, "NEWS.TXT"));
  ASSERT_GE(lines.size(), 66u + 8u + 4u);
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 8, lines.begin() + 15),
            (std::vector<std::string>{
                code_total("FOOD", "189.00", pound),
                "   " + piece("Nov", ".00", pound) + piece("Jan", "30.00", pound),
                "   " + piece("Dec", "99.00", pound) + piece("Feb", "60.00", pound),
                "",
                "",  // the expense group's three blank lines in place of grand totals
                "",
                "",
            }));
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 66 + 8, lines.end()),
            (std::vector<std::string>{
                code_total("SALARY", "100.00", pound),
                "   " + piece("Nov", ".00", pound) + piece("Jan", ".00", pound),
                "   " + piece("Dec", ".00", pound) + piece("Feb", "100.00", pound),
                "",
            }));
}

TEST_F(BudgetSummaryTest, RangeOfMoreThanAYearFoldsJanuaries) {
  fixture::Account a = budget_fixture::household();
  a.txns.push_back({'C', "1", "01-03-90", "Old", "4.00", "", {{"FOOD", "4.00"}}});
  make_current(a);
  set_range("01-01-90", "02-28-91");  // fourteen months on two columns
  mark({1});
  const std::vector<std::string> lines = body(run_report(2, "FOLD.TXT"));
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[0], code_total("FOOD", "193.00"));  // December 1990 counts in the total
  EXPECT_EQ(lines[1], "   " + piece("Jan", "34.00") + piece("Feb", "60.00"));
}

TEST_F(BudgetSummaryTest, MonthBlocksStayOnOnePage) {
  // After the header (8 lines) and FOOD's six lines, GAS's six would cross line 18.
  fixture::block().pages.lines_per_page = 18;
  set_range("01-01-91", "12-31-91");
  mark({1, 2});
  const std::vector<std::string> lines = lines_of(run_report(2, "BRK.TXT"));
  ASSERT_GE(lines.size(), 66u + 9u);
  EXPECT_EQ(lines[8], code_total("FOOD", "90.00"));
  EXPECT_EQ(lines[9], "   " + piece("Jan", "30.00") + piece("May", ".00") + piece("Sep", ".00"));
  EXPECT_EQ(lines[12], "   " + piece("Apr", ".00") + piece("Aug", ".00") + piece("Dec", ".00"));
  EXPECT_EQ(lines[13], "");
  EXPECT_EQ(lines[14], "");
  EXPECT_EQ(lines[66 + 8], code_total("GAS", "25.00"));
}

TEST_F(BudgetSummaryTest, LastCodeOfAFullTableKeepsItsAmountsBesideTheGroupTotals) {
  std::vector<std::pair<std::string, int>> codes = {{"FOOD", 1}};
  for (int i = 2; i <= 200; ++i) codes.push_back({"X" + std::to_string(i), 1});
  codes.push_back({"SALARY", 2});
  set_codes(codes);
  set_range("01-15-91", "03-02-91");
  mark({1, 201});
  const std::vector<std::string> lines = lines_of(run_report(2, "FULL.TXT"));
  ASSERT_GE(lines.size(), 66u + 10u);
  EXPECT_EQ(lines[66 + 8], code_total("SALARY", "82.00"));
  EXPECT_EQ(lines[66 + 9],
            "   " + piece("Jan", ".00") + piece("Feb", "100.00") + piece("Mar", "-18.00"));
}

TEST_F(BudgetSummaryTest, CombinedSecondAccountAddsIntoTheSameRows) {
  write_account(budget_fixture::savings());
  fixture::accounts().name_second("SAVINGS");
  set_range("01-15-91", "03-02-91");
  mark({1, 2, 4});
  const std::string report = run_report(1, "BOTH.TXT");
  const std::vector<std::string> lines = lines_of(report);
  EXPECT_EQ(lines[3].substr(lines[3].find_first_not_of(' ')), "Household checking & Rainy day");
  EXPECT_EQ(body(report), (std::vector<std::string>{
                              code_line("FOOD", "100.00", ""),
                              code_line("GAS", "27.50", ""),
                              code_line("BONUS", "", "1.25"),
                              kRule,
                              total_line("127.50", "1.25"),
                          }));
}

TEST_F(BudgetSummaryTest, DatesWhoseMonthIsNoMonthAddNothing) {
  fixture::Account a = budget_fixture::household();
  a.txns.push_back({'C', "1", "13-01-90", "Bad", "4.00", "", {{"FOOD", "4.00"}}});
  a.txns.push_back({'C', "2", "0 -01-91", "Bad", "4.00", "", {{"FOOD", "4.00"}}});
  a.txns.push_back({'C', "3", "02-01-91", "No number", "x", "", {{"FOOD", "x"}}});
  make_current(a);
  set_range("01-01-90", "12-31-91");
  mark({1});
  EXPECT_EQ(body(run_report(1, "BAD.TXT"))[0], code_line("FOOD", "189.00", ""));
}

TEST_F(BudgetSummaryTest, EscInTheListOrAtTheDestinationLeavesWithoutOutput) {
  set_range("01-15-91", "03-02-91");
  mark({1});
  for (const char* keys : {"{Esc}", "{F10}{Esc}"}) {
    testing_support::HeadlessSession session(keys);
    // A further key wait would end the script with an exception.
    fixture::run_report(1);
    EXPECT_FALSE(fixture::out().sink()) << keys;
  }
  EXPECT_TRUE(fixture::session().codes.marked(1));
}

// A full table with the codes booked to at its end, one split in two to no code at all.
TEST_F(BudgetSummaryTest, ThirtyThousandTransactionsReadInMilliseconds) {
  fixture::Account a;
  for (int i = 0; i < 32767; ++i) {
    a.txns.push_back({'C',
                      "",
                      "02-01-91",
                      "",
                      "3.00",
                      "",
                      {{"RENT", "1.00"}, {"GAS", "1.00"}, {i % 2 ? "SALARY" : "NOSUCH", "1.00"}}});
  }
  make_current(a);
  std::vector<std::pair<std::string, int>> codes;
  for (int i = 1; i <= 196; ++i) codes.push_back({"X" + std::to_string(i), 1});
  codes.insert(codes.end(), {{"FOOD", 1}, {"GAS", 1}, {"RENT", 1}, {"BONUS", 2}, {"SALARY", 2}});
  set_codes(codes);
  set_range("01-01-91", "12-31-91");
  mark({198, 199, 201});
  const auto start = std::chrono::steady_clock::now();
  const std::vector<std::string> lines = body(run_report(1, "BIG.TXT"));
  const auto elapsed = std::chrono::steady_clock::now() - start;
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[0], code_line("GAS", "32767.00", ""));
  EXPECT_EQ(lines[2], code_line("SALARY", "", "-16383.00"));
  EXPECT_LT(elapsed, testing_support::time_limit(std::chrono::seconds(2)));
}

}  // namespace
