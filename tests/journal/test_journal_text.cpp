// The journal text for records the sample never holds: names that are no valid account names
// or payees as they stand, memos that read as tags, a voided check (a transaction of $0),
// splits that do not add up to the amount, the two-digit-year window, a date that is no date,
// an opening balance too big; and the requests the command line refuses.
#include <gtest/gtest.h>

#include <cstdlib>

#include "brack2/journal.h"
#include "tests/journal/programs.h"
#include "tests/support/headless_session.h"

namespace {

brack2::JournalRecord record(char kind, const std::string& date, const std::string& payee,
                             double amount, std::vector<std::pair<std::string, double>> splits) {
  brack2::JournalRecord r;
  r.kind = kind;
  r.number = "        ";
  r.date = date;
  r.payee = payee;
  r.amount = amount;
  r.memo = "";
  r.splits = std::move(splits);
  return r;
}

brack2::JournalAccount odd_account() {
  brack2::JournalAccount a;
  a.data.base = "C:\\ACCTS\\CHECKING";
  a.data.title = "Joint; checking";
  a.data.opening_balance = 100;
  a.data.codes = {{"FOOD:HOME ", 1}, {"FOOD-HOME ", 1}, {"A  B;C    ", 1}, {"PAY       ", 2}};
  brack2::JournalRecord check =
      record('C', "03-02-91", "*STAR; MARKET", 40, {{"FOOD:HOME ", 30}, {"A  B;C    ", 5}});
  check.memo = "Tel: 555 :x: done:";
  check.cleared = true;
  a.records.push_back(check);
  a.records.push_back(record('C', "03-04-91", "VOID", 0, {{"FOOD-HOME ", 0}}));
  a.records.push_back(record('D', "04-01-24", "", 250, {{"PAY       ", 200}, {"FOOD-HOME ", 10}}));
  a.records.push_back(record('A', "04-02-24", "(CASH)", 20, {{"NEW CODE  ", 20}}));
  return a;
}

TEST(JournalText, NamesPayeesMemosAndDatesAreMadeValidForBothPeers) {
  brack2::JournalSettings settings;
  settings.this_year = 2026;
  const std::string text = brack2::journal_text({odd_account()}, "", "", settings);
  for (const char* line :
       {"account Expenses:FOOD-HOME\n", "account Expenses:FOOD-HOME 2\n",
        "account Expenses:A B-C\n", "account Income:PAY\n", "account Expenses:NEW CODE\n",
        "1991-03-02 * () *STAR, MARKET\n", "    ; Tel : 555 :x : done :\n",
        "    Expenses:Unbudgeted                     $5.00\n",
        "    Assets:CHECKING                         -$40.00\n", "1991-03-04 VOID\n",
        "    Assets:CHECKING                         $0.00\n", "2024-04-01 Deposit\n",
        "    Expenses:FOOD-HOME 2                    -$10.00\n",
        "    Income:Unbudgeted                       -$40.00\n", "2024-04-02 () (CASH)\n",
        "1991-03-02 * Opening balance\n"}) {
    EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
  }

  if (!programs::on_path("ledger") || !programs::on_path("hledger")) GTEST_SKIP();
  const std::string dir = testing_support::temp_dir();
  testing_support::write_file(dir + "/odd.journal", text);
  const programs::Run h = programs::run(dir, {"hledger", "-f", "odd.journal", "check", "--strict"});
  EXPECT_EQ(h.exit_code, 0);
  EXPECT_EQ(h.err + h.out, "");
  const programs::Run l = programs::run(dir, {"ledger", "-f", "odd.journal", "--pedantic", "reg"});
  EXPECT_EQ(l.exit_code, 0);
  EXPECT_EQ(l.err, "");
  EXPECT_NE(l.out.find("*STAR, MARKET"), std::string::npos) << l.out;
}

TEST(JournalText, ADateThatIsNoDateOrAnAmountNoAccountHoldsIsRefused) {
  brack2::JournalAccount a = odd_account();
  a.records[2].date = "02-30-91";
  a.records[2].record = 7;
  try {
    brack2::journal_text({a}, "", "", {});
    FAIL() << "no error";
  } catch (const brack2::AccountError& e) {
    // The file by its host path: C: is the home directory.
    EXPECT_EQ(e.what(), "record 7 of " + std::string(std::getenv("HOME")) +
                            "/ACCTS/CHECKING.DTA has the date \"02-30-91\", which is no date");
  }
  EXPECT_THROW(brack2::journal_text({odd_account()}, "13-01-91", "", {}), brack2::AccountError);
  a = odd_account();
  a.data.opening_balance = 1e30;  // a definition may give any number
  EXPECT_THROW(brack2::journal_text({a}, "", "", {}), brack2::AccountError);
}

// An account named in lower case is the same account: its name is upper-cased as every DOS
// name is, and a second account of the same name in another spelling is not another one.
TEST(JournalCommand, AccountNamesAreUpperCased) {
  const std::string dir = programs::sample({"--transactions", "20"});
  const programs::Run r = programs::run(
      dir, {programs::bin("brack2"), "--journal", "checking", "--second", "Checking"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_NE(r.out.find("account Assets:CHECKING\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("; CHECKING: "), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("Assets:checking"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("Assets:CHECKING 2"), std::string::npos) << r.out;
}

// What the command line refuses: a message on standard error, nothing on standard output.
TEST(JournalCommand, RefusedRequestsWriteNoJournal) {
  const std::string dir = programs::sample({"--transactions", "20"});
  const struct {
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {{"--journal"}, "brack2: --journal needs an account\n"},
      {{"--journal", "CHECKING", "--from"}, "brack2: --from needs a value\n"},
      {{"--journal", "CHECKING", "--bogus"}, "brack2: unknown journal option --bogus\n"},
      {{"--journal", "CHECKING", "--from", "02-30-91"},
       "brack2: --from 02-30-91 is no date (YYYY-MM-DD or MM-DD-YY, the date format of the "
       "accounts)\n"},
      {{"--journal", "NOSUCH"}, "brack2: no account "},
  };
  for (const auto& c : cases) {
    std::vector<std::string> argv = {programs::bin("brack2")};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    const programs::Run r = programs::run(dir, argv);
    EXPECT_EQ(r.exit_code, 2) << c.message;
    EXPECT_TRUE(r.err.starts_with(c.message)) << r.err;
    EXPECT_EQ(r.out, "") << c.message;
  }
}

}  // namespace
