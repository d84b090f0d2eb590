// Report 9: the activity log printed entry by entry, byte for byte on disk; damaged and cut
// logs, a cancel, and a missing log reaching the general error handler.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "formats/handover.h"
#include "platform/program.h"
#include "platform/run_error.h"
#include "report/key_poll.h"
#include "report/menu.h"
#include "report/printer_output.h"
#include "report/report_output.h"
#include "report/reports.h"
#include "tests/report/account_fixture.h"
#include "tests/report/budget_fixture.h"
#include "tests/support/headless_session.h"

namespace {

using namespace std::string_literals;
using budget_fixture::lines_of;
using testing_support::HeadlessSession;
using testing_support::read_file;
using testing_support::screen_row;
using testing_support::screen_text;
using testing_support::write_file;

class ActivityReport : public fixture::ReportTest {
 protected:
  void SetUp() override {
    ReportTest::SetUp();
    make_current(fixture::Account{});
    fixture::block().account.activity_log_name = "D:\\ACTIVITY.LOG";
    fixture::session().log_open = true;
  }

  void write_log(const std::string& bytes) { write_file(host("ACTIVITY.LOG"), bytes); }

  // Runs report 9 to the disk file with "N" at End of Report; the file's lines.
  std::vector<std::string> run() {
    HeadlessSession session;
    rpt::set_pending_keys("Dlog.txt\rN");
    fixture::run_report(9);
    fixture::out().close_output_file();
    return lines_of(read_file(host("LOG.TXT")));
  }

  // The entry lines: the page header and the two closing blank lines left out.
  std::vector<std::string> entries() {
    const std::vector<std::string> lines = run();
    EXPECT_EQ(lines.size() >= 9 ? lines[lines.size() - 2] + lines.back() : "?", "");
    return {lines.begin() + 7, lines.end() - 2};
  }
};

// An entry as the main program writes it: the texts quoted and padded to their columns.
std::string entry(int type, const std::string& number, const std::string& date,
                  const std::string& payee, const std::string& amount, int action) {
  auto quoted = [](const std::string& text, std::size_t width) {
    return "\"" + text + std::string(width - text.size(), ' ') + "\"";
  };
  return std::to_string(type) + "," + quoted(number, 8) + "," + quoted(date, 8) + "," +
         quoted(payee, 32) + "," + "\"" + std::string(10 - amount.size(), ' ') + amount + "\"," +
         std::to_string(action) + "\r\n";
}

TEST_F(ActivityReport, EveryTypeAndActionWithItsColumns) {
  std::string log = entry(1, "1001", "03-15-91", "CITY WATER", "45.00", 2);
  for (int action = 0; action <= 8; ++action) {
    log += entry(action % 5 + 1, std::to_string(action), "03-16-91", "Payee", "1.00", action);
  }
  write_log(log);
  const std::string rest = "03-16-91 Payee" + std::string(27, ' ') + "       1.00";
  auto centred = [](const std::string& t) { return std::string((76 - t.size()) / 2, ' ') + t; };
  const std::vector<std::string> expected = {
      "06-15-91" + std::string(61, ' ') + "Page: 1", centred("Activity Log"), centred("  "),
      centred("Household checking: First Bank"), "",
      "Action    Type    Number   Dated    Payee or Source                  Amount",
      "--------- ------- -------- -------- -------------------------------- ----------",
      "Printed   Check   1001     03-15-91 CITY WATER" + std::string(22, ' ') + "      45.00",
      // Actions outside 1 to 7 and a type none of the four leave their columns blank.
      "          Check   0        " + rest, "Added     Deposit 1        " + rest,
      "Printed   ATM W   2        " + rest, "Voided    ATM Dep 3        " + rest,
      "Changed           4        " + rest, "Cleared   Check   5        " + rest,
      "Uncleared Deposit 6        " + rest, "Deleted   ATM W   7        " + rest,
      "          ATM Dep 8        " + rest, "", ""};
  EXPECT_EQ(run(), expected);
  EXPECT_EQ(expected[7].size(), 79u);
  EXPECT_FALSE(fixture::session().log_open);  // the main program opens its log again
}

TEST_F(ActivityReport, DamagedItemsArePrintedAsReadAndACutEntryEndsTheReport) {
  write_log(
      // Texts where the numbers belong.
      "ABC,\"1002\",\"03-16-91\",\"SHOP\",\"1.00\",X\r\n"
      // Binary bytes in a text, a number far out of range.
      "3,\"1003\",\"03-17-91\",\"\x01\x00\xFF\xB0 BIN\",\"2.00\",99999999999999999999\r\n"
      // A quote never closed takes the rest of its line; the items after it move on.
      "4,\"1004\",\"03-18-91\",\"NO END QUOTE,7\r\n"
      "1,\"1005\"\r\n"
      // The log ends inside an entry.
      "2,\"1006\",\"03-19"s);
  EXPECT_EQ(entries(),
            (std::vector<std::string>{
                std::string(18, ' ') + "1002 03-16-91 SHOP 1.00",
                std::string(10, ' ') + "ATM W   1003 03-17-91 \x01\x00\xFF\xB0 BIN 2.00"s,
                std::string(10, ' ') + "ATM Dep 1004 03-18-91 NO END QUOTE,7 1",
                std::string(10, ' ') + "Deposit 1006 03-19  ",
            }));
}

TEST_F(ActivityReport, EmptyAndBlankLogs) {
  for (const std::string log : {"", "\x1a", "\r\n"}) {
    write_log(log);
    std::filesystem::remove(host("LOG.TXT"));
    const std::vector<std::string> lines = entries();
    EXPECT_EQ(lines, log == "\r\n" ? std::vector<std::string>{std::string(21, ' ')}
                                   : std::vector<std::string>{})
        << log.size();
  }
}

TEST_F(ActivityReport, CancelStillReadsToTheEndAndFinishes) {
  std::string log;
  for (int i = 1; i <= 40; ++i) log += entry(1, std::to_string(i), "03-16-91", "Payee", "1", 1);
  write_log(log + "1,\"cut");
  HeadlessSession session;
  // The screen, then Esc at the pause after 23 lines (7 header lines and 16 entries).
  rpt::set_pending_keys("S\x1b ");
  fixture::run_report(9);
  EXPECT_TRUE(fixture::out().cancelled());
  EXPECT_EQ(screen_text(22, 0, 23), " Added     Check   16  ");  // the last line shown
  EXPECT_EQ(screen_text(24, 25, 13), "End of Report");
  EXPECT_TRUE(rpt::pending_keys().empty());
}

TEST_F(ActivityReport, MissingLogRaisesTheFileError) {
  HeadlessSession session;
  rpt::set_pending_keys("S");
  try {
    fixture::run_report(9);
    FAIL() << "no error";
  } catch (const plat::DosError& e) {
    EXPECT_EQ(e.number(), plat::err::kFileNotFound);
  }
  EXPECT_FALSE(fixture::session().log_open);
}

TEST_F(ActivityReport, MissingLogIsShownByTheGeneralErrorHandler) {
  const std::string handover = data_dir + "/HANDOVER";
  formats::write_handover(handover, fixture::block());
  // The keys run out while the message waits for one.
  HeadlessSession session("9S");
  EXPECT_THROW(rpt::report_main(handover), plat::ExitRequest);
  EXPECT_NE(screen_row(24).find(" 53 in "), std::string::npos) << screen_row(24);
  EXPECT_NE(screen_row(24).find("...press any key"), std::string::npos);
}

}  // namespace
