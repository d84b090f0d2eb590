// The plan of a bank import as values: which format a file is by its content and name; the
// records new items become (kinds, ATM numbers, texts cut to their fields, codes as the list
// spells them, the cleared mark) and the items refused; the balances a file gives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formats/account_format.h"
#include "imports/bank_files.h"
#include "imports/bank_plan.h"

namespace {

using imports::BankItem;
using imports::FileFormat;

// Each row pits the content against the name. OFX content wins over a .csv name, a file with no
// content falls back to its extension in either case, and plain comma-separated text is no
// evidence by itself: "Date,Amount" is CSV under bank.csv but nothing under bank. The dot of
// dir.v2 belongs to the directory, so dir.v2/bank has no extension.
TEST(BankFiles, TheFormatByContentThenByName) {
  const struct {
    const char* name;
    const char* bytes;
    // nullopt is the expected answer when neither the content nor the name decides.
    std::optional<FileFormat> format;
  } cases[] = {
      {"books.journal", "!Type:Bank\n", FileFormat::journal},  // the name of a journal wins
      {"download", "\xEF\xBB\xBF  OFXHEADER:100\r\n", FileFormat::ofx},
      {"download.csv", "<?xml version=\"1.0\"?>\n<?OFX OFXHEADER=\"200\"?><OFX>", FileFormat::ofx},
      {"x", "<ofx><bankmsgsrsv1>", FileFormat::ofx},
      {"export.txt", "!Account\nNChecking\n^\n!Type:Bank\n", FileFormat::qif},
      {"export", "\n!type:CCard\n", FileFormat::qif},
      {"bank.QFX", "", FileFormat::ofx},
      {"dir.v2/old.qif", "", FileFormat::qif},
      {"bank.TSV", "a\tb\n", FileFormat::csv},
      {"bank.csv", "Date,Amount\n", FileFormat::csv},
      {"bank", "Date,Amount\n", std::nullopt},
      {"dir.v2/bank", "", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(imports::file_format(c.name, c.bytes), c.format) << c.name;
  }
}

BankItem item(int day, long long cents, std::string payee) {
  BankItem i;
  i.date = {2024, 1, day};
  i.cents = cents;
  i.payee = std::move(payee);
  i.place = {"bank.csv", day + 1};
  // Taken from i.payee because the parameter has been moved from above.
  i.identity = imports::content_identity(i.date, cents, i.payee);
  return i;
}

// An account with no records yet, whose code list holds GROCERIES and SALARY. Both tests of the
// plan start from it, so a changed code or spelling here changes the records and messages they
// expect.
imports::HeldAccount empty_account() {
  return {{"Assets:CHECKING", 0, false, 2024, "$"},
          "CHECKING",
          {},
          0,
          {{"GROCERIES", 1}, {"SALARY", 2}}};
}

// Each of the four items exercises its own rules, and the records are expected in the order of the
// items.
TEST(BankPlan, NewRecordsOfItems) {
  // The 40 letters of the third payee, like those of its memo below, are longer than the 32
  // characters the record keeps.
  std::vector<BankItem> items = {item(2, -4000, "ATM"), item(3, 5000, "CASH IN"),
                                 item(4, -1234, std::string(40, 'P')), item(5, -500, "MARKET")};
  items[0].number = "atm";
  items[1].kind = 'E';
  items[2].memo = std::string(40, 'M');
  items[2].number = "123456789";
  // Written in lower case on purpose: the record must take the list's spelling, GROCERIES, and no
  // new code may be planned for it.
  items[3].codes = {{"groceries", -500, 1}};
  items[3].status = imports::ItemStatus::cleared;
  const imports::BankPlan plan =
      imports::plan_bank_import({{items, {}}}, empty_account(), {}, 0, {});
  // The message is evaluated only when the assertion fails, so problems[0] is not touched while
  // the list is empty.
  ASSERT_TRUE(plan.problems.empty()) << plan.problems[0].message;
  ASSERT_EQ(plan.added.size(), 4u);
  const formats::RecordLayout& layout = formats::record_layout(0);
  const formats::Record atm(plan.added[0], layout), in(plan.added[1], layout),
      cut(plan.added[2], layout), coded(plan.added[3], layout);
  EXPECT_EQ(atm.kind(), "A");
  EXPECT_EQ(in.kind(), "E");
  // The item came with kind E and no number; the record's number is filled in as ATM and padded to
  // eight characters.
  EXPECT_EQ(in.number(), "ATM     ");
  // No kind was set on this item, which takes money out, and it becomes a check.
  EXPECT_EQ(cut.kind(), "C");
  EXPECT_EQ(cut.payee(), std::string(32, 'P'));
  EXPECT_EQ(cut.memo(), std::string(32, 'M'));
  EXPECT_EQ(cut.number(), "12345678");
  EXPECT_EQ(cut.date(), "01-04-24");
  // The record's amount carries no sign: -1234 cents becomes 12.34, and the kind C says that the
  // money goes out.
  EXPECT_EQ(cut.amount(), "12.34   ");
  EXPECT_FALSE(cut.is_cleared());
  EXPECT_EQ(coded.split_code(1), "GROCERIES ");
  EXPECT_EQ(coded.split_amount(1), "5.00    ");
  EXPECT_TRUE(coded.is_cleared());
  // Records are numbered from 1, so the fourth item added to an empty account is record 4.
  EXPECT_EQ(plan.taken[3].record, 4);
  EXPECT_TRUE(plan.new_codes.empty());
}

TEST(BankPlan, ItemsTheRecordCannotHoldAreRefusedInLineOrder) {
  std::vector<BankItem> items = {item(9, -100, "A"), item(3, 100, "B"), item(5, -100, "C")};
  items[0].codes = {{"GROCERIES AND MORE", -100, 1}};
  // Kind C takes money out, which contradicts the +100 cents of this item.
  items[1].kind = 'C';
  items[2].codes = {{"SALARY", -100, 1}};
  const imports::BankPlan plan =
      imports::plan_bank_import({{items, {}}}, empty_account(), {}, 0, {});
  ASSERT_EQ(plan.problems.size(), 3u);
  EXPECT_EQ(plan.problems[0].place.line, 4);
  EXPECT_EQ(plan.problems[0].message,
            "the kind check takes money out, but the amount 1.00 takes it in");
  EXPECT_EQ(plan.problems[1].message, "Expenses:SALARY, but SALARY is an income code of CHECKING");
  EXPECT_EQ(plan.problems[2].kind, imports::ProblemKind::kLimit);
  EXPECT_EQ(plan.problems[2].message,
            "the code \"GROCERIES AND MORE\" is longer than the 10 characters of its field");

  imports::HeldAccount full = empty_account();
  // The account already holds the most records there can be, 32767, so the first new item would be
  // number 32768. The second would not fit either, yet a single problem is expected for both.
  full.count = formats::kMaxTransactions;
  const imports::BankPlan past =
      imports::plan_bank_import({{{item(1, -100, "A"), item(2, -100, "B")}, {}}}, full, {}, 0, {});
  ASSERT_EQ(past.problems.size(), 1u);
  EXPECT_EQ(past.problems[0].kind, imports::ProblemKind::kLimit);
  EXPECT_EQ(past.problems[0].message,
            "the item would be CHECKING's transaction number 32768 (32767 is the most)");
}

// One Problems object serves all the reads, so the earlier ones must leave it without errors for
// the count of one at the end to belong to b.ofx.
TEST(BankFiles, BalancesAtTheEndOfADayAndStatementsOfOneAccount) {
  imports::Problems problems;
  const imports::CsvRules rules =
      imports::parse_rules("fields date, description, amount, balance\nnewest-first\n", "r",
                           imports::read_host_file, problems);
  const imports::BankFileItems csv = imports::read_bank_file(
      FileFormat::csv,
      "2024-01-03,C,-1,97\n2024-01-02,B2,-1,98\n2024-01-02,B1,-1,99\n2024-01-01,A,-1,\n",
      "bank.csv", {false, 2024, &rules}, problems);
  ASSERT_FALSE(problems.has_errors()) << problems.text();
  // Three days but two balances, oldest day first: the row of January 1 has an empty balance field
  // and gives none.
  ASSERT_EQ(csv.balances.size(), 2u);
  EXPECT_EQ(csv.balances[0].place.line, 2);  // the day's last item, first in the file
  // B2 is the later of the two items of January 2 because the rules say newest-first, so the day
  // ends at 98, not at B1's 99.
  EXPECT_EQ(csv.balances[0].cents, 9800);
  EXPECT_EQ(csv.balances[1].cents, 9700);

  const std::string statement =
      "<STMTRS><BANKACCTFROM><ACCTID>%</BANKACCTFROM><STMTTRN><DTPOSTED>20240105<TRNAMT>-1"
      "<FITID>1</STMTTRN><LEDGERBAL><BALAMT>10.00</LEDGERBAL></STMTRS>\n";
  // Fills the account number into a copy, leaving the % in the template for the next call.
  auto of = [&](const char* id) {
    std::string s = statement;
    s.replace(s.find('%'), 1, id);
    return s;
  };
  // Two statements of the same account are accepted in one file, and both their items are kept
  // although they share the FITID 1.
  const imports::BankFileItems one = imports::read_bank_file(
      FileFormat::ofx, "<OFX>\n" + of("11") + of("11") + "</OFX>", "a.ofx", {}, problems);
  ASSERT_FALSE(problems.has_errors()) << problems.text();
  ASSERT_EQ(one.balances.size(), 2u);
  EXPECT_EQ(formats::iso_date(one.balances[0].date), "2024-01-05");  // no DTASOF: its last item's
  EXPECT_EQ(one.items.size(), 2u);
  // Statements of two accounts in one file are an error, placed at the second statement, where the
  // account changes.
  imports::read_bank_file(FileFormat::ofx, "<OFX>\n" + of("11") + of("22") + "</OFX>", "b.ofx", {},
                          problems);
  ASSERT_EQ(problems.errors().size(), 1u);
  EXPECT_EQ(imports::place_text(problems.errors()[0].place), "b.ofx:3");
}

}  // namespace
