// Reports 4 and 5 on a small account, byte for byte on disk.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "formats/dates.h"
#include "report/date_question.h"
#include "report/key_poll.h"
#include "report/printer_output.h"
#include "report/program_run.h"
#include "report/report_output.h"
#include "report/reports.h"
#include "tests/report/account_fixture.h"
#include "tests/support/headless_session.h"
#include "tests/support/time_limit.h"

namespace {

using testing_support::HeadlessSession;
using testing_support::read_file;
using testing_support::screen_attr;
using testing_support::screen_text;

// Runs reports 4 and 5 on one small account and compares the disk file, or the screen after a
// cancel, with text built by hand. SetUp makes the account current and sets June 1991 as the
// range; a test may replace either before it queues its answers as pending keys and calls
// run_report. A disk report's output file is closed before it is read. The header and payee
// helpers must keep the reports' column widths.
class RegisterReports : public fixture::ReportTest {
 protected:
  void SetUp() override {
    ReportTest::SetUp();
    fixture::Account a;
    a.opening_balance = 100.00;
    // Types C and A lower the balance, D and E raise it; the last field is the cleared mark,
    // printed as x. Rent turns the opening 100.00 into a beginning balance of 70.00.
    a.txns = {
        {'C', "1001", "05-20-91", "Rent", "30.00", "", {}, true},  // before the range
        {'D', "", "06-05-91", "Salary", "50.00", "", {}, true},
        {'C', "1002", "06-10-91", "VOID", "0", "", {}, false},
        {'C', "1003", "06-12-91", "Grocer", "12.5", "", {}, false},
        {'A', "", "06-20-91", "Cash", "20.00", "", {}, true},
        {'E', "", "06-25-91", "Refund", "25", "", {}, false},
        {'D', "", "07-01-91", "Late", "100.00", "", {}, false},  // after the range
    };
    make_current(a);
    set_range("06-01-91", "06-30-91");
  }

  // The range is held as text and as keys made from it, so both are set together and cannot
  // disagree. The keys depend on the day and month order in the settings block.
  static void set_range(const std::string& low, const std::string& high) {
    rpt::DateRange& range = fixture::report_range();
    range.low_date = low;
    range.high_date = high;
    const bool day_first = fixture::block().dates.date_format_day_first;
    range.low_key = formats::date_key(low, day_first);
    range.high_key = formats::date_key(high, day_first);
  }

  // Disk destination and the End of Report key, as pending keys: the keyboard stays empty,
  // so that the cancel check during output finds nothing.
  static void answer_disk(const std::string& name, char end_key) {
    // The order is that of the questions: destination, file name with Enter, End of Report.
    rpt::set_pending_keys("D" + name + "\r" + end_key);
  }
};

std::string header(const std::string& title, const std::string& headings, const std::string& rule) {
  // Integer division here rounds a half blank up for a width of 75: 14 characters get 31 blanks,
  // the 31 of report 5's title get 22.
  const std::string centred(static_cast<std::size_t>((76 - title.size()) / 2), ' ');
  return "06-15-91" + std::string(61, ' ') + "Page: 1\r\n" + centred + title + "\r\n" +
         std::string(28, ' ') + "06-01-91 to 06-30-91\r\n" + std::string(29, ' ') +
         "Household checking\r\n\r\n" + "Date  Number   Pay to Order of                     " +
         headings + "\r\n" + rule + "\r\n";
}

std::string register_header() {
  return header("Check Register", "Amount       Balance    C",
                "----- -------- -------------------------------- ------------ ------------- -");
}

// A name must fit in 32 characters, or the unsigned subtraction wraps.
std::string payee(const std::string& name) { return name + std::string(32 - name.size(), ' '); }

// The balance runs from 70.00 through 120.00, 107.50 and 87.50 to 112.50. A star marks the
// deposits, amounts keep the decimals they were entered with, and VOID gets no line.
TEST_F(RegisterReports, RegisterWithBeginningBalanceAndRunningBalance) {
  HeadlessSession session;
  answer_disk("reg.txt", 'n');
  fixture::run_report(4);
  fixture::out().close_output_file();
  const std::string expected =
      register_header() + std::string(15, ' ') + "BEGINNING BALANCE" + std::string(25, ' ') +
      "        70.00\r\n" + "\r\n" + "06-05          " + payee("Salary") +
      "        50.00*       120.00 x\r\n" + "06-12 1003     " + payee("Grocer") +
      "         12.5        107.50  \r\n" + "06-20          " + payee("Cash") +
      "        20.00         87.50 x\r\n" + "06-25          " + payee("Refund") +
      "           25*       112.50  \r\n" + "\r\n\r\n";
  EXPECT_EQ(read_file(host("REG.TXT")), expected);
}

// The account has nothing in August, and then even the beginning balance line is left out.
TEST_F(RegisterReports, EmptyRangeGivesTheHeaderOnly) {
  HeadlessSession session;
  set_range("08-01-91", "08-31-91");
  answer_disk("reg.txt", 'n');
  fixture::run_report(4);
  fixture::out().close_output_file();
  EXPECT_EQ(read_file(host("REG.TXT")),
            register_header().replace(register_header().find("06-01-91 to 06-30-91"), 20,
                                      "08-01-91 to 08-31-91") +
                "\r\n\r\n");
}

// VOID, Grocer and Refund are the uncleared ones in June. The checks add up to 0 + 12.5, shown as
// 12.50 in the totals although the line itself keeps 12.5.
TEST_F(RegisterReports, UnclearedWithColumnsAndTotals) {
  HeadlessSession session;
  answer_disk("open.txt", 'n');
  fixture::run_report(5);
  fixture::out().close_output_file();
  const std::string expected =
      header("Transactions not marked Cleared", "Check        Deposit    C",
             "----- -------- -------------------------------- ------------  ------------ -") +
      "06-10 1002     " + payee("VOID") + "            0" + std::string(14, ' ') + "  \r\n" +
      "06-12 1003     " + payee("Grocer") + "         12.5" + std::string(14, ' ') + "  \r\n" +
      "06-25          " + payee("Refund") + std::string(15, ' ') + "          25  \r\n" +
      std::string(47, ' ') + "------------- -------------\r\n" + std::string(39, ' ') +
      "Totals:         12.50         25.00\r\n" + "\r\n\r\n";
  EXPECT_EQ(read_file(host("OPEN.TXT")), expected);
}

TEST_F(RegisterReports, CancelledUnclearedReportHasNoTotals) {
  fixture::Account a;
  for (int i = 1; i <= 20; ++i) a.txns.push_back({'C', std::to_string(i), "06-10-91", "Shop", "1"});
  make_current(a);
  HeadlessSession session;
  // The screen, then Esc at the pause after 23 lines (7 header lines and 16 body lines).
  rpt::set_pending_keys("S\x1b ");
  fixture::run_report(5);
  EXPECT_TRUE(fixture::out().cancelled());
  // A cancelled report must still switch keep-together off, or the page breaks of the next one
  // would be held back.
  EXPECT_FALSE(fixture::out().pager().keeps_together());
  EXPECT_EQ(screen_text(0, 34, 12), "Searching...");
  EXPECT_EQ(screen_attr(0, 34), fixture::block().colours.main_menu_highlite_color);
  EXPECT_EQ(screen_text(22, 0, 9), " 06-10 16");  // the last line shown
  EXPECT_EQ(screen_text(24, 25, 13), "End of Report");
}

TEST_F(RegisterReports, ExportsAreRefusedAndEscGivesUp) {
  for (int report : {4, 5}) {
    HeadlessSession session;
    rpt::set_pending_keys("Dsum.dif\r \x1b");  // refused, message key, then Esc
    fixture::run_report(report);
    EXPECT_FALSE(fixture::out().sink());
    fixture::out().close_output_file();
    EXPECT_EQ(read_file(host("SUM.DIF")), "");
    // Without the removal a file left by report 4 would bring up the overwrite question for report
    // 5.
    std::filesystem::remove(host("SUM.DIF"));
  }
}

TEST_F(RegisterReports, ThirtyThousandTransactionsTakeMilliseconds) {
  fixture::Account a;
  for (int i = 0; i < 30000; ++i) {
    a.txns.push_back({i % 3 ? 'C' : 'D', std::to_string(i), "06-10-91", "Payee", "12.34"});
  }
  make_current(a);
  HeadlessSession session;
  answer_disk("big.txt", ' ');
  const auto start = std::chrono::steady_clock::now();
  fixture::run_report(4);
  fixture::out().close_output_file();
  const auto elapsed = std::chrono::steady_clock::now() - start;
  EXPECT_LT(elapsed, testing_support::time_limit(
                         std::chrono::seconds(2)));  // generous: a loaded test machine
  // The beginning balance and the blank line after it make 30002 body lines; at 52 a page that is
  // 576 full pages and 50 lines on page 577.
  EXPECT_EQ(fixture::out().pager().page_number(), 30002 / 52 + 1);
}

}  // namespace
