// An account written by --journal and made again from that journal by --import --create is the
// same account, file for file and byte for byte: samples of both layouts, both date formats and
// several seeds, and a hand-made account of records no sample holds (odd amount texts, blank
// and unknown codes, text lines, an amount past its field, odd kinds and marks, records behind
// the end mark and one the index leaves out, bytes behind the records and the index). Both
// peers read each journal without a word.
#include <gtest/gtest.h>

#include <filesystem>

#include "brack2/account.h"
#include "formats/account_format.h"
#include "formats/account_writer.h"
#include "tests/journal/programs.h"
#include "tests/support/headless_session.h"

namespace {

using testing_support::read_file;
namespace fs = std::filesystem;

constexpr const char* kExtensions[] = {".DEF", ".DTA", ".SOR", ".BGT"};

// The peers read the journal without a message.
void expect_peers_read(const std::string& dir, const std::string& file) {
  if (!programs::on_path("hledger") || !programs::on_path("ledger")) return;
  const programs::Run h = programs::run(dir, {"hledger", "-f", file, "check", "--strict"});
  EXPECT_EQ(h.exit_code, 0) << h.err;
  EXPECT_EQ(h.err + h.out, "");
  const programs::Run l = programs::run(dir, {"ledger", "-f", file, "--pedantic", "bal"});
  EXPECT_EQ(l.exit_code, 0) << l.err;
  EXPECT_EQ(l.err, "");
}

// The journal of the account in dir, then the account made from it in a directory of its own:
// every file equal to the first, and nothing left beside them.
void expect_round_trip(const std::string& dir, const std::string& account) {
  const programs::Run exported =
      programs::run(dir, {programs::bin("brack2"), "--journal", account});
  ASSERT_EQ(exported.exit_code, 0) << exported.err;
  const std::string journal = account + ".journal";
  testing_support::write_file(dir + "/" + journal, exported.out);
  expect_peers_read(dir, journal);

  const std::string made = dir + "/made-" + account;
  fs::create_directories(made);
  if (fs::exists(dir + "/BRACK.PRO")) fs::copy_file(dir + "/BRACK.PRO", made + "/BRACK.PRO");
  const programs::Run created = programs::run(
      made, {programs::bin("brack2"), "--import", "../" + journal, "--create", account});
  ASSERT_EQ(created.exit_code, 0) << created.err;
  for (const char* extension : kExtensions) {
    const std::string name = account + extension;
    ASSERT_EQ(fs::exists(dir + "/" + name), fs::exists(made + "/" + name)) << name;
    if (fs::exists(dir + "/" + name)) {
      EXPECT_EQ(read_file(made + "/" + name), read_file(dir + "/" + name)) << name;
    }
  }
  for (const auto& entry : fs::directory_iterator(made)) {
    const std::string name = entry.path().filename();
    EXPECT_TRUE(name.starts_with(account + ".") || name == "BRACK.PRO" || name == ".stdout" ||
                name == ".stderr" || name == ".tmp")
        << name << " left beside the account";
  }
}

struct Case {
  const char* name;
  std::vector<std::string> options;
};

const Case kSamples[] = {
    {"short", {"--transactions", "150"}},
    {"long_day_first", {"--layout", "long", "--date-format", "dmy", "--seed", "5"}},
    {"short_day_first", {"--date-format", "dmy", "--seed", "9", "--transactions", "250"}},
    {"long", {"--layout", "long", "--seed", "3", "--transactions", "60", "--codes", "201"}},
    {"empty", {"--transactions", "0"}},
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class RoundTrip : public testing::TestWithParam<Case> {};

TEST_P(RoundTrip, TheAccountMadeFromItsJournalIsTheSameFiles) {
  const std::string dir = programs::sample(GetParam().options);
  expect_round_trip(dir, "CHECKING");
  expect_round_trip(dir, "SAVINGS");
  // A sample's records all come back from the journal's fields: no record is carried whole.
  EXPECT_EQ(read_file(dir + "/CHECKING.journal").find(" bytes "), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Samples, RoundTrip, testing::ValuesIn(kSamples),
                         [](const auto& p) { return std::string(p.param.name); });

// A long-layout record of the fields, then the bytes given laid over it at their offsets.
std::string long_record(const formats::RecordFields& fields,
                        const std::vector<std::pair<int, std::string>>& over = {}) {
  std::string bytes = formats::record_bytes(fields, 1);
  for (const auto& [at, text] : over)
    bytes.replace(static_cast<std::size_t>(at), text.size(), text);
  return bytes;
}

formats::RecordFields fields(char kind, const char* number, const char* date, const char* payee,
                             const char* amount,
                             std::vector<std::pair<std::string, std::string>> splits,
                             bool cleared = true) {
  return {kind, number, date, payee, amount, "", std::move(splits), cleared};
}

TEST(RoundTripOdd, AHandMadeAccountOfOddRecordsComesBackByteForByte) {
  const std::string dir = testing_support::temp_dir() + "/odd";
  fs::create_directories(dir);
  std::vector<std::string> records = {
      long_record(fields('C', "1001", "01-05-91", "CITY WATER", "45.00", {{"FOOD", "45.00"}})),
      long_record(fields('C', "1002", "01-06-91", "HALF", ".50", {{"FOOD", ".50"}})),
      long_record(fields('D', "", "01-07-91", "PAY", "  1200.00", {{"PAY", "1200.00"}})),
      long_record(fields('C', "1003", "01-08-91", "NO CODE", "10.00", {{"", "10.00"}})),
      long_record(fields('C', "1004", "01-09-91", "NEW", "12.00", {{"NOCODE", "12.00"}})),
      long_record(fields('C', "1005", "01-10-91", "NOTES", "3.00", {{"FOOD", "3.00"}}),
                  {{91, "the first text line"}, {181, "the fourth"}}),
      long_record(fields('D', "", "01-11-91", "BIG", "1234567890", {{"PAY", "1234567890"}})),
      long_record(fields('C', "1006", "01-12-91", "VOID", "0.00", {{"FOOD", "0.00"}}, false)),
      long_record(fields('C', "1007", "01-13-91", "A  B;C  (x)", "7.00",
                         {{"ODD;NAME", "5.00"}, {"FOOD", "2.00"}})),
      long_record(fields('C', "1008", "01-14-91", "LOWER CLEARED", "1.00", {{"FOOD", "1.00"}}),
                  {{311, "y"}}),
      long_record(fields('B', "9", "01-15-91", "KIND B", "2.00", {{"FOOD", "2.00"}})),
      long_record(fields('C', "1009", "01-16-91", "CAF\x90", "4.00", {{"FOOD", "4.00"}}),
                  {{59, std::string("brackenfolio record 1 C \x01")}}),
      long_record(fields('E', "ATM", "01-17-91", "ATM DEPOSIT", "20.00", {{"PAY", "20.00"}})),
  };
  formats::RecordFields end{'\\', "", "01-17-91", "", "", "", {}, false};
  std::string dta;
  for (const std::string& r : records) dta += r;
  dta +=
      formats::record_bytes(end, 1) + long_record(fields('C', "JUNK", "", "", "", {})) + "partial";
  // Record 13 is left out of the index, record 12 named twice (as the reports then read it).
  std::vector<int> order = {2, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 12};
  formats::AccountFiles files;
  files.def = std::string("Checking of odd records\r\nsub title\r\n  1234.5,1010,1\r\n\x1a");
  files.dta = dta;
  files.sor = formats::index_bytes(order) + "\x07";
  files.bgt = std::string("FOOD,1\r\nPAY,2\r\nUNUSED    ,1\r\nODD;NAME,1\r\nLAST,2");
  formats::AccountWriter(brack2::account_base(dir + "/ODD")).write(files, {}, true);

  expect_round_trip(dir, "ODD");
  const std::string journal = read_file(dir + "/ODD.journal");
  EXPECT_NE(journal.find("; brackenfolio .DTA record 13 "), std::string::npos) << journal;
  EXPECT_NE(journal.find("; brackenfolio .SOR rest %07|\n"), std::string::npos) << journal;
  EXPECT_NE(journal.find("; brackenfolio .DTA rest partial|\n"), std::string::npos) << journal;
  EXPECT_NE(journal.find("; brackenfolio .BGT rest LAST,2|\n"), std::string::npos) << journal;
  EXPECT_NE(journal.find("    ; brackenfolio record 1 C\n"), std::string::npos) << journal;
  EXPECT_NE(journal.find("    ; brackenfolio record 2 C bytes "), std::string::npos) << journal;
}

}  // namespace
