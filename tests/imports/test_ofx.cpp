// OFX statements: OFX 1.02 (SGML, end tags left out) and OFX 2.x (XML) of the same items give
// the same items, as ofxdump (Debian's libofx) reads them too; the header's character set,
// nested aggregates and damaged transactions.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "imports/ofx.h"
#include "tests/journal/programs.h"
#include "tests/support/headless_session.h"

namespace {

using imports::BankItem;
using imports::OfxStatement;

// In the SGML form a value has no end tag and runs to the next tag or the end of the line; only
// aggregates are closed. This text, the XML one and kItems describe the same four transactions, so
// a change to one has to be made in all three. Adding or removing a line before the first
// transaction also moves the line number checked below.
const std::string kOfx102 =
    "OFXHEADER:100\r\nDATA:OFXSGML\r\nVERSION:102\r\nSECURITY:NONE\r\nENCODING:USASCII\r\n"
    "CHARSET:1252\r\nCOMPRESSION:NONE\r\nOLDFILEUID:NONE\r\nNEWFILEUID:NONE\r\n\r\n"
    "<OFX>\r\n"
    "<SIGNONMSGSRSV1><SONRS><STATUS><CODE>0<SEVERITY>INFO</STATUS>"
    "<DTSERVER>20240131120000<LANGUAGE>ENG</SONRS></SIGNONMSGSRSV1>\r\n"
    "<BANKMSGSRSV1><STMTTRNRS><TRNUID>1<STATUS><CODE>0<SEVERITY>INFO</STATUS>\r\n"
    "<STMTRS><CURDEF>USD\r\n"
    "<BANKACCTFROM><BANKID>121000248<ACCTID>12345678<ACCTTYPE>CHECKING</BANKACCTFROM>\r\n"
    "<BANKTRANLIST><DTSTART>20240101120000<DTEND>20240131120000\r\n"
    "<STMTTRN><TRNTYPE>CHECK<DTPOSTED>20240105120000<TRNAMT>-45.00<FITID>2024010501"
    "<CHECKNUM>1001<NAME>CITY WATER &amp; POWER<MEMO>Check 1001</STMTTRN>\r\n"
    "<STMTTRN><TRNTYPE>DEP<DTPOSTED>20240110120000.000[-5:EST]<TRNAMT>1200.00"
    "<FITID>2024011001<NAME>ACME PAYROLL</STMTTRN>\r\n"
    "<STMTTRN><TRNTYPE>ATM<DTPOSTED>20240112120000<TRNAMT>-60.00<FITID>2024011201"
    "<NAME>ATM MAIN ST<MEMO>CASH</STMTTRN>\r\n"
    "<STMTTRN><TRNTYPE>DEBIT<DTPOSTED>20240115120000<TRNAMT>-9.99<FITID>2024011501"
    "<NAME>STREAMING CO</STMTTRN>\r\n"
    "</BANKTRANLIST>\r\n"
    "<LEDGERBAL><BALAMT>1085.01<DTASOF>20240131120000</LEDGERBAL>\r\n"
    "</STMTRS></STMTTRNRS></BANKMSGSRSV1></OFX>\r\n";

// The same statement in XML, where each value is closed and a transaction spreads over several
// lines. The indentation between the tags must not end up in a payee or memo.
const std::string kOfx211 =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n"
    "<?OFX OFXHEADER=\"200\" VERSION=\"211\" SECURITY=\"NONE\" OLDFILEUID=\"NONE\" "
    "NEWFILEUID=\"NONE\"?>\n"
    "<OFX>\n"
    "  <SIGNONMSGSRSV1><SONRS><STATUS><CODE>0</CODE><SEVERITY>INFO</SEVERITY></STATUS>\n"
    "    <DTSERVER>20240131120000</DTSERVER><LANGUAGE>ENG</LANGUAGE></SONRS></SIGNONMSGSRSV1>\n"
    "  <BANKMSGSRSV1><STMTTRNRS><TRNUID>1</TRNUID>\n"
    "    <STATUS><CODE>0</CODE><SEVERITY>INFO</SEVERITY></STATUS>\n"
    "    <STMTRS><CURDEF>USD</CURDEF>\n"
    "      <BANKACCTFROM><BANKID>121000248</BANKID><ACCTID>12345678</ACCTID>"
    "<ACCTTYPE>CHECKING</ACCTTYPE></BANKACCTFROM>\n"
    "      <BANKTRANLIST><DTSTART>20240101120000</DTSTART><DTEND>20240131120000</DTEND>\n"
    "        <STMTTRN><TRNTYPE>CHECK</TRNTYPE><DTPOSTED>20240105120000</DTPOSTED>\n"
    "          <TRNAMT>-45.00</TRNAMT><FITID>2024010501</FITID><CHECKNUM>1001</CHECKNUM>\n"
    "          <NAME>CITY WATER &amp; POWER</NAME><MEMO>Check 1001</MEMO></STMTTRN>\n"
    "        <STMTTRN><TRNTYPE>DEP</TRNTYPE><DTPOSTED>20240110120000.000[-5:EST]</DTPOSTED>\n"
    "          <TRNAMT>1200.00</TRNAMT><FITID>2024011001</FITID>"
    "<NAME>ACME PAYROLL</NAME></STMTTRN>\n"
    "        <STMTTRN><TRNTYPE>ATM</TRNTYPE><DTPOSTED>20240112120000</DTPOSTED>\n"
    "          <TRNAMT>-60.00</TRNAMT><FITID>2024011201</FITID><NAME>ATM MAIN ST</NAME>"
    "<MEMO>CASH</MEMO></STMTTRN>\n"
    "        <STMTTRN><TRNTYPE>DEBIT</TRNTYPE><DTPOSTED>20240115120000</DTPOSTED>\n"
    "          <TRNAMT>-9.99</TRNAMT><FITID>2024011501</FITID><NAME>STREAMING CO</NAME>"
    "</STMTTRN>\n"
    "      </BANKTRANLIST>\n"
    "      <LEDGERBAL><BALAMT>1085.01</BALAMT><DTASOF>20240131120000</DTASOF></LEDGERBAL>\n"
    "    </STMTRS></STMTTRNRS></BANKMSGSRSV1>\n"
    "</OFX>\n";

// What one transaction has to give, in the order of the statement. The FITID is not compared by
// itself with what read_ofx returns, but through the identity it is part of.
struct Expected {
  const char* date;
  long long cents;
  const char* fitid;
  const char* number;
  const char* payee;
  const char* memo;
  // One letter made from TRNTYPE: C for CHECK, D for DEP, A for ATM, and 0 for DEBIT, which says
  // nothing more than that money went out.
  char kind;
};

// The second date stays 10 January although its time has a zone: the day is taken as the bank
// wrote it.
const Expected kItems[] = {
    {"2024-01-05", -4500, "2024010501", "1001", "CITY WATER & POWER", "Check 1001", 'C'},
    {"2024-01-10", 120000, "2024011001", "", "ACME PAYROLL", "", 'D'},
    {"2024-01-12", -6000, "2024011201", "", "ATM MAIN ST", "CASH", 'A'},
    {"2024-01-15", -999, "2024011501", "", "STREAMING CO", "", 0},
};

TEST(Ofx, VersionOneAndTwoGiveTheSameItems) {
  for (const std::string* file : {&kOfx102, &kOfx211}) {
    // The first twenty characters are enough to tell the two headers apart in a failure.
    SCOPED_TRACE(file->substr(0, 20));
    imports::Problems problems;
    const std::vector<OfxStatement> statements = imports::read_ofx(*file, "bank.ofx", problems);
    ASSERT_FALSE(problems.has_errors()) << problems.text();
    ASSERT_EQ(statements.size(), 1u);
    const OfxStatement& s = statements[0];
    EXPECT_EQ(s.account_id, "12345678");
    EXPECT_FALSE(s.credit_card);
    // 1085.01 in cents, which is also the sum of the four amounts: 1200.00 - 45.00 - 60.00 - 9.99.
    EXPECT_EQ(s.ledger_balance, 108501);
    // Has to stop the test on a difference, because the loop uses the same index for kItems.
    ASSERT_EQ(s.items.size(), std::size(kItems));
    for (std::size_t i = 0; i < s.items.size(); ++i) {
      const BankItem& item = s.items[i];
      const Expected& e = kItems[i];
      EXPECT_EQ(formats::iso_date(item.date), e.date);
      EXPECT_EQ(item.cents, e.cents);
      // The identity joins account, FITID and cents, so both versions of the file must give the
      // same one, or a bank that changes its format would have its items imported again.
      EXPECT_EQ(item.identity, imports::ofx_identity("12345678", e.fitid, e.cents));
      EXPECT_EQ(item.number, e.number);
      EXPECT_EQ(item.payee, e.payee);
      EXPECT_EQ(item.memo, e.memo);
      EXPECT_EQ(item.kind, e.kind);
      EXPECT_EQ(item.status, imports::ItemStatus::cleared);
    }
    // An item's place is the line its STMTTRN opens on, counted from the top of the file with the
    // header: ten header lines and six of the body come before it in the SGML text, ten lines in
    // the XML one.
    EXPECT_EQ(s.items[0].place.line, file == &kOfx102 ? 17 : 11);
  }
}

// ofxdump's transactions: its "Label: value" lines for each.
std::vector<std::map<std::string, std::string>> ofxdump_transactions(const std::string& out) {
  // A heading line opens a new map, and the indented lines after it fill that map until the next
  // heading. Thus "    Check number: 1001" is kept as "Check number" with the value "1001".
  std::vector<std::map<std::string, std::string>> transactions;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);) {
    if (line == "ofx_proc_transaction():") {
      transactions.emplace_back();
      continue;
    }
    const std::size_t colon = line.find(": ");
    // Passes over what comes before the first heading, where back() would have no element, and
    // lines of another form. The four blanks at the start also guarantee that the colon is at
    // position 4 or later, so colon - 4 below cannot wrap round.
    if (transactions.empty() || !line.starts_with("    ") || colon == std::string::npos) continue;
    transactions.back()[line.substr(4, colon - 4)] = line.substr(colon + 2);
  }
  return transactions;
}

// Holds the samples against a reader that shares no code with this one, so a misreading of the
// format that kItems repeats would still be noticed.
TEST(Ofx, OfxdumpReadsTheSameValues) {
  // Without the program the test counts as skipped, not as failed, and returns here.
  if (!programs::on_path("ofxdump")) GTEST_SKIP() << "ofxdump (Debian's ofx) is not installed";
  for (const std::string* file : {&kOfx102, &kOfx211}) {
    const std::string dir = testing_support::temp_dir();
    testing_support::write_file(dir + "/bank.ofx", *file);
    // ofxdump prints dates in local time, so the zone is fixed to keep the output the same on each
    // machine.
    const programs::Run run = programs::run(dir, {"env", "TZ=UTC", "ofxdump", "bank.ofx"});
    ASSERT_EQ(run.exit_code, 0) << run.err;
    const auto dumped = ofxdump_transactions(run.out);
    imports::Problems problems;
    const std::vector<BankItem> items = imports::read_ofx(*file, "bank.ofx", problems)[0].items;
    // Both lists keep the order of the file, so they are compared by index once their sizes agree.
    ASSERT_EQ(dumped.size(), items.size()) << run.out;
    for (std::size_t i = 0; i < items.size(); ++i) {
      const auto& t = dumped[i];
      const Expected& e = kItems[i];
      SCOPED_TRACE(e.fitid);
      EXPECT_EQ(t.at("Financial institution's ID for this transaction"), e.fitid);
      EXPECT_EQ(std::stod(t.at("Total money amount")) * 100, static_cast<double>(items[i].cents));
      // A transaction without a check number has no such line in the output, so a missing label
      // stands for the empty string; at() would throw. The memo is handled the same way.
      EXPECT_EQ(t.count("Check number") ? t.at("Check number") : "", items[i].number);
      EXPECT_EQ(t.at("Name of payee or transaction description"), items[i].payee);
      EXPECT_EQ(t.count("Extra transaction information (memo)")
                    ? t.at("Extra transaction information (memo)")
                    : "",
                items[i].memo);
      // "Fri Jan  5 12:00:00 2024 UTC" (a posting time of 12:00 stays on its day in any zone
      // up to twelve hours off).
      std::istringstream date(t.at("Date posted"));
      std::string weekday, month;
      int day = 0, year = 0;
      std::string time;
      // Reads the words in the order ofxdump prints them and leaves the zone unread. The
      // extraction skips any run of blanks, so the two before a day of one digit do no harm.
      date >> weekday >> month >> day >> time >> year;
      EXPECT_EQ(month, "Jan");
      EXPECT_EQ(day, items[i].date.day);
      EXPECT_EQ(year, items[i].date.year);
    }
  }
}

// A card statement with the awkward parts together: a decimal comma, a MEMO without a value, the
// payee's name inside a PAYEE aggregate, and a second ACCTID within the transaction, which belongs
// to the other side of the transfer.
TEST(Ofx, TheHeadersCharacterSetEntitiesAndAggregatesInsideATransaction) {
  const std::string ofx =
      "OFXHEADER:100\nDATA:OFXSGML\nVERSION:102\nENCODING:USASCII\nCHARSET:1252\n\n"
      "<OFX><CREDITCARDMSGSRSV1><CCSTMTTRNRS><CCSTMTRS>\n"
      "<CCACCTFROM><ACCTID>4111-XXXX</CCACCTFROM>\n"
      "<BANKTRANLIST>\n"
      "<STMTTRN><TRNTYPE>XFER<DTPOSTED>20240301<TRNAMT>-5,00<FITID>A1<MEMO>\n"
      "<PAYEE><NAME>CAF\xC9 &lt;B&gt; &#233;</PAYEE>\n"
      "<BANKACCTTO><BANKID>1<ACCTID>99999999</BANKACCTTO></STMTTRN>\n"
      "<STMTTRN><TRNTYPE>DEBIT<DTPOSTED>20240302<TRNAMT>-7.00<FITID>A1<NAME>SAME ID"
      "</STMTTRN>\n"
      "</BANKTRANLIST></CCSTMTRS></CCSTMTTRNRS></CREDITCARDMSGSRSV1></OFX>\n";
  imports::Problems problems;
  const std::vector<OfxStatement> statements = imports::read_ofx(ofx, "card.qfx", problems);
  ASSERT_FALSE(problems.has_errors()) << problems.text();
  ASSERT_EQ(statements.size(), 1u);
  EXPECT_TRUE(statements[0].credit_card);
  EXPECT_EQ(statements[0].account_id, "4111-XXXX") << "not the transfer's account";
  ASSERT_EQ(statements[0].items.size(), 2u);
  const BankItem& first = statements[0].items[0];
  // The byte C9 is É in Windows-1252, and &#233; is é. Both come out as the bytes of code page
  // 437, 90 and 82, so the file's character set has to be applied before the text is converted.
  // &lt; and &gt; become plain characters and are not read as tags.
  EXPECT_EQ(first.payee, "CAF\x90 <B> \x82");
  EXPECT_EQ(first.cents, -500);
  // Nothing but a line end follows the MEMO tag, so the value is empty, and the PAYEE after it
  // must not be taken for it.
  EXPECT_EQ(first.memo, "");
  // Both have the FITID A1, but the amounts are -500 and -700. Without the cents in the identity
  // the second would pass for already imported.
  EXPECT_NE(first.identity, statements[0].items[1].identity)
      << "a bank that gives two items one FITID gives them different amounts";
}

// One bad transaction must not hide the next: each of the three gives its own error. The last has
// no end tag, so the close of the list around it has to end it, and its error names the line where
// it began.
TEST(Ofx, DamagedTransactionsAreErrorsAtTheirLines) {
  const std::string ofx =
      "OFXHEADER:100\n\n<OFX><BANKMSGSRSV1><STMTTRNRS><STMTRS>\n"
      "<BANKACCTFROM><ACCTID>1</BANKACCTFROM><BANKTRANLIST>\n"
      "<STMTTRN><TRNTYPE>DEBIT<DTPOSTED>2024133<TRNAMT>-1.00<FITID>1</STMTTRN>\n"
      "<STMTTRN><TRNTYPE>DEBIT<DTPOSTED>20240101<TRNAMT>lots<FITID>2</STMTTRN>\n"
      "<STMTTRN><TRNTYPE>DEBIT<TRNAMT>-1.00<FITID>3\n"
      "</BANKTRANLIST></STMTRS>\n";
  imports::Problems problems;
  const std::vector<OfxStatement> statements = imports::read_ofx(ofx, "bank.ofx", problems);
  // Exactly three: the text also breaks off before its outer aggregates are closed, and that adds
  // no error of its own.
  ASSERT_EQ(problems.errors().size(), 3u) << problems.text();
  EXPECT_EQ(problems.errors()[0].place.line, 5);
  EXPECT_NE(problems.errors()[0].message.find("\"2024133\" is no date"), std::string::npos);
  EXPECT_EQ(problems.errors()[1].place.line, 6);
  EXPECT_NE(problems.errors()[1].message.find("\"lots\" is no amount"), std::string::npos);
  EXPECT_EQ(problems.errors()[2].place.line, 7);
  EXPECT_NE(problems.errors()[2].message.find("without DTPOSTED"), std::string::npos);

  // A list of its own, so the three errors above cannot be mistaken for this one. Text without an
  // OFX header gives no statement and says why, instead of passing for an empty file.
  imports::Problems none;
  EXPECT_TRUE(imports::read_ofx("Date,Amount\n", "bank.ofx", none).empty());
  EXPECT_NE(none.text().find("no OFX file"), std::string::npos);
}

}  // namespace
