// Report 7 and the payee question: keywords and payee texts choosing the transactions, the
// block of each transaction with its memo and splits, the grand total, byte for byte on disk.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "report/key_poll.h"
#include "report/keys.h"
#include "report/payee_question.h"
#include "report/report_output.h"
#include "report/reports.h"
#include "tests/report/account_fixture.h"
#include "tests/report/budget_fixture.h"
#include "tests/support/headless_session.h"

namespace {

using budget_fixture::lines_of;
using budget_fixture::set_range;
using testing_support::HeadlessSession;
using testing_support::read_file;
using testing_support::screen_attr;
using testing_support::screen_text;

// Runs report 7 on a small account with pending keys for its questions, writes it to a disk file
// and compares the lines, either whole or reduced to the payees listed. The helpers below build
// expected lines from the fixed column widths, so a changed layout must be changed here too. Other
// tests call the payee question and its matching directly. Keys are strings in which an extended
// key is a zero byte and a second byte; the explicit length 2 keeps that zero from ending the
// string.
const std::string kF10 = std::string("\0D", 2);

// Fills up with blanks on the right, so "1001" in 8 gets four. The text must not be longer than
// the width, because the unsigned difference would wrap round.
std::string padded(const std::string& text, std::size_t width) {
  return text + std::string(width - text.size(), ' ');
}

// A split's columns: the code, a blank and the amount text right-aligned in ten.
std::string split(const std::string& code, const std::string& amount) {
  // Gives 21 characters, 10 + 1 + 10; the amount text may have at most ten.
  return padded(code, 10) + " " + std::string(10 - amount.size(), ' ') + amount;
}

// Builds the first line of a transaction's block, always 74 characters: 5 for the date, 1, 8 for
// the number, 1, 32 for the payee, 4 blanks, 21 for the split, 1 and the cleared mark. The payee
// therefore starts at index 15, which listed() relies on.
std::string first_line(const std::string& date, const std::string& number, const std::string& payee,
                       const std::string& split_columns, const char* cleared = " ") {
  return date + " " + padded(number, 8) + " " + padded(payee, 32) + "    " + split_columns + " " +
         cleared;
}

// Holds the account that the keyword and block tests share, and the two ways of running the
// report: run() gives the lines of the file, and listed() picks the payees out of them.
class PayeeReport : public fixture::ReportTest {
 protected:
  void SetUp() override {
    ReportTest::SetUp();
    fixture::Account a;
    // The payees are chosen to overlap: several begin with Smith in different case, CHECKS
    // UNLIMITED begins with a keyword but is not a check, and VOID has no splits and must not be
    // listed even when everything is asked for.
    a.txns = {
        {'C',
         "1001",
         "06-02-91",
         "Smith Hardware",
         "25.00",
         "Nails and glue",
         {{"HOME", "20.00"}, {"TOOLS", "5.00"}},
         true},
        {'D', "", "06-03-91", "Employer", "500.00", "", {{"SALARY", "500.00"}}},
        {'A', "", "06-04-91", "ATM Main St", "40.00", "", {{"CASH", "40.00"}}},
        {'E', "", "06-05-91", "ATM Deposit", "60.00", "", {{"SALARY", "60.00"}}},
        {'C', "1002", "06-06-91", "VOID", "0", "", {}},
        {'D', "", "06-07-91", "CHECKS UNLIMITED", "10.00", "", {{"REFUND", "10.00"}}},
        {'C',
         "1003",
         "06-08-91",
         "SMITHSON LAW",
         "100.00",
         "",
         {{"LEGAL", "60.00"}, {"HOME", "30.00"}, {"TOOLS", "10.00"}}},
        {'C', "1005", "06-09-91", "Grocer", "45.5", "", {{"FOOD", "45.5"}}},
        {'D', "", "06-10-91", "Smithers", "15.00", "", {{"REFUND", "15.00"}}},
        {'C', "1004", "05-30-91", "Smith", "9.00", "", {{"HOME", "9.00"}}},  // before the range
    };
    make_current(a);
    set_range("06-01-91", "06-30-91");
  }

  // Runs report 7 with the payee keys, to the disk file, "N" at End of Report.
  std::vector<std::string> run(const std::string& payee_keys) {
    // An existing file would bring up the overwrite question, for which the keys below have no
    // answer.
    std::filesystem::remove(host("PAYEES.TXT"));
    HeadlessSession session;
    // After the payee keys, D chooses the disk file and the name follows with Enter.
    rpt::set_pending_keys(payee_keys + "Dpayees.txt\rN");
    fixture::run_report(7);
    // The file must be closed before it is read, so that everything printed is in it.
    fixture::out().close_output_file();
    return lines_of(read_file(host("PAYEES.TXT")));
  }

  // The payees of the blocks' first lines, in order.
  std::vector<std::string> listed(const std::string& payee_keys) {
    std::vector<std::string> payees;
    const std::vector<std::string> lines = run(payee_keys);
    // The page header takes seven lines, from the date line to the row of dashes.
    for (auto line = lines.begin() + 7; line != lines.end(); ++line) {  // after the header
      // Only a block's first line has 74 characters and a date with "-" at index 2; lines with
      // further splits, the rule and the total end at 72 or earlier.
      if (line->size() != 74 || (*line)[2] != '-') continue;
      const std::string payee = line->substr(15, 32);
      // Cuts the blanks that fill the payee column; an entirely blank payee gives an empty text.
      payees.push_back(payee.substr(0, payee.find_last_not_of(' ') + 1));
    }
    return payees;
  }
};

using Payees = std::vector<std::string>;

TEST_F(PayeeReport, BlocksWithMemoSplitsAndGrandTotal) {
  const std::string title = "Transactions for specific Payees";
  const std::string account = "Household checking: First Bank";
  // Centres in 76 columns: the 32-character title gets (76 - 32) / 2 = 22 blanks.
  auto centred = [](const std::string& t) { return std::string((76 - t.size()) / 2, ' ') + t; };
  const std::vector<std::string> expected = {
      "06-15-91" + std::string(61, ' ') + "Page: 1", centred(title),
      centred("06-01-91 to 06-30-91"), centred(account), "",
      "Date  Number   Payee and Memo                      Code       Amount     C",
      "----- -------- ----------------------------------- ---------- ---------- -",
      // The memo below the payee, the second split beside it.
      first_line("06-02", "1001", "Smith Hardware", split("HOME", "20.00"), "x"),
      std::string(18, ' ') + padded("Nails and glue", 32) + " " + split("TOOLS", "5.00"), "",
      // A blank memo: the second split on a line of its own, then the third.
      first_line("06-08", "1003", "SMITHSON LAW", split("LEGAL", "60.00")),
      std::string(50, ' ') + " " + split("HOME", "30.00"),
      std::string(51, ' ') + split("TOOLS", "10.00"), "",
      // No memo and no second split: the first line only.
      first_line("06-10", "", "Smithers", split("REFUND", "15.00")), "",
      std::string(59, ' ') + "-------------", std::string(51, ' ') + "Totals:        140.00", "",
      ""};
  // F10 takes the text still in the field and ends the question at once. The total is 25.00 +
  // 100.00 + 15.00 = 140.00, without the 9.00 of the Smith dated before the range.
  EXPECT_EQ(run("SMITH" + kF10), expected);
}

TEST_F(PayeeReport, KeywordsAndPayeeTextsChooseTheTransactions) {
  // All transactions in the range except VOID; the Smith of 05-30 is missing because of its date.
  const Payees everything = {"Smith Hardware",   "Employer",     "ATM Main St", "ATM Deposit",
                             "CHECKS UNLIMITED", "SMITHSON LAW", "Grocer",      "Smithers"};
  // The first Enter ends an entry and one on an empty field ends the question. ATMS acts as the
  // ATM keyword although no payee begins with it, and it does not include the ATM deposit. ALL
  // wins over a text typed after it, while another keyword and a text add up. No entry at all
  // means every payee.
  const struct {
    std::string keys;
    Payees payees;
  } cases[] = {
      // Checks by kind, and any payee that begins with the text itself.
      {"CHECKS\r\r", {"Smith Hardware", "CHECKS UNLIMITED", "SMITHSON LAW", "Grocer"}},
      {"DEPOSIT\r\r", {"Employer", "ATM Deposit", "CHECKS UNLIMITED", "Smithers"}},
      {"ATM DEPOSIT\r\r", {"ATM Deposit"}},
      {"ATMS" + kF10, {"ATM Main St"}},
      {"ALL\rSMITH\r\r", everything},
      {"SMITH\rCHECK\r\r",
       {"Smith Hardware", "CHECKS UNLIMITED", "SMITHSON LAW", "Grocer", "Smithers"}},
      {"smith\rgRoCeR" + kF10, {"Smith Hardware", "SMITHSON LAW", "Grocer", "Smithers"}},
      {"\r", everything},
      {kF10, everything},
      {"NOBODY\r\r", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(listed(c.keys), c.payees) << c.keys;
}

TEST_F(PayeeReport, LongLayoutShowsSplitsFourAndFive) {
  fixture::Account a;
  // This layout has room for five splits, where the other transactions here use at most three.
  a.layout = 1;
  // The third split, FEES, is zero and must leave no line, so four of the five splits are expected
  // below.
  a.txns = {
      {'C',
       "7",
       "06-02-91",
       "Dealer",
       "1000",
       "Car",
       {{"CAR", "600"}, {"TAX", "100"}, {"FEES", "0"}, {"INSURANCE", "200"}, {"PLATES", "100"}}}};
  make_current(a);
  const std::vector<std::string> lines = run(kF10);
  // Indexes 7 to 11 are the block and its blank line; the rule follows at 12 and the total at 13.
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 7, lines.begin() + 12),
            (std::vector<std::string>{
                first_line("06-02", "7", "Dealer", split("CAR", "600")),
                std::string(18, ' ') + padded("Car", 32) + " " + split("TAX", "100"),
                std::string(51, ' ') + split("INSURANCE", "200"),
                std::string(51, ' ') + split("PLATES", "100"), ""}));
  EXPECT_EQ(lines[13], std::string(51, ' ') + "Totals:       1000.00");
}

TEST_F(PayeeReport, QuestionShowsEntriesAndEndsAfterTheTwentieth) {
  HeadlessSession session;
  std::string keys;
  // One entry more than the question takes, to show that it ends by itself after the twentieth
  // without F10 or an empty entry.
  for (int i = 1; i <= 21; ++i) keys += "p" + std::to_string(i) + "\r";
  rpt::set_pending_keys(keys);
  const std::optional<rpt::Payees> payees = rpt::ask_payees(fixture::block());
  EXPECT_EQ(rpt::pending_keys(), "p21\r");  // never read
  ASSERT_TRUE(payees);
  ASSERT_EQ(payees->texts.size(), 20u);
  // Entries typed in small letters come back as capitals.
  EXPECT_EQ(payees->texts.back(), "P20");
  const std::string prompt = " Enter up to 20 Payees to report, then press <F10> to continue ";
  EXPECT_EQ(screen_text(24, 8, static_cast<int>(prompt.size())), prompt);
  EXPECT_EQ(screen_attr(24, 8), fixture::block().colours.main_menu_highlite_color);
  // Entry n stands on 0-based row n, so the twentieth is on row 20.
  EXPECT_EQ(screen_text(1, 24, 2), "P1");
  EXPECT_EQ(screen_text(20, 24, 3), "P20");
  EXPECT_EQ(screen_attr(20, 24), fixture::block().colours.main_menu_highlite_color);
}

TEST_F(PayeeReport, KeywordIsTheLastOneTyped) {
  // A keyword is counted among the texts as well. A plain text after it does not cancel it, as ATM
  // followed by SMITH shows, but a later keyword replaces it. "ALL " with a blank at its end is no
  // keyword and gives 0.
  const struct {
    std::string keys;
    int keyword, count;
  } cases[] = {
      {"ALL\rCHECKS\r\r", 2, 2},  {"ATM\rSMITH\r\r", 4, 2},
      {"ATM DEPOSITS\r\r", 5, 1}, {"deposits\r\r", 3, 1},
      {"ALL \r\r", 0, 1},         {"CHECK" + kF10, 2, 1},
      {"SMITH\r\x1b", 0, 1},      {"\r", 0, 0},
  };
  for (const auto& c : cases) {
    HeadlessSession session;
    rpt::set_pending_keys(c.keys);
    const std::optional<rpt::Payees> payees = rpt::ask_payees(fixture::block());
    // This must come before the check for an answer, since the numbers in that case's row are
    // never compared.
    if (c.keys.ends_with("\x1b")) {  // left with Esc: no answer
      EXPECT_FALSE(payees) << c.keys;
      continue;
    }
    ASSERT_TRUE(payees) << c.keys;
    EXPECT_EQ(payees->keyword, c.keyword) << c.keys;
    EXPECT_EQ(static_cast<int>(payees->texts.size()), c.count) << c.keys;
  }
}

TEST_F(PayeeReport, PayeeMatchesIgnoresCase) {
  // Texts are given in capitals, as the question returns them, and compared with the beginning of
  // the payee. "Smit" is too short for SMITH, and a leading blank already spoils the match.
  rpt::Payees payees{{"SMITH", "O'BRIEN"}, 0};
  EXPECT_TRUE(payees.matches("Smith Hardware                  "));
  EXPECT_TRUE(payees.matches("o'brien"));
  EXPECT_FALSE(payees.matches("Smit"));
  EXPECT_FALSE(payees.matches(" Smith"));
  // With no text and no keyword there is nothing to restrict the payees, so any payee matches.
  payees.texts.clear();
  EXPECT_TRUE(payees.matches("anybody"));
}

TEST_F(PayeeReport, EscInTheQuestionOrAtTheDestinationWritesNothing) {
  // The first Esc is typed inside the question; the second comes after the question was ended
  // properly, at the destination.
  for (const std::string keys : {"SMITH\x1b", "SMITH\r\r\x1b"}) {
    HeadlessSession session;
    rpt::set_pending_keys(keys);
    fixture::run_report(7);
    // An empty string proves that the report got as far as the Esc, and page number 0 that it
    // began no page.
    EXPECT_TRUE(rpt::pending_keys().empty());
    EXPECT_EQ(fixture::out().pager().page_number(), 0);
  }
}

}  // namespace
