// Runs of brack2 --import on bank files: a file imported twice and downloads that overlap add
// nothing twice (and a payment equal to one imported before, days later, is a payment of its
// own); a typed check is matched by its number and cleared, not doubled; OFX 1.02 and 2.11 of
// the same items add the same records; QIF splits and a day-first QIF, with several files in
// one run; a dry run that says what each item would do and writes nothing; bad input refused
// with its FILE:LINE, nothing written.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/bank_import/bank_account.h"

namespace {

using bank::BankAccount;
using bank::RegisterRow;

bool contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// The indented line belongs to the if block, so GROCERY items get a code and no rule gives one to
// the others. The status rule is why the expected rows carry an x. The dates are already
// year-month-day, and no date-format rule is given.
constexpr const char* kRules =
    "skip 1\n"
    "fields date, description, amount\n"
    "status *\n"
    "if GROCERY\n"
    " account2 Expenses:GROCERIES\n";

// Three runs on one account, each building on the record of imports the one before left, so their
// order matters. An item is recognised by what it holds, its date, cents and description, not by
// the file it came from.
TEST(ImportRuns, AFileImportedTwiceAndDownloadsThatOverlapAddNothingTwice) {
  const BankAccount account;
  account.write("bank.rules", kRules);
  account.write("january.csv",
                "Date,Description,Amount\n"
                "2024-01-02,GROCERY OUTLET,-40.00\n"
                "2024-01-05,ATM CASH,-40.00\n"
                "2024-01-09,COFFEE SHOP,-3.50\n");
  const programs::Run first = account.brack2({"--import", "january.csv", "--rules", "bank.rules"});
  ASSERT_EQ(first.exit_code, 0) << first.err;
  EXPECT_EQ(first.out, "CHECKING: 3 added, 0 cleared, 0 already imported\n");

  const bank::Snapshot after_first = account.snapshot();
  account.write("again.csv", account.read("january.csv"));  // its name does not count
  const programs::Run twice = account.brack2({"--import", "again.csv", "--rules", "bank.rules"});
  ASSERT_EQ(twice.exit_code, 0) << twice.err;
  EXPECT_EQ(twice.out, "CHECKING: 0 added, 0 cleared, 3 already imported\n");
  // Equal snapshots mean equal modification times as well as equal bytes, so the second run may
  // not even rewrite a file with the same content.
  EXPECT_EQ(account.snapshot(), after_first);

  // Two items of January again, a second withdrawal of 40.00 three days after the first (which
  // the first import took), and one new payment.
  account.write("overlap.csv",
                "Date,Description,Amount\n"
                "2024-01-05,ATM CASH,-40.00\n"
                "2024-01-08,ATM CASH,-40.00\n"
                "2024-01-09,COFFEE SHOP,-3.50\n"
                "2024-01-15,RENT,-500.00\n");
  // The items of 01-05 and 01-09 are known from January. The ATM CASH of 01-08 has the amount and
  // text of the one of 01-05 but another date, so it is new, as is RENT: 2 added, 2 already
  // imported.
  const programs::Run overlap =
      account.brack2({"--import", "overlap.csv", "CHECKING", "--rules", "bank.rules"});
  ASSERT_EQ(overlap.exit_code, 0) << overlap.err;
  EXPECT_EQ(overlap.out, "CHECKING: 2 added, 0 cleared, 2 already imported\n");
  // The balances run on from the opening 1523.75: less 40.00 is 1483.75, and so on to 1400.25 less
  // 500.00, which is 900.25. The rows stand by date, so the payment of 01-08, added by the later
  // run, comes before the one of 01-09.
  const std::vector<RegisterRow> expected = {
      {"2024-01-02", "", "GROCERY OUTLET", "-40.00", "1483.75", "x"},
      {"2024-01-05", "", "ATM CASH", "-40.00", "1443.75", "x"},
      {"2024-01-08", "", "ATM CASH", "-40.00", "1403.75", "x"},
      {"2024-01-09", "", "COFFEE SHOP", "-3.50", "1400.25", "x"},
      {"2024-01-15", "", "RENT", "-500.00", "900.25", "x"}};
  EXPECT_EQ(account.register_rows("01-01-24", "12-31-24"), expected);
  // Each entry has the record's number and the item's key: the date, the signed cents (-40.00 is
  // -4000) and the description with its blanks as %20. Numbers follow the order of adding, so the
  // payment of 01-08 is record 4 although record 3 has a later date. A run that adds nothing
  // leaves no import line, so again.csv is not named.
  EXPECT_EQ(account.read("CHECKING.IMP"),
            "Brackenfolio imports 1\r\n"
            "import 2024-03-01 january.csv\r\n"
            "added 1 item|2024-01-02|-4000|GROCERY%20OUTLET\r\n"
            "added 2 item|2024-01-05|-4000|ATM%20CASH\r\n"
            "added 3 item|2024-01-09|-350|COFFEE%20SHOP\r\n"
            "import 2024-03-01 overlap.csv\r\n"
            "added 4 item|2024-01-08|-4000|ATM%20CASH\r\n"
            "added 5 item|2024-01-15|-50000|RENT\r\n");
  // The record of imports is kept among the backups with the files it changed with.
  EXPECT_EQ(account.read("CHECKING.BACKUP/2/CHECKING.IMP"), after_first.bytes.at("CHECKING.IMP"));
}

// The account's checks 1001 and 1002 of 45.00, typed; the bank's checks 1001 and 1003 of 45.00.
TEST(ImportRuns, ATypedCheckIsMatchedByItsNumberAndClearedNotDoubled) {
  // All four checks are of 45.00, so the amount cannot tell them apart, and the bank's dates
  // differ from the typed ones. Matching by amount alone could clear check 1002 with the bank's
  // 1003.
  const BankAccount account;
  account.write("typed.journal",
                "2024-01-03 (1001) CITY WATER\n    Expenses:UTILITIES  $45.00\n"
                "    Assets:CHECKING\n\n"
                "2024-01-04 (1002) GAS COMPANY\n    Expenses:UTILITIES  $45.00\n"
                "    Assets:CHECKING\n");
  ASSERT_EQ(account.brack2({"--import", "typed.journal"}).exit_code, 0);
  account.write("bank.qfx",
                "OFXHEADER:100\nDATA:OFXSGML\nVERSION:102\n\n<OFX><BANKMSGSRSV1><STMTTRNRS>"
                "<STMTRS><BANKACCTFROM><ACCTID>998877</BANKACCTFROM><BANKTRANLIST>\n"
                "<STMTTRN><TRNTYPE>CHECK<DTPOSTED>20240105<TRNAMT>-45.00<FITID>A1"
                "<CHECKNUM>1003<NAME>CHECK 1003</STMTTRN>\n"
                "<STMTTRN><TRNTYPE>CHECK<DTPOSTED>20240106<TRNAMT>-45.00<FITID>A2"
                "<CHECKNUM>1001<NAME>CHECK 1001</STMTTRN>\n"
                "</BANKTRANLIST></STMTRS></STMTTRNRS></BANKMSGSRSV1></OFX>\n");
  // Read after the journal import, so that the comparison below isolates what the bank file
  // appends.
  const std::string log_before = account.read("ACTIVITY.LOG");
  const programs::Run r = account.brack2({"--import", "bank.qfx"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.out, "CHECKING: 1 added, 1 cleared, 0 already imported\n");
  // Check 1001 keeps its typed date and payee and gains the x. Check 1002, which the bank does not
  // list, stays uncleared. Check 1003 has no typed partner and is added with the bank's date and
  // name.
  const std::vector<RegisterRow> expected = {
      {"2024-01-03", "1001", "CITY WATER", "-45.00", "1478.75", "x"},
      {"2024-01-04", "1002", "GAS COMPANY", "-45.00", "1433.75", ""},
      {"2024-01-05", "1003", "CHECK 1003", "-45.00", "1388.75", "x"}};
  EXPECT_EQ(account.register_rows("01-01-24", "12-31-24"), expected);
  // The addition is logged before the clearing, and the last field differs: 1 for the added
  // record, 5 for the cleared one. The cleared check is logged with its typed date, 01-03-24, not
  // with the bank's January 6.
  EXPECT_EQ(
      account.read("ACTIVITY.LOG"),
      log_before +
          "1,\"1003    \",\"01-05-24\",\"CHECK 1003                      \",\"     45.00\",1\r\n"
          "1,\"1001    \",\"01-03-24\",\"CITY WATER                      \",\"     45.00\",5\r\n");
  // 1004 is one past the bank's check 1003, now the highest check number in the account.
  EXPECT_TRUE(account.read("CHECKING.DEF").ends_with(",1004,0\r\n"));
  // An OFX item's key is the bank's account id, the FITID and the signed cents, without date or
  // name. The number before the key is the record's: 3 for the check added after the two typed
  // ones, 1 for the typed check that A2 cleared.
  EXPECT_TRUE(account.read("CHECKING.IMP")
                  .ends_with("import 2024-03-01 bank.qfx\r\n"
                             "added 3 ofx|998877|A1|-4500\r\n"
                             "cleared 1 ofx|998877|A2|-4500\r\n"));
}

const char* const kOfx102 =
    "OFXHEADER:100\r\nDATA:OFXSGML\r\nVERSION:102\r\nSECURITY:NONE\r\nENCODING:USASCII\r\n"
    "CHARSET:1252\r\nCOMPRESSION:NONE\r\nOLDFILEUID:NONE\r\nNEWFILEUID:NONE\r\n\r\n"
    "<OFX>\r\n<BANKMSGSRSV1><STMTTRNRS><TRNUID>1<STATUS><CODE>0<SEVERITY>INFO</STATUS>\r\n"
    "<STMTRS><CURDEF>USD\r\n"
    "<BANKACCTFROM><BANKID>121000248<ACCTID>12345678<ACCTTYPE>CHECKING</BANKACCTFROM>\r\n"
    "<BANKTRANLIST><DTSTART>20240101<DTEND>20240131\r\n"
    "<STMTTRN><TRNTYPE>DEP<DTPOSTED>20240110120000.000[-5:EST]<TRNAMT>1200.00"
    "<FITID>2024011001<NAME>ACME PAYROLL</STMTTRN>\r\n"
    "<STMTTRN><TRNTYPE>ATM<DTPOSTED>20240112<TRNAMT>-60.00<FITID>2024011201"
    "<NAME>ATM MAIN ST<MEMO>CASH</STMTTRN>\r\n"
    "<STMTTRN><TRNTYPE>DEBIT<DTPOSTED>20240115<TRNAMT>-9.99<FITID>2024011501"
    "<NAME>STREAMING CO &amp; MORE</STMTTRN>\r\n"
    "</BANKTRANLIST>\r\n"
    "<LEDGERBAL><BALAMT>2653.76<DTASOF>20240131</LEDGERBAL>\r\n"
    "</STMTRS></STMTTRNRS></BANKMSGSRSV1></OFX>\r\n";

// The same statement as XML, with end tags throughout. Its account id, FITIDs, dates, amounts and
// names must stay in step with the text above, since the test compares the resulting account files
// byte for byte.
const char* const kOfx211 =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n"
    "<?OFX OFXHEADER=\"200\" VERSION=\"211\" SECURITY=\"NONE\" OLDFILEUID=\"NONE\" "
    "NEWFILEUID=\"NONE\"?>\n"
    "<OFX><BANKMSGSRSV1><STMTTRNRS><TRNUID>1</TRNUID>\n"
    "  <STMTRS><CURDEF>USD</CURDEF>\n"
    "    <BANKACCTFROM><BANKID>121000248</BANKID><ACCTID>12345678</ACCTID>"
    "<ACCTTYPE>CHECKING</ACCTTYPE></BANKACCTFROM>\n"
    "    <BANKTRANLIST><DTSTART>20240101</DTSTART><DTEND>20240131</DTEND>\n"
    "      <STMTTRN><TRNTYPE>DEP</TRNTYPE><DTPOSTED>20240110120000.000[-5:EST]</DTPOSTED>"
    "<TRNAMT>1200.00</TRNAMT><FITID>2024011001</FITID><NAME>ACME PAYROLL</NAME></STMTTRN>\n"
    "      <STMTTRN><TRNTYPE>ATM</TRNTYPE><DTPOSTED>20240112</DTPOSTED><TRNAMT>-60.00</TRNAMT>"
    "<FITID>2024011201</FITID><NAME>ATM MAIN ST</NAME><MEMO>CASH</MEMO></STMTTRN>\n"
    "      <STMTTRN><TRNTYPE>DEBIT</TRNTYPE><DTPOSTED>20240115</DTPOSTED><TRNAMT>-9.99</TRNAMT>"
    "<FITID>2024011501</FITID><NAME>STREAMING CO &amp; MORE</NAME></STMTTRN>\n"
    "    </BANKTRANLIST>\n"
    "    <LEDGERBAL><BALAMT>2653.76</BALAMT><DTASOF>20240131</DTASOF></LEDGERBAL>\n"
    "  </STMTRS></STMTTRNRS></BANKMSGSRSV1></OFX>\n";

TEST(ImportRuns, OfxOneAndTwoOfTheSameItemsAddTheSameRecords) {
  const BankAccount one, two;
  // Both files get the same name because the record of imports writes the name down; different
  // names would make the compared bytes differ.
  one.write("bank.ofx", kOfx102);
  two.write("bank.ofx", kOfx211);
  for (const BankAccount* account : {&one, &two}) {
    const programs::Run r = account->brack2({"--import", "bank.ofx"});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    // The ledger balance is the account's at the end of its day: no difference is said.
    EXPECT_EQ(r.out, "CHECKING: 3 added, 0 cleared, 0 already imported\n");
  }
  const bank::Snapshot a = one.snapshot(), b = two.snapshot();
  // Just the bytes are compared: the two accounts are written at different moments, so their
  // modification times need not agree.
  EXPECT_EQ(a.bytes, b.bytes);
  // The ATM withdrawal has no check number, and its number column shows ATM instead.
  const std::vector<RegisterRow> expected = {
      {"2024-01-10", "", "ACME PAYROLL", "1200.00", "2723.75", "x"},
      {"2024-01-12", "ATM", "ATM MAIN ST", "-60.00", "2663.75", "x"},
      {"2024-01-15", "", "STREAMING CO & MORE", "-9.99", "2653.76", "x"}};
  EXPECT_EQ(one.register_rows("01-01-24", "12-31-24"), expected);
  // The same items by either version are the same items.
  one.write("v2.ofx", kOfx211);
  // The file name and the syntax both differ from the first import, but account id, FITID and
  // cents agree, and those make up the key.
  EXPECT_EQ(one.brack2({"--import", "v2.ofx"}).out,
            "CHECKING: 0 added, 0 cleared, 3 already imported\n");
}

// The first run is refused as a whole for one unknown code; the second, with --add-codes, takes
// everything. That the second adds all 4 items and finds none already imported shows that the
// first left nothing behind.
TEST(ImportRuns, QifSplitsAndADayFirstQifInOneRun) {
  const BankAccount account;
  // The splits of the first item add up to its total: 62.17 + 20.00 = 82.17. The dates 1/8 and 1/9
  // could be read either way and are expected month first.
  account.write(
      "splits.qif",
      "!Type:Bank\n"
      "D1/8/2024\nT-82.17\nPGROCERY OUTLET\nSGROCERIES\n$-62.17\nSDINING OUT\n$-20.00\n^\n"
      "D1/9/2024\nT25.00\nPSTATE LOTTERY\nCX\nLLOTTERY\n^\n");
  // 13/01 can only be day first, as there is no month 13, and that settles 02/01 in the same file
  // as January 2. The order is settled for each file by itself: splits.qif in the same run is
  // still read month first.
  account.write("dayfirst.qif",
                "!Type:Bank\nD02/01/2024\nT-10.00\nPBOOKSTORE\nLBOOKS\n^\n"
                "D13/01/2024\nT-5.00\nPNEWSSTAND \xE2\x82\xAC\nLBOOKS\n^\n");
  const programs::Run without_codes =
      account.brack2({"--import", "splits.qif", "dayfirst.qif", "CHECKING"});
  EXPECT_EQ(without_codes.exit_code, 30);
  EXPECT_EQ(without_codes.err,
            "dayfirst.qif:9: the character U+20AC has no form in code page 437; written as "
            "\"EUR\"\n"
            "splits.qif:10: the code LOTTERY is not in CHECKING's code list (--add-codes adds it)\n"
            "brack2: nothing written: 1 item is refused\n");
  const programs::Run r =
      account.brack2({"--import", "splits.qif", "dayfirst.qif", "CHECKING", "--add-codes"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.out, "CHECKING: 4 added, 0 cleared, 0 already imported, 1 codes added\n");
  EXPECT_EQ(r.err,
            "dayfirst.qif:9: the character U+20AC has no form in code page 437; written as "
            "\"EUR\"\n");
  EXPECT_TRUE(account.read("CHECKING.BGT").ends_with("LOTTERY,2\r\n"));  // money in: income
  // The rows of both files stand together by date. The CX line of the QIF item gives the lottery
  // record its x.
  const std::vector<RegisterRow> expected = {
      {"2024-01-02", "", "BOOKSTORE", "-10.00", "1513.75", ""},
      {"2024-01-08", "", "GROCERY OUTLET", "-82.17", "1431.58", ""},
      {"2024-01-09", "", "STATE LOTTERY", "25.00", "1456.58", "x"},
      {"2024-01-13", "", "NEWSSTAND EUR", "-5.00", "1451.58", ""}};
  EXPECT_EQ(account.register_rows("01-01-24", "12-31-24"), expected);
  // BOOKS takes both day-first items, 10.00 + 5.00 = 1500 cents. The split item is booked by its
  // shares, 6217 and 2000, not as one sum of 8217. Income and expenses both count as positive.
  const std::map<std::string, long long> totals = {
      {"BOOKS", 1500}, {"DINING OUT", 2000}, {"GROCERIES", 6217}, {"LOTTERY", 2500}};
  EXPECT_EQ(account.code_totals("01-01-24", "12-31-24"), totals);
  // One run leaves one import line, which names its files in the order given.
  EXPECT_TRUE(
      contains(account.read("CHECKING.IMP"), "import 2024-03-01 splits.qif dayfirst.qif\r\n"));
}

TEST(ImportRuns, ADryRunSaysWhatEachItemWouldDoAndWritesNothing) {
  const BankAccount account;
  account.write("typed.journal",
                "2024-01-03 (1001) CITY WATER\n    Expenses:UTILITIES  $45.00\n"
                "    Assets:CHECKING\n");
  ASSERT_EQ(account.brack2({"--import", "typed.journal"}).exit_code, 0);
  const char* const rules = "skip 1\nfields date, description, code, amount, balance\nstatus *\n";
  account.write("january.csv",
                "Date,Description,Check,Amount,Balance\n"
                "2024-01-02,DEPOSIT,,100.00,1623.75\n");
  account.write("january.csv.rules", rules);
  ASSERT_EQ(account.brack2({"--import", "january.csv"}).exit_code, 0);
  account.write("both.csv",
                "Date,Description,Check,Amount,Balance\n"
                "2024-01-02,DEPOSIT,,100.00,1623.75\n"
                "2024-01-05,CHECK 1001,1001,-45.00,1578.75\n"
                "2024-01-07,BANK FEE,,-2.00,1570.00\n");
  account.write("both.csv.rules", rules);
  const bank::Snapshot before = account.snapshot();
  const programs::Run dry = account.brack2({"--import", "both.csv", "--dry-run"});
  ASSERT_EQ(dry.exit_code, 0) << dry.err;
  // The account's figure includes what the dry run would add: 1523.75 + 100.00 - 45.00 - 2.00 =
  // 1576.75, against the bank's 1570.00. The bank's balances of the earlier days, 1623.75 and
  // 1578.75, agree, so one day differs. A difference is reported but the exit code stays 0.
  EXPECT_EQ(dry.out,
            "both.csv:2: already imported\n"
            "both.csv:3: would clear record 1, check 1001 of 01-03-24, CITY WATER, 45.00\n"
            "both.csv:4: would add check of 01-07-24, BANK FEE, 2.00\n"
            "both.csv:4: at the end of 01-07-24 the bank's balance is 1570.00, the account's "
            "1576.75\n"
            "CHECKING: 1 to add, 1 to clear, 1 already imported (a dry run: nothing written)\n"
            "CHECKING: the bank's balance differs from the account's on 1 day; the last, "
            "both.csv:4: at the end of 01-07-24 the bank's balance is 1570.00, the account's "
            "1576.75\n");
  EXPECT_EQ(account.snapshot(), before);
  // Two imports came before, and a snapshot knows that the backup directory exists but not how
  // many copies it holds, so a third copy needs its own check.
  EXPECT_FALSE(std::filesystem::exists(account.dir + "/CHECKING.BACKUP/3"));
}

struct BadInput {
  const char* name;
  std::vector<std::pair<std::string, std::string>> files;  // name, bytes
  std::vector<std::string> args;                           // after --import
  // In the cases below 30 goes with input that cannot be read or booked, 31 with items that do not
  // fit the account's layout or date form, and 2 with a wrong mix of files on the command line.
  int status;
  const char* error;  // the first line on standard error
};

const char* const kCsvHead = "Date,Description,Amount\n";
const char* const kPlainRules = "skip 1\nfields date, description, amount\n";

TEST(ImportRuns, BadInputIsRefusedWithItsLineAndNothingIsWritten) {
  // Some cases put a good item before the bad one, to show that the good one is not written
  // either. The amount case lies just past the limit: 100000.00 has 9 characters where 8 fit.
  const BadInput cases[] = {
      {"a date that is no date",
       {{"b.csv", std::string(kCsvHead) + "2024-01-02,A,-1\n2024-13-02,B,-1\n"},
        {"b.csv.rules", kPlainRules}},
       {"b.csv"},
       30,
       "b.csv:3: \"2024-13-02\" is no date (a date-format rule?)"},
      {"a ragged row",
       {{"b.csv", std::string(kCsvHead) + "2024-01-02,A,-1\n2024-01-03,B\n"},
        {"b.csv.rules", kPlainRules}},
       {"b.csv"},
       30,
       "b.csv:3: a record of 2 fields where the first has 3"},
      {"an amount that is no amount",
       {{"b.csv", std::string(kCsvHead) + "2024-01-02,A,twelve\n"}, {"b.csv.rules", kPlainRules}},
       {"b.csv"},
       30,
       "b.csv:2: the amount \"twelve\" is no amount"},
      {"a bad pattern",
       {{"b.csv", std::string(kCsvHead) + "2024-01-02,A,-1\n"},
        {"b.rules", std::string(kPlainRules) + "if [A\n account2 Expenses:BOOKS\n"}},
       {"b.csv", "--rules", "b.rules"},
       30,
       "b.rules:3: the pattern \"[A\" is no regular expression"},
      {"a directive no rules file has",
       {{"b.csv", std::string(kCsvHead) + "2024-01-02,A,-1\n"},
        {"b.csv.rules", std::string(kPlainRules) + "frobnicate 3\n"}},
       {"b.csv"},
       30,
       "b.csv.rules:3: \"frobnicate\" is no rule of a rules file"},
      {"no rules file",
       {{"b.csv", std::string(kCsvHead) + "2024-01-02,A,-1\n"}},
       {"b.csv"},
       30,
       "brack2: b.csv: no rules file to read it by"},
      {"an OFX transaction without a date",
       {{"b.ofx",
         "<OFX><STMTRS><BANKACCTFROM><ACCTID>1</BANKACCTFROM>\n"
         "<STMTTRN><TRNAMT>-1.00<FITID>X</STMTTRN></STMTRS></OFX>\n"}},
       {"b.ofx"},
       30,
       "b.ofx:2: a transaction without DTPOSTED"},
      {"a QIF date that is no date",
       {{"b.qif", "!Type:Bank\nD1/2/2024\nT-1\n^\nD44/44/2024\nT-2\n^\n"}},
       {"b.qif"},
       30,
       "b.qif:5: \"44/44/2024\" is no date"},
      {"a code the account lacks",
       {{"b.qif", "!Type:Bank\nD1/2/2024\nT-1\nLNOSUCH\n^\n"}},
       {"b.qif"},
       30,
       "b.qif:2: the code NOSUCH is not in CHECKING's code list (--add-codes adds it)"},
      {"an income code booked as an expense",
       {{"b.csv", std::string(kCsvHead) + "2024-01-02,A,-1\n"},
        {"b.csv.rules", std::string(kPlainRules) + "account2 Expenses:SALARY\n"}},
       {"b.csv"},
       30,
       "b.csv:2: Expenses:SALARY, but SALARY is an income code of CHECKING"},
      {"a split against the item's direction",
       {{"b.qif", "!Type:Bank\nD1/2/2024\nT-10\nSBOOKS\n$-15\nSGIFTS\n$5\n^\n"}},
       {"b.qif"},
       30,
       "b.qif:2: the share 5.00 of GIFTS books money in in an item that takes money out"},
      {"more splits than the layout",
       {{"b.qif",
         "!Type:Bank\nD1/2/2024\nT-4\nSBOOKS\n$-1\nSGIFTS\n$-1\nSPETS\n$-1\n"
         "SRENT\n$-1\n^\n"}},
       {"b.qif"},
       31,
       "b.qif:2: more splits than the 3 of the account's short layout"},
      {"an amount past its field",
       {{"b.qif", "!Type:Bank\nD1/2/2024\nT-100000.00\n^\n"}},
       {"b.qif"},
       31,
       "b.qif:2: the amount 100000.00 is past the 8 characters of the account's amount field"},
      {"a date its two-digit year cannot write",
       {{"b.qif", "!Type:Bank\nD1/2/1899\nT-1\n^\n"}},
       {"b.qif"},
       31,
       "b.qif:2: the date 1899-01-02 cannot be written with a two-digit year"},
      {"a journal among bank files",
       {{"b.qif", "!Type:Bank\nD1/2/2024\nT-1\n^\n"}, {"c.journal", ""}},
       {"b.qif", "c.journal", "CHECKING"},
       2,
       "brack2: a journal is imported on its own"},
  };
  const BankAccount account;
  // Taken once for all cases, so each one must leave the account exactly as it was before the
  // first.
  const bank::Snapshot before = account.snapshot();
  for (const BadInput& c : cases) {
    SCOPED_TRACE(c.name);
    for (const auto& [name, bytes] : c.files) account.write(name, bytes);
    std::vector<std::string> args = {"--import"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const programs::Run r = account.brack2(args);
    EXPECT_EQ(r.exit_code, c.status) << r.err;
    // Just the start is compared; any lines after the first error are left open.
    EXPECT_TRUE(r.err.starts_with(c.error)) << r.err;
    EXPECT_EQ(r.out, "");
    // The snapshot looks at a fixed list of account files, so the input files written for the case
    // do not disturb it.
    EXPECT_EQ(account.snapshot(), before);
    // The cases reuse the same names. A b.csv.rules left behind would give the case without a
    // rules file something to read by.
    for (const auto& [name, bytes] : c.files) std::filesystem::remove(account.dir + "/" + name);
  }
  // The reading stops at the twentieth error.
  std::string many = kCsvHead;
  for (int i = 0; i < 25; ++i) many += "2024-02-30,A,-1\n";
  account.write("many.csv", many);
  account.write("many.csv.rules", kPlainRules);
  const programs::Run r = account.brack2({"--import", "many.csv"});
  EXPECT_EQ(r.exit_code, 30);
  const std::vector<std::string> lines = programs::lines_of(r.err);
  // Twenty errors and the closing line make 21. A shorter list ends the test here, before the
  // lines are read by index.
  ASSERT_EQ(lines.size(), 21u) << r.err;
  EXPECT_TRUE(lines[19].starts_with("many.csv:21: ")) << lines[19];
  EXPECT_EQ(lines[20],
            "brack2: nothing written: 20 errors in the files, where the reading stopped");
  EXPECT_EQ(account.snapshot(), before);
}

}  // namespace
