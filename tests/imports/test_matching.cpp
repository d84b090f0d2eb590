// Duplicates: what each bank item does to an account (already imported, clears a record, or
// is added), and the record of what each import took, read back from any bytes.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "imports/bank_matching.h"
#include "imports/csv_import.h"
#include "imports/import_record.h"

namespace {

using imports::AccountEntry;
using imports::BankItem;
using imports::Decision;

// An item as a bank file would give it. The identity is made from date, cents and payee without
// the number, so two checks of one day, amount and payee share an identity. It has to be computed
// from i.payee, since the parameter has already been moved from.
BankItem item(formats::DateParts date, long long cents, std::string number = "",
              std::string payee = "X") {
  BankItem i;
  i.date = date;
  i.cents = cents;
  i.number = std::move(number);
  i.payee = std::move(payee);
  i.identity = imports::content_identity(date, cents, i.payee);
  return i;
}

// Reads a CSV of three columns with the smallest set of rules. The problems stay in here, so a
// sample with a mistake would show up only as a wrong count of items in the test.
std::vector<BankItem> csv_items(const std::string& csv) {
  imports::Problems problems;
  const imports::CsvRules rules = imports::parse_rules("fields date, description, amount\n", "r",
                                                       imports::read_host_file, problems);
  return imports::read_csv(csv, "bank.csv", rules, 2026, problems);
}

// Two equal COFFEE lines in one file are two purchases, while the same pair in a second file is
// the pair already known. The test holds both: twins are kept apart within a file and found again
// across files.
TEST(Matching, AFileImportedTwiceOrOverlappingAddsNothingTwice) {
  const std::string march = "2024-03-01,RENT,-900\n2024-03-02,COFFEE,-3\n2024-03-02,COFFEE,-3\n";
  const std::string overlap = "2024-03-02,COFFEE,-3\n2024-03-02,COFFEE,-3\n2024-03-05,BOOKS,-20\n";
  std::set<std::string> taken;
  for (const BankItem& i : csv_items(march)) taken.insert(i.identity);

  const std::vector<BankItem> again = csv_items(march);
  // The account's records are left empty, so only the identities taken before can decide.
  for (const Decision& d : imports::decide(again, taken, {})) {
    EXPECT_EQ(d.kind, Decision::already_imported);
  }
  const std::vector<Decision> d = imports::decide(csv_items(overlap), taken, {});
  ASSERT_EQ(d.size(), 3u);
  EXPECT_EQ(d[0].kind, Decision::already_imported);
  EXPECT_EQ(d[1].kind, Decision::already_imported) << "the second twin was taken too";
  EXPECT_EQ(d[2].kind, Decision::add);

  // Both files in one run: the second finds what the first took.
  std::vector<BankItem> both = csv_items(march);
  for (BankItem& i : csv_items(march)) both.push_back(i);
  const std::vector<Decision> run = imports::decide(both, {}, {});
  // Three of the six items are added: RENT and both coffees. Two would mean that the twins were
  // merged, and six that the second file was not recognised.
  EXPECT_EQ(std::count_if(run.begin(), run.end(),
                          [](const Decision& x) { return x.kind == Decision::add; }),
            3);
}

// Records typed by hand have no identity from a bank, so they are found by amount, date and check
// number. The expected record numbers depend on the order of both lists: a record claimed by one
// item is no longer free for the next.
TEST(Matching, ATypedRecordIsClearedNotDoubled) {
  // Each entry is the record's number, its date, the cents, the check number and whether it is
  // cleared already.
  const std::vector<AccountEntry> records = {
      {1, {2024, 3, 1}, -4500, "1001", false},  // the check as typed, cashed days later
      {2, {2024, 3, 1}, -4500, "1002", false},  // another check of the same amount
      {3, {2024, 3, 3}, -1250, "", true},       // reconciled by hand already
      {4, {2024, 3, 10}, 120000, "", false},    // a deposit
      {5, {2024, 3, 20}, -3000, "", false},    {6, {2024, 3, 24}, -3000, "", false},
  };
  const std::vector<BankItem> items = {
      item({2024, 3, 4}, -4500, "1002"),  // check 1002: not record 1, though nearer in number
      item({2024, 3, 5}, -4500, "1001"),  item({2024, 3, 4}, -1250),
      item({2024, 3, 10}, -120000),        // money out: not the deposit
      item({2024, 3, 15}, -4500, "1003"),  // a check number that no record has
      item({2024, 3, 23}, -3000),          // the nearer of two
      item({2024, 3, 22}, -3000),          // the other one: each record once
      item({2024, 4, 30}, -3000),          // outside the days
  };
  // No identities were taken before, so each decision comes from the records. The decisions stand
  // in the order of the items.
  const std::vector<Decision> d = imports::decide(items, {}, records);
  ASSERT_EQ(d.size(), items.size());
  EXPECT_EQ(d[0].kind, Decision::clear);
  // Records 1 and 2 have the same date and amount; the check number alone makes it record 2.
  EXPECT_EQ(d[0].record, 2);
  EXPECT_EQ(d[1].kind, Decision::clear);
  EXPECT_EQ(d[1].record, 1);
  // Record 3 was reconciled by hand, so there is nothing left to clear, but the item must not be
  // added as a second record either.
  EXPECT_EQ(d[2].kind, Decision::already_cleared);
  EXPECT_EQ(d[2].record, 3);
  // The amounts are compared with their sign: -120000 does not meet the deposit of 120000.
  EXPECT_EQ(d[3].kind, Decision::add);
  EXPECT_EQ(d[4].kind, Decision::add);
  EXPECT_EQ(d[5].kind, Decision::clear);
  // 23 March is one day from record 6 and three days from record 5.
  EXPECT_EQ(d[5].record, 6);
  EXPECT_EQ(d[6].kind, Decision::clear);
  // 22 March is two days from both records, but record 6 went to the item before it, which leaves
  // record 5.
  EXPECT_EQ(d[6].record, 5);
  EXPECT_EQ(d[7].kind, Decision::add);
}

// A missing number contradicts nothing, so an item without one can still clear a typed check.
// Leading zeros and the blanks that pad a field do not count: "001001" and "1001    " are one
// number.
TEST(Matching, CheckNumbersDifferOnlyWhenBothAreGiven) {
  EXPECT_FALSE(imports::numbers_differ("", "1001"));
  EXPECT_FALSE(imports::numbers_differ("001001", "1001    "));
  EXPECT_TRUE(imports::numbers_differ("1001", "1002"));
}

TEST(ImportRecord, WrittenAndReadBack) {
  imports::ImportRecord record;
  record.runs.push_back({"2024-03-05", {"bank march.csv", "50%.ofx"}, {}});
  // An item is a flag for added, the number of its record and its identity. The blank and the bar
  // inside the id and the account are there to be escaped.
  record.runs[0].items.push_back({true, 412, imports::ofx_identity("123 4", "A|1", -4500)});
  record.runs[0].items.push_back({false, 398, "item|2024-03-02|-1250|CITY%20WATER"});
  record.runs.push_back({"2024-04-01", {"april.qif"}, {}});
  const std::string bytes = imports::import_record_bytes(record);
  // Blanks separate the words of a line, so a blank inside a name is written as %20, and the
  // percent sign itself as %25 to keep that reversible. A bar within a part of the identity
  // becomes %7C, while the bars between the parts stay.
  EXPECT_TRUE(
      bytes.starts_with("Brackenfolio imports 1\r\nimport 2024-03-05 bank%20march.csv "
                        "50%25.ofx\r\nadded 412 ofx|123%204|A%7C1|-4500\r\n"));
  imports::Problems problems;
  const imports::ImportRecord back = imports::read_import_record(bytes, "CHECKING.IMP", problems);
  ASSERT_FALSE(problems.has_errors()) << problems.text();
  ASSERT_EQ(back.runs.size(), 2u);
  EXPECT_EQ(back.runs[0].files, record.runs[0].files);
  EXPECT_EQ(back.runs[0].items.size(), 2u);
  EXPECT_FALSE(back.runs[0].items[1].added);
  EXPECT_EQ(back.runs[0].items[1].record, 398);
  EXPECT_EQ(back.identities(), record.identities());
  // Writing what was read gives the same bytes, so loading and saving the record leaves the file
  // unchanged, and no text is escaped twice.
  EXPECT_EQ(imports::import_record_bytes(back), bytes);
}

// Numbers, dates and escapes are checked strictly: a record number of 0 or 99999, a month without
// its zero and the cut-off escape "%2" are all refused, as is an item that stands before the first
// import line.
TEST(ImportRecord, ADamagedLineIsAnErrorAtItsLine) {
  const std::string good = "Brackenfolio imports 1\r\nimport 2024-03-05 a.csv\r\n";
  const struct {
    std::string bytes;
    int line;
  } cases[] = {
      {"Brackenfolio imports 9\r\n", 1},
      {std::string("\x00\xFF garbage", 10), 1},
      {good + "added 12\r\n", 3},
      {good + "added 0 x\r\n", 3},
      {good + "added 99999 x\r\n", 3},
      {good + "removed 3 x\r\n", 3},
      {good + "import 2024-3-5 a.csv\r\n", 3},
      {good + "import 2024-03-05 a%2\r\n", 3},
      {"Brackenfolio imports 1\r\nadded 3 x\r\n", 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes);
    imports::Problems problems;
    imports::read_import_record(c.bytes, "CHECKING.IMP", problems);
    ASSERT_TRUE(problems.has_errors());
    EXPECT_EQ(problems.errors()[0].place.line, c.line) << problems.text();
  }
  imports::Problems problems;
  // Empty bytes are an account without any import so far, not a damaged file.
  EXPECT_TRUE(imports::read_import_record("", "CHECKING.IMP", problems).runs.empty());
  EXPECT_FALSE(problems.has_errors());
}

}  // namespace
