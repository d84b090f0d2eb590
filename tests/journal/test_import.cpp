// brack2 --import on a sample account and its own journal: transactions written by hand are
// added once (each logged as added, the index in date order, the next check number past them)
// and a second import of the same journal adds nothing; a transaction changed since the export,
// and every transaction the account cannot hold, is refused with its FILE:LINE and nothing is
// written; a dry run leaves every byte and time as it was; --create never makes an account over
// another, nor one from a journal of a date range.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <map>

#include "tests/journal/programs.h"
#include "tests/support/headless_session.h"

namespace {

using testing_support::read_file;
namespace fs = std::filesystem;

bool contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// The files an import may change, by name, with their bytes and modification times.
struct Snapshot {
  std::map<std::string, std::string> bytes;
  std::map<std::string, std::int64_t> times;
  bool operator==(const Snapshot&) const = default;
};

Snapshot snapshot(const std::string& dir) {
  Snapshot s;
  for (const char* name :
       {"CHECKING.DEF", "CHECKING.DTA", "CHECKING.SOR", "CHECKING.BGT", "ACTIVITY.LOG"}) {
    const std::string path = dir + "/" + name;
    struct stat st {};
    stat(path.c_str(), &st);
    s.bytes[name] = read_file(path);
    s.times[name] = st.st_mtim.tv_sec * 1'000'000'000LL + st.st_mtim.tv_nsec;
  }
  return s;
}

class Import : public testing::Test {
 protected:
  void SetUp() override {
    dir = programs::sample({"--transactions", "40"});
    journal = run({"--journal", "CHECKING"}).out;
    lines = static_cast<int>(programs::lines_of(journal).size());
  }

  programs::Run run(std::vector<std::string> args) {
    args.insert(args.begin(), programs::bin("brack2"));
    return programs::run(dir, args);
  }

  // The journal with text appended, written as NAME in the account's directory.
  std::string with(const std::string& text, const std::string& name = "books.journal") {
    testing_support::write_file(dir + "/" + name, journal + "\n" + text);
    return name;
  }

  std::string dir, journal;
  int lines = 0;  // of the journal as exported; what is appended begins two lines later
};

const char* const kHandWritten =
    "1991-06-14 * (1041) CITY WATER\n"
    "    ; June bill\n"
    "    Expenses:UTILITIES          $40.00\n"
    "    Expenses:PHONE               $5.00\n"
    "    Assets:CHECKING\n"
    "\n"
    "1991-06-14 (ATM) CASH\n"
    "    Expenses:MISC ATM  $60\n"
    "    Assets:CHECKING   -$60\n"
    "\n"
    "1991/06/02 Salary\n"
    "    Assets:CHECKING     $1,250.00\n"
    "    Income:SALARY\n";

TEST_F(Import, AHandWrittenTransactionIsAddedOnceThenHeld) {
  const std::string file = with(kHandWritten);
  const Snapshot before = snapshot(dir);
  const programs::Run first = run({"--import", file, "CHECKING"});
  ASSERT_EQ(first.exit_code, 0) << first.err;
  const int at = lines + 2;
  EXPECT_EQ(first.out, file + ":" + std::to_string(at) +
                           ": added check 1041 of 06-14-91, CITY WATER, 45.00\n" + file + ":" +
                           std::to_string(at + 6) +
                           ": added ATM withdrawal ATM of 06-14-91, CASH, 60.00\n" + file + ":" +
                           std::to_string(at + 10) +
                           ": added deposit of 06-02-91, Salary, 1250.00\n" +
                           "CHECKING: 3 added, 40 already held\n");

  // Report 4 lists them in date order; the log has them as added; the next check follows.
  const programs::Run register_ =
      run({"--report", "4", "CHECKING", "--from", "06-01-91", "--to", "06-30-91"});
  ASSERT_EQ(register_.exit_code, 0) << register_.err;
  const std::string& r4 = register_.out;
  EXPECT_TRUE(contains(r4, "06-02          Salary                                1250.00*")) << r4;
  EXPECT_TRUE(contains(r4, "06-14 1041     CITY WATER                              45.00")) << r4;
  EXPECT_TRUE(contains(r4, "06-14 ATM      CASH                                    60.00")) << r4;
  EXPECT_LT(r4.find("Salary"), r4.find("CITY WATER"));
  const std::string log = read_file(dir + "/ACTIVITY.LOG");
  EXPECT_TRUE(log.ends_with(
      "1,\"1041    \",\"06-14-91\",\"CITY WATER                      \",\"     45.00\",1\r\n"
      "3,\"ATM     \",\"06-14-91\",\"CASH                            \",\"     60.00\",1\r\n"
      "2,\"        \",\"06-02-91\",\"Salary                          \",\"   1250.00\",1\r\n"))
      << log;
  EXPECT_TRUE(read_file(dir + "/CHECKING.DEF").ends_with(",1042,0\r\n"));
  const Snapshot after = snapshot(dir);
  EXPECT_EQ(after.bytes.at("CHECKING.BGT"), before.bytes.at("CHECKING.BGT"));
  // The replaced files are kept, the code list among them only as it was not rewritten.
  for (const char* name : {"CHECKING.DEF", "CHECKING.DTA", "CHECKING.SOR", "ACTIVITY.LOG"}) {
    EXPECT_EQ(read_file(dir + "/CHECKING.BACKUP/1/" + name), before.bytes.at(name)) << name;
  }
  EXPECT_FALSE(fs::exists(dir + "/CHECKING.BACKUP/1/CHECKING.BGT"));

  // The same journal again, and the account's journal as it is now: nothing added.
  const programs::Run again = run({"--import", file});
  ASSERT_EQ(again.exit_code, 0) << again.err;
  EXPECT_EQ(again.out, "CHECKING: 0 added, 43 already held\n");
  testing_support::write_file(dir + "/now.journal", run({"--journal", "CHECKING"}).out);
  const programs::Run now = run({"--import", "now.journal"});
  EXPECT_EQ(now.out, "CHECKING: 0 added, 43 already held\n");
  EXPECT_EQ(snapshot(dir), after);
  EXPECT_FALSE(fs::exists(dir + "/CHECKING.BACKUP/2"));
}

TEST_F(Import, ADryRunLeavesEveryByteAndTime) {
  const std::string file = with(kHandWritten);
  const Snapshot before = snapshot(dir);
  const programs::Run dry = run({"--import", file, "--dry-run"});
  ASSERT_EQ(dry.exit_code, 0) << dry.err;
  EXPECT_TRUE(dry.out.starts_with(file + ":" + std::to_string(lines + 2) +
                                  ": would add check 1041 of 06-14-91, CITY WATER, 45.00\n"))
      << dry.out;
  EXPECT_TRUE(
      dry.out.ends_with("CHECKING: 3 to add, 40 already held (a dry run: nothing written)\n"))
      << dry.out;
  EXPECT_EQ(snapshot(dir), before);
  EXPECT_FALSE(fs::exists(dir + "/CHECKING.BACKUP"));
}

TEST_F(Import, ATransactionChangedSinceTheExportIsRefusedAndNothingWritten) {
  // The second check's payee changed in the journal, its record mark kept.
  const std::size_t record = journal.find("    ; brackenfolio record 2 C\n");
  ASSERT_NE(record, std::string::npos);
  const std::size_t head = journal.rfind("\n19", record) + 1;
  const std::size_t payee = journal.find(") ", head) + 2;
  journal.replace(payee, journal.find('\n', payee) - payee, "SOMEONE ELSE");
  const int line = static_cast<int>(programs::lines_of(journal.substr(0, head)).size()) + 1;
  const std::string file = with(kHandWritten);
  const Snapshot before = snapshot(dir);
  const programs::Run r = run({"--import", file});
  EXPECT_EQ(r.exit_code, 30);
  EXPECT_TRUE(r.err.starts_with(file + ":" + std::to_string(line) +
                                ": the transaction of record 2 of CHECKING is not what the "
                                "record holds"))
      << r.err;
  EXPECT_TRUE(contains(r.err, "brack2: nothing written")) << r.err;
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(snapshot(dir), before);
  EXPECT_FALSE(fs::exists(dir + "/CHECKING.BACKUP"));
}

// Each transaction is appended alone; each is refused with its line, the status and nothing
// written.
TEST_F(Import, WhatTheAccountCannotHoldIsRefusedWithItsLine) {
  const struct {
    const char* text;
    int line;  // from the transaction's first
    int status;
    const char* message;
  } cases[] = {
      {"1991-06-14 X\n    Expenses:NOSUCH  $1\n    Assets:CHECKING\n", 1, 30,
       "the code NOSUCH is not in CHECKING's code list (--add-codes adds it)"},
      {"1991-06-14 X\n    Income:RENT  -$1\n    Assets:CHECKING\n", 1, 30,
       "Income:RENT, but RENT is an expense code of CHECKING"},
      {"1991-06-14 X\n    Expenses:RENT  1 EUR\n    Assets:CHECKING  -1 EUR\n", 1, 30,
       "the commodity EUR is not the account's ($)"},
      {"1991-06-14 X\n    Expenses:RENT  $1\n    Assets:CHECKING  -$2\n", 0, 30,
       "the postings do not balance (they leave -1.00)"},
      {"1991-06-14 X\n    Expenses:RENT  $1\n    Equity:Other  $1\n    Assets:CHECKING\n", 2, 30,
       "a posting to Equity:Other, which Assets:CHECKING cannot hold"},
      {"1991-06-14 X\n    Expenses:RENT  $1.005\n    Assets:CHECKING\n", 1, 30,
       "the amount 1.005 holds a fraction of a cent"},
      {"include other.journal\n", 0, 30, "the directive \"include\" is not taken"},
      {"06/14 X\n    Expenses:RENT  $1\n    Assets:CHECKING\n", 0, 30,
       "the date 06/14 has no year"},
      {"1991-06-14 X\n    Expenses:RENT  $1\n    Expenses:PHONE  $1\n    Expenses:CAR  $1\n"
       "    Expenses:TAXES  $1\n    Assets:CHECKING\n",
       4, 31, "more splits than the 3 of the account's short layout"},
      {"1991-06-14 X\n    Expenses:RENT  $100000\n    Assets:CHECKING\n", 0, 31,
       "the amount 100000.00 is past the 8 characters of the account's amount field"},
      {"1899-06-14 X\n    Expenses:RENT  $1\n    Assets:CHECKING\n", 0, 31,
       "the date 1899-06-14 cannot be written with a two-digit year"},
      {"1991-06-14 (123456789) X\n    Expenses:RENT  $1\n    Assets:CHECKING\n", 0, 31,
       "the code \"123456789\" is longer than the 8 characters of its field"},
  };
  const Snapshot before = snapshot(dir);
  for (const auto& c : cases) {
    const std::string file = with(c.text);
    const programs::Run r = run({"--import", file, "CHECKING"});
    EXPECT_EQ(r.exit_code, c.status) << c.text << r.err;
    const std::string where = file + ":" + std::to_string(lines + 2 + c.line) + ": ";
    EXPECT_TRUE(r.err.starts_with(where + c.message)) << c.text << r.err;
    EXPECT_EQ(r.out, "") << c.text;
  }
  EXPECT_EQ(snapshot(dir), before);
}

TEST_F(Import, AddCodesAddsACodeTheListLacksWithItsType) {
  const std::string file =
      with("1991-06-14 Lottery\n    Income:LOTTERY  -$5\n    Assets:CHECKING\n");
  const std::string codes = read_file(dir + "/CHECKING.BGT");
  const programs::Run r = run({"--import", file, "--add-codes"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_TRUE(r.out.ends_with("CHECKING: 1 added, 40 already held, 1 codes added\n")) << r.out;
  EXPECT_EQ(read_file(dir + "/CHECKING.BGT"), codes + "LOTTERY,2\r\n");
}

TEST_F(Import, CreateMakesNoAccountOverAnotherNorFromADateRange) {
  testing_support::write_file(dir + "/whole.journal", journal);
  const Snapshot before = snapshot(dir);
  const programs::Run over = run({"--import", "whole.journal", "--create", "CHECKING"});
  EXPECT_EQ(over.exit_code, 34) << over.err;
  EXPECT_TRUE(contains(over.err, "CHECKING.DEF is there already")) << over.err;
  EXPECT_EQ(snapshot(dir), before);

  const programs::Run ranged_journal =
      run({"--journal", "CHECKING", "--from", "01-01-91", "--to", "06-30-91"});
  testing_support::write_file(dir + "/range.journal", ranged_journal.out);
  const programs::Run ranged = run({"--import", "range.journal", "--create", "PART"});
  EXPECT_EQ(ranged.exit_code, 30) << ranged.err;
  EXPECT_TRUE(contains(ranged.err, "range.journal:3: the journal holds ")) << ranged.err;
  EXPECT_TRUE(contains(ranged.err, " of the 40 transactions of Assets:CHECKING")) << ranged.err;
  EXPECT_FALSE(fs::exists(dir + "/PART.DEF"));
}

// A block that counts more transactions than records, its index filled up by a record given
// three times, makes no account: the account's transactions are records before its end mark.
// (A record named twice in the index is the account's own affair: it comes back as it was.)
TEST_F(Import, CreateRefusesMoreTransactionsThanRecords) {
  std::string more = journal;
  const std::string counts = "40 transactions, 41 records";
  ASSERT_NE(more.find(counts), std::string::npos) << journal;
  more.replace(more.find(counts), counts.size(), "42 transactions, 41 records");
  const std::size_t first = more.find("; brackenfolio record 1 ");
  ASSERT_NE(first, std::string::npos);
  const std::size_t begin = more.rfind("\n\n", first) + 2;
  const std::string again = "\n" + more.substr(begin, more.find("\n\n", first) - begin) + "\n";
  more += again + again;
  testing_support::write_file(dir + "/more.journal", more);
  const programs::Run made = run({"--import", "more.journal", "--create", "PART"});
  EXPECT_EQ(made.exit_code, 30) << made.err;
  EXPECT_TRUE(contains(made.err,
                       "more.journal:3: the block of Assets:CHECKING counts 42 "
                       "transactions, more than its 41 records"))
      << made.err;
  EXPECT_FALSE(fs::exists(dir + "/PART.DEF"));
}

}  // namespace
