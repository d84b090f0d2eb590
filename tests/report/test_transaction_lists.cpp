// Reports 6 and 8: splits listed by marked budget code over two accounts, byte for byte on
// disk, and the narrowed later passes compared with full passes on a larger account.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "report/key_poll.h"
#include "report/payee_question.h"
#include "report/printer_output.h"
#include "report/program_run.h"
#include "report/report_output.h"
#include "report/reports.h"
#include "tests/report/account_fixture.h"
#include "tests/report/budget_fixture.h"
#include "tests/support/headless_session.h"
#include "tests/support/time_limit.h"

namespace {

using budget_fixture::lines_of;
using budget_fixture::mark;
using budget_fixture::set_range;
using testing_support::HeadlessSession;
using testing_support::read_file;

const std::string kF10 = std::string("\0D", 2);

std::string payee(const std::string& name) { return name + std::string(32 - name.size(), ' '); }

// Lines of a one-page run without the page header and the closing blank lines.
std::vector<std::string> body_of(const std::vector<std::string>& lines) {
  const auto start = lines.begin() + (lines.front() == "\f" ? 8 : 7);
  return {start, lines.end() - 2};
}

class TransactionLists : public fixture::ReportTest {
 protected:
  void SetUp() override {
    ReportTest::SetUp();
    fixture::Account checking;
    checking.txns = {
        {'C',
         "101",
         "06-02-91",
         "Grocer",
         "40.00",
         "",
         {{"FOOD", "30.00"}, {"GAS", "10.00"}},
         true},
        {'D', "", "06-03-91", "Refund", "5.00", "", {{"FOOD", "5.00"}}},
        {'D', "", "06-05-91", "Employer", "100.00", "", {{"SALARY", "100.00"}}},
        {'C', "102", "06-06-91", "Payroll fix", "20.00", "", {{"SALARY", "20.00"}}},
        {'C', "103", "06-07-91", "VOID", "0", "", {}},
        {'C', "104", "06-08-91", "VOID", "0", "", {{"GAS", "0"}}},
        {'C', "105", "06-30-91", "Late", "7.00", "", {{"", ""}, {"FOOD", "7.00"}}},
        {'C', "106", "07-01-91", "Grocer", "99.00", "", {{"FOOD", "99.00"}}},
    };
    make_current(checking);
    fixture::Account savings;
    savings.name = "SAVINGS";
    savings.description = "Savings";
    savings.txns = {
        {'D', "", "06-04-91", "Interest", "3.00", "", {{"BONUS", "3.00"}}},
        {'C', "201", "06-09-91", "Market", "12.00", "", {{"FOOD", "12.00"}}},
        {'C', "202", "05-31-91", "Market", "50.00", "", {{"FOOD", "50.00"}}},
    };
    write_account(savings);
    // In the order the code list sorts them to.
    set_codes({{"FOOD", 1}, {"GAS", 1}, {"RENT", 1}, {"BONUS", 2}, {"SALARY", 2}});
    set_range("06-01-91", "06-30-91");
    fixture::block().pages.use_formfeed = true;  // a page break is one line
  }

  // Runs report 6 or 8 with the marks as set: F10 in the code list, the payee keys (report 8),
  // then the disk file and "N" at End of Report. The file's lines.
  std::vector<std::string> run(int report, const std::string& payee_keys = "") {
    std::filesystem::remove(host("LIST.TXT"));
    HeadlessSession session;
    rpt::set_pending_keys(kF10 + payee_keys + "Dlist.txt\rN");
    fixture::run_report(report);
    fixture::out().close_output_file();
    return lines_of(read_file(host("LIST.TXT")));
  }

  // A page's header; every page after the first begins with the form feed.
  static std::vector<std::string> header(const std::string& title, const std::string& accounts,
                                         int page) {
    auto centred = [](const std::string& t) { return std::string((76 - t.size()) / 2, ' ') + t; };
    std::vector<std::string> lines = {
        "06-15-91" + std::string(61, ' ') + "Page:" + std::to_string(page).insert(0, " "),
        centred(title),
        centred("06-01-91 to 06-30-91"),
        centred(accounts),
        "",
        "Date  Number   Payee                               Code       Amount    C",
        "----- -------- -------------------------------- ---------- ------------ -"};
    if (page > 1) lines.insert(lines.begin(), "\f");
    return lines;
  }

  static std::string line(const std::string& date, const std::string& number,
                          const std::string& name, const std::string& code,
                          const std::string& amount, const std::string& tail = " ") {
    return date + " " + number + std::string(8 - number.size(), ' ') + " " + payee(name) + " " +
           code + std::string(10 - code.size(), ' ') + std::string(13 - amount.size(), ' ') +
           amount + " " + tail;
  }

  static std::string subtotal(const std::string& amount) {
    return std::string(58, ' ') + std::string(13 - amount.size(), ' ') + amount;
  }
};

std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

const std::string kSubRule = std::string(58, ' ') + "-------------";
const std::string kGroupRule = std::string(58, ' ') + "=============";

TEST_F(TransactionLists, TwoAccountsWithSignsSubtotalsAndGroupTotals) {
  fixture::accounts().name_second("SAVINGS");
  mark({1, 2, 4, 5});
  const std::string title = "Transactions for selected Budget Codes";
  const std::string accounts = "Household checking & Savings";
  const std::vector<std::string> expected =
      header(title, accounts, 1) +
      std::vector<std::string>{
          // An expense code: checks positive, a deposit negative; the second account's lines
          // after the current account's, each marked " *".
          line("06-02", "101", "Grocer", "FOOD", "30.00", "x"),
          line("06-03", "", "Refund", "FOOD", "-5.00"),
          line("06-30", "105", "Late", "FOOD", "7.00"),
          line("06-09", "201", "Market", "FOOD", "12.00", "  *"), kSubRule, subtotal("44.00"), "",
          // A voided check listed through its split code.
          line("06-02", "101", "Grocer", "GAS", "10.00", "x"),
          line("06-08", "104", "VOID", "GAS", ".00"), kSubRule, subtotal("10.00"), "", kGroupRule,
          std::string(43, ' ') + "Expense Total:         54.00"} +
      header(title, accounts, 2) +
      std::vector<std::string>{// A code of one line: no subtotal, only the blank line.
                               line("06-04", "", "Interest", "BONUS", "3.00", "  *"), "",
                               // An income code: deposits positive, a check negative.
                               line("06-05", "", "Employer", "SALARY", "100.00"),
                               line("06-06", "102", "Payroll fix", "SALARY", "-20.00"), kSubRule,
                               subtotal("80.00"), "", kGroupRule,
                               std::string(43, ' ') + " Income Total:         83.00", "", ""};
  EXPECT_EQ(run(6), expected);
  EXPECT_FALSE(fixture::out().pager().keeps_together());
}

TEST_F(TransactionLists, CodesWithoutLinesPrintNothingAndOneLineGroupsNoTotal) {
  fixture::accounts().name_second("SAVINGS");
  mark({4});
  EXPECT_EQ(body_of(run(6)),
            (std::vector<std::string>{line("06-04", "", "Interest", "BONUS", "3.00", "  *"), ""}));

  fixture::accounts().forget_second();
  fixture::session().codes.mark = {};
  mark({2, 3, 4});  // GAS, RENT and BONUS: RENT and BONUS have no line in this account
  EXPECT_EQ(body_of(run(6)),
            (std::vector<std::string>{line("06-02", "101", "Grocer", "GAS", "10.00", "x"),
                                      line("06-08", "104", "VOID", "GAS", ".00"), kSubRule,
                                      subtotal("10.00"), "", kGroupRule,
                                      std::string(43, ' ') + "Expense Total:         10.00"}));
}

TEST_F(TransactionLists, LongLayoutAmountsTakeTenColumns) {
  fixture::Account a;
  a.layout = 1;
  a.txns = {{'C', "1", "06-02-91", "Dealer", "1234567.89", "", {{"FOOD", "1234567.89"}}},
            {'C',
             "2",
             "06-03-91",
             "Dealer",
             "8",
             "",
             {{"GAS", "2"}, {"GAS", "1"}, {"GAS", "1"}, {"GAS", "1"}, {"FOOD", "123456789"}}}};
  make_current(a);
  mark({1});
  const std::vector<std::string> lines = run(6);
  EXPECT_EQ(lines[7], line("06-02", "1", "Dealer", "FOOD", "1234567.89"));
  // The fifth split of the long layout counts, and the field's largest amount is shown.
  EXPECT_EQ(lines[8], line("06-03", "2", "Dealer", "FOOD", "9999999.99"));
}

TEST_F(TransactionLists, PayeesNarrowReportEightAndAllOrNoEntryListsEverySplit) {
  fixture::accounts().name_second("SAVINGS");
  mark({1, 4});
  const std::vector<std::string> full = run(6);
  const std::string title_6 = full[1];
  const std::string title_8 = header("Transactions for selected Payees and Budget Codes", "", 1)[1];
  auto same_as_report_6 = [&](const std::string& keys) {
    std::vector<std::string> lines = run(8, keys);
    EXPECT_EQ(lines[1], title_8);
    std::replace(lines.begin(), lines.end(), title_8, title_6);
    EXPECT_EQ(lines, full) << keys;
  };
  same_as_report_6("\r");
  same_as_report_6(kF10);
  same_as_report_6("ALL\rSMITH" + kF10);

  // Other keywords are plain texts here; payees compared without regard to case.
  const std::vector<std::string> body = body_of(run(8, "market\rgro\rDEPOSIT\r\r"));
  EXPECT_EQ(body,
            (std::vector<std::string>{line("06-02", "101", "Grocer", "FOOD", "30.00", "x"),
                                      line("06-09", "201", "Market", "FOOD", "12.00", "  *"),
                                      kSubRule, subtotal("42.00"), "", kGroupRule,
                                      std::string(43, ' ') + "Expense Total:         42.00"}));
}

TEST_F(TransactionLists, EscInTheCodeListPayeesOrDestinationWritesNothing) {
  mark({1});
  for (const auto& [report, keys] : std::vector<std::pair<int, std::string>>{
           {6, "\x1b"}, {8, kF10 + "\x1b"}, {6, kF10 + "\x1b"}, {8, kF10 + "A\r\r\x1b"}}) {
    HeadlessSession session;
    rpt::set_pending_keys(keys);
    fixture::run_report(report);
    EXPECT_EQ(fixture::out().pager().page_number(), 0) << keys;
    EXPECT_TRUE(rpt::pending_keys().empty()) << keys;
  }
}

TEST_F(TransactionLists, CancelStopsBeforeTheTotals) {
  fixture::Account a;
  for (int i = 1; i <= 30; ++i)
    a.txns.push_back({'C', std::to_string(i), "06-10-91", "Shop", "1", "", {{"FOOD", "1"}}});
  make_current(a);
  mark({1});
  HeadlessSession session;
  // The screen, then Esc at the pause after 23 lines (7 header lines and 16 body lines).
  rpt::set_pending_keys(kF10 + "S\x1b ");
  fixture::run_report(6);
  EXPECT_TRUE(fixture::out().cancelled());
  // The last line shown, then the closing form feed's rule: no subtotal, no group total.
  EXPECT_EQ(testing_support::screen_text(21, 0, 9), " 06-10 16");
  EXPECT_EQ(testing_support::screen_text(22, 0, 4), " ---");
  EXPECT_EQ(testing_support::screen_text(24, 25, 13), "End of Report");
}

// ---- The narrowed passes

// A generated account in date order: payees, kinds and up to three splits over six codes.
fixture::Account generated(const std::string& name, int count, unsigned seed) {
  static const char* const kPayees[] = {"Shop", "Cafe", "Rent Co", "Employer", "Garage"};
  static const char* const kCodes[] = {"FOOD", "GAS", "BONUS", "SALARY", "RENT", "FUN"};
  fixture::Account a;
  a.name = name;
  unsigned state = seed;
  auto next = [&state](unsigned n) {
    state = state * 1103515245u + 12345u;
    return (state >> 16) % n;
  };
  for (int i = 0; i < count; ++i) {
    const int day = i * 720 / count;  // two years, 1990 and 1991
    char date[16];
    std::snprintf(date, sizeof date, "%02d-%02d-%02d", day % 360 / 30 + 1, day % 30 + 1,
                  90 + day / 360);
    fixture::Txn t{"ACDE"[next(4)], std::to_string(i), date, kPayees[next(5)], "9.99", "", {}};
    const unsigned splits = next(4);
    for (unsigned k = 0; k < splits; ++k) {
      t.splits.push_back({kCodes[next(6)], std::to_string(next(10000)) + ".25"});
    }
    t.cleared = next(2) == 1;
    a.txns.push_back(t);
  }
  return a;
}

TEST_F(TransactionLists, NarrowedPassesListWhatFullPassesList) {
  make_current(generated("CHECKING", 3000, 7));
  write_account(generated("SAVINGS", 1200, 11));
  fixture::accounts().name_second("SAVINGS");
  set_codes({{"FOOD", 1}, {"FUN", 1}, {"GAS", 1}, {"RENT", 1}, {"BONUS", 2}, {"SALARY", 2}});
  set_range("03-01-91", "09-30-91");
  fixture::block().pages.page_length = 32001;  // one page: the lines of each code stand together
  fixture::block().pages.lines_per_page = 32000;

  for (const auto& [report, keys] : std::vector<std::pair<int, std::string>>{
           {6, ""}, {8, "CAFE\rrent\r" + kF10}, {8, "GARAGE" + kF10}}) {
    // A single marked code has only its first pass, which reads every record.
    std::vector<std::string> full_passes;
    for (int c = 1; c <= 4; ++c) {
      fixture::session().codes.mark = {};
      mark({c});
      std::vector<std::string> body = body_of(run(report, keys));
      if (body.size() > 2 && body[body.size() - 2] == kGroupRule) body.resize(body.size() - 2);
      full_passes = full_passes + body;
    }
    fixture::session().codes.mark = {};
    mark({1, 2, 3, 4});
    std::vector<std::string> narrowed = body_of(run(report, keys));
    ASSERT_GT(narrowed.size(), 100u);
    EXPECT_EQ(narrowed[narrowed.size() - 2], kGroupRule);
    narrowed.resize(narrowed.size() - 2);
    EXPECT_EQ(narrowed, full_passes) << report << keys;
  }
}

// The worst case: every record in the range and every code of a full table marked.
TEST_F(TransactionLists, ThirtyTwoThousandTransactionsTakeMilliseconds) {
  make_current(generated("CHECKING", 32767, 3));
  std::vector<std::pair<std::string, int>> codes;
  for (const char* name : {"FOOD", "GAS", "RENT", "FUN", "BONUS", "SALARY"}) {
    codes.push_back({name, codes.size() < 4 ? 1 : 2});
  }
  while (codes.size() < 201) codes.push_back({"X" + std::to_string(codes.size()), 2});
  set_codes(codes);
  set_range("01-01-90", "12-31-91");
  for (int c = 1; c <= 201; ++c) fixture::session().codes.mark[c] = formats::kCheckMark;
  const auto start = std::chrono::steady_clock::now();
  const std::vector<std::string> lines = run(6);
  const auto elapsed = std::chrono::steady_clock::now() - start;
  EXPECT_GT(lines.size(), 40000u);
  EXPECT_LT(elapsed, testing_support::time_limit(
                         std::chrono::seconds(5)));  // generous: a loaded test machine
}

}  // namespace
