// Account files: second-account names, the definition file, counting with the end mark,
// fetching in date order through the index, splits, and damaged or odd files.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <random>
#include <string>

#include "formats/account_records.h"
#include "platform/dos_names.h"
#include "platform/run_error.h"
#include "platform/speaker.h"
#include "report/program_run.h"
#include "tests/report/account_fixture.h"
#include "tests/support/dos_error.h"
#include "tests/support/environment_variables.h"
#include "tests/support/time_limit.h"

namespace {

using fixture::Account;
using fixture::Txn;
using testing_support::dos_error_of;
using testing_support::HeadlessSession;
using testing_support::write_file;

// The number, date and amount are the same for each transaction, so a test that checks which
// record it got has to tell them apart by payee.
Txn txn(const std::string& payee, char kind = 'C') {
  return Txn{.kind = kind, .number = "1001", .date = "06-01-91", .payee = payee, .amount = "12.50"};
}

// Payees count from 1 like the record numbers, so "PAYEE 2" is record 2 of the file; n of 0 gives
// an empty list, which the empty-file case uses.
std::vector<Txn> numbered(int n) {
  std::vector<Txn> out;
  for (int i = 1; i <= n; ++i) out.push_back(txn("PAYEE " + std::to_string(i)));
  return out;
}

class AccountsTest : public fixture::ReportTest {
 protected:
  // Names the account as a second account and loads it.
  void load(const std::string& name) {
    // The order matters: naming reads the definition, which sets the paths and the layout, and
    // loading then counts the transactions and checks the index by them. Tests that expect an
    // error from loading make the two calls apart, so that an error in naming can't pass for it.
    fixture::accounts().name_second(name);
    fixture::accounts().load_second();
  }
};

TEST_F(AccountsTest, SecondAccountNamesComeFromTheDataPathOrAsTyped) {
  const std::string floppy = testing_support::temp_dir();
  // D: and A: become two separate host directories. The drives are reset after the variable is
  // set, so that the new mapping is the one in use.
  testing_support::set_variable("BRACK_DRIVES", "D=" + data_dir + ";A=" + floppy);
  plat::reset_drives_for_tests();
  std::filesystem::create_directories(data_dir + "/ACCTS");
  std::filesystem::create_directories(data_dir + "/OLD");
  // The three definitions share a file name but differ in their text, so the description shows
  // which one was read. A leading "4." is not part of the description: "4.Savings" gives
  // "Savings", and "4." alone gives an empty one.
  write_file(data_dir + "/ACCTS/SAVINGS.DEF", "4.Savings\r\n");
  write_file(floppy + "/SAVINGS.DEF", "Floppy savings\r\n");
  write_file(data_dir + "/OLD/SAVINGS.DEF", "4.\r\n");
  fixture::block().account.data_path = "D:\\ACCTS\\";

  fixture::accounts().name_second("SAVINGS");
  EXPECT_EQ(fixture::accounts().second().second_dta, "D:\\ACCTS\\SAVINGS.DTA");
  EXPECT_EQ(fixture::accounts().second().second_def, "D:\\ACCTS\\SAVINGS.DEF");
  EXPECT_EQ(fixture::accounts().second().second_sor, "D:\\ACCTS\\SAVINGS.SOR");
  EXPECT_EQ(fixture::accounts().second().second_bgt, "D:\\ACCTS\\SAVINGS.BGT");
  EXPECT_EQ(fixture::accounts().second().second_description, "Savings");
  EXPECT_EQ(fixture::accounts().second().second_name, "SAVINGS");
  EXPECT_EQ(fixture::accounts().second().account_count, 2);

  fixture::accounts().name_second("A:SAVINGS");
  EXPECT_EQ(fixture::accounts().second().second_dta, "A:SAVINGS.DTA");
  EXPECT_EQ(fixture::accounts().second().second_description, "Floppy savings");

  const char drive_before = plat::current_drive();
  // "\OLD\SAVINGS" names a directory but no drive, so it is looked up on the current drive. D: is
  // current only for that one call and the former drive is put back at once, before the checks.
  ASSERT_TRUE(plat::set_current_drive('D'));
  fixture::accounts().name_second("\\OLD\\SAVINGS");
  plat::set_current_drive(drive_before);
  EXPECT_EQ(fixture::accounts().second().second_def, "\\OLD\\SAVINGS.DEF");
  EXPECT_EQ(fixture::accounts().second().second_description, "");

  // An empty name ends the combination: the count of accounts goes back to 1 and the name is
  // cleared.
  fixture::accounts().name_second("");
  EXPECT_EQ(fixture::accounts().second().account_count, 1);
  EXPECT_EQ(fixture::accounts().second().second_name, "");
}

// GOOD is named first so that there is a combination to lose. Each failing name must raise before
// it replaces the name or the paths, or the report would go on with half of another account.
TEST_F(AccountsTest, UnreadableDefinitionsRaiseAndLeaveTheCombinationAlone) {
  write_account({.name = "GOOD"});
  fixture::accounts().name_second("GOOD");
  // Opening a pipe that nobody writes to normally blocks, so a plain open for reading would hang
  // here instead of raising an error.
  mkfifo(host("PIPE.DEF").c_str(), 0600);
  std::filesystem::create_directory(host("FOLDER.DEF"));
  // /dev/zero never ends and holds no line end, so reading it whole, or up to the end of its first
  // line, would never finish.
  std::filesystem::create_symlink("/dev/zero", host("ZERO.DEF"));
  write_file(host("EMPTY.DEF"), "");
  for (const char* name : {"NOSUCH", "PIPE", "FOLDER", "ZERO", "EMPTY", "Q:NODRIVE"}) {
    EXPECT_NE(dos_error_of([&] { fixture::accounts().name_second(name); }), 0) << name;
    EXPECT_EQ(fixture::accounts().second().second_name, "GOOD") << name;
    EXPECT_EQ(fixture::accounts().second().second_dta, "D:\\GOOD.DTA") << name;
  }
}

// Items are counted across commas and line ends alike, so "100.00,1001" on one line and the same
// two on separate lines both make four items. The fifth item chooses the layout: 0, a missing one
// or one that is no number gives short, and another number such as 7 gives long.
TEST_F(AccountsTest, DefinitionGivesTheLayout) {
  struct Case {
    const char* what;
    std::string def;
    // The layout before is mostly the opposite of the expected one, to show that it was really
    // set. The two definitions that end too early expect it unchanged, with three beeps.
    int layout_before, layout, beeps;
    const char* description;
  } cases[] = {
      {"fifth item 1", "4.Savings\r\nBank\r\n100.00,1001,1\r\n", 0, 1, 0, "Savings"},
      {"fifth item 0", "Savings\r\nBank\r\n100.00,1001,0\r\n", 1, 0, 0, "Savings"},
      {"any other value is long", "S\r\nB\r\n1,2,7\r\n", 0, 1, 0, "S"},
      {"four items only: short", "S\r\nB\r\n100.00,1001\r\n", 1, 0, 0, "S"},
      {"four lines only: short", "S\r\nB\r\n100.00\r\n1001\r\n", 1, 0, 0, "S"},
      {"ends after two lines", "S\r\nB\r\n", 1, 1, 3, "S"},
      {"ends after one line", "4.S\r\n", 0, 0, 3, "S"},
      {"fifth item not a number", "S\r\nB\r\n1,2,X\r\n", 1, 0, 0, "S"},
  };
  for (const Case& c : cases) {
    // An account of the layout before, then the account of the definition.
    write_file(host("P.DEF"), "P\r\nB\r\n0,1," + std::to_string(c.layout_before) + "\r\n");
    load("P");
    ASSERT_EQ(fixture::accounts().second().second_layout, c.layout_before) << c.what;
    // A new session for each case, begun after P is loaded, keeps the tones to those of S alone;
    // the last case expects none right after two cases of three.
    HeadlessSession session;
    write_file(host("S.DEF"), c.def);
    load("S");
    EXPECT_EQ(fixture::accounts().second().second_layout, c.layout) << c.what;
    EXPECT_EQ(fixture::accounts().second().second_description, c.description) << c.what;
    const auto& tones = plat::recorded_tones();
    EXPECT_EQ(static_cast<int>(tones.size()), c.beeps) << c.what;
  }
}

// Only the last three records are searched for the mark. With 100 records these are 98 to 100: a
// mark at 99 leaves 98 transactions and drops record 100 too, while a mark at 50 is passed over
// and all 100 count.
TEST_F(AccountsTest, CountStopsAtAnEndMarkAmongTheLastThreeRecords) {
  struct Case {
    const char* what;
    int records, mark_at;  // mark_at 0: no end mark
    std::string tail;      // bytes after the records
    int count;
  } cases[] = {
      {"100 records, mark at 99", 100, 99, "", 98},
      {"mark at the last record", 100, 100, "", 99},
      {"mark at record 98", 100, 98, "", 97},
      {"mark earlier is not looked for", 100, 50, "", 100},
      {"no mark", 100, 0, "", 100},
      {"one record that is the mark", 1, 1, "", 0},
      {"empty file", 0, 0, "", 0},
  };
  for (const Case& c : cases) {
    Account a{.name = "S"};
    a.txns = numbered(c.records);
    // A backslash as the kind makes a record the end mark. Record numbers start at 1 and the
    // vector at 0, hence the minus one.
    if (c.mark_at) a.txns[c.mark_at - 1].kind = '\\';
    for (int r = 1; r <= c.records; ++r) a.order.push_back(r);  // an index for every record
    write_account(a);
    std::string dta = testing_support::read_file(host("S.DTA")) + c.tail;
    write_file(host("S.DTA"), dta);
    load("S");
    EXPECT_EQ(fixture::accounts().second().second_count, c.count) << c.what;
    EXPECT_EQ(fixture::accounts().count(reports::Account::kSecond), c.count) << c.what;
  }
}

TEST_F(AccountsTest, MissingTransactionFileHasNoTransactionsAndIsNotCreated) {
  // Only the definition is written. With no index to list any records, a missing transaction file
  // means an empty account and not a damaged one.
  write_file(host("S.DEF"), "S\r\nB\r\n0,1,0\r\n");
  load("S");
  EXPECT_EQ(fixture::accounts().second().second_count, 0);
  EXPECT_FALSE(std::filesystem::exists(host("S.DTA")));
  EXPECT_FALSE(std::filesystem::exists(host("S.SOR")));
}

TEST_F(AccountsTest, SecondAccountIsReadInIndexOrderInBothLayouts) {
  for (int layout : {0, 1}) {
    Account a{.name = "SAV", .layout = layout};
    a.txns = {txn("FIRST"), txn("SECOND", 'D'), txn("THIRD")};
    a.txns[1].splits = {{"SALARY", "900.00"}, {"BONUS", "100.00"}};
    a.txns[1].cleared = true;
    a.txns[1].amount = "1000.00";
    // Position 1 gives record 3, THIRD, and position 3 gives record 2, SECOND, the deposit that
    // carries the splits. Reading in file order would give other payees at both positions.
    a.order = {3, 1, 2};
    write_account(a);
    load("SAV");
    ASSERT_EQ(fixture::accounts().second().second_layout, layout);
    ASSERT_EQ(fixture::accounts().count(reports::Account::kSecond), 3);
    EXPECT_EQ(fixture::accounts().fetch(reports::Account::kSecond, 1).payee(),
              "THIRD" + std::string(27, ' '));
    const formats::Record t = fixture::accounts().fetch(reports::Account::kSecond, 3);
    // The short layout has 3 split slots and amounts 8 wide, the long one 5 slots and amounts 10
    // wide; codes are 10 wide in both. Fields come back with their padding, so the expected texts
    // keep their trailing blanks.
    EXPECT_EQ(t.split_slots(), layout ? 5 : 3);
    EXPECT_EQ(t.kind(), "D");
    EXPECT_EQ(t.amount(), layout ? "1000.00   " : "1000.00 ");
    EXPECT_EQ(t.split_code(1), "SALARY    ");
    EXPECT_EQ(t.split_amount(2), layout ? "100.00    " : "100.00  ");
    EXPECT_EQ(t.cleared(), "Y");
    EXPECT_EQ(t.date(), "06-01-91");
    EXPECT_EQ(t.split_count(), 2);
  }
}

TEST_F(AccountsTest, CurrentAccountIsReadThroughTheHandedOverIndex) {
  Account a{.name = "CHK", .layout = 1};
  a.txns = {txn("ONE"), txn("TWO"), txn("THREE")};
  // Positions 1 to 3 stand for records 2, 3 and 1, so the first fetch gives TWO and the last gives
  // ONE.
  a.order = {2, 3, 1};
  make_current(a);
  fixture::accounts().open_current();
  EXPECT_EQ(fixture::accounts().count(reports::Account::kCurrent), 3);
  EXPECT_EQ(fixture::accounts().fetch(reports::Account::kCurrent, 1).payee().substr(0, 4), "TWO ");
  EXPECT_EQ(fixture::accounts().fetch(reports::Account::kCurrent, 3).payee().substr(0, 4), "ONE ");
}

// The whole index is checked when the account is loaded, so a bad entry raises 63 there and not in
// the middle of a report at the fetch that meets it.
TEST_F(AccountsTest, DamagedIndexIsABadRecordNumber) {
  struct Case {
    const char* what;
    std::vector<int> order;  // written to the .SOR
    bool remove_sor;
  } cases[] = {
      {"index missing", {1, 2, 3}, true},
      {"index shorter than the count", {1, 2}, false},
      {"record number 0", {1, 0, 3}, false},
      {"record number past the file", {1, 4, 3}, false},
      {"negative record number", {1, -1, 3}, false},
  };
  for (const Case& c : cases) {
    Account a{.name = "BAD", .txns = numbered(3), .order = c.order};
    write_account(a);
    if (c.remove_sor) std::filesystem::remove(host("BAD.SOR"));
    fixture::accounts().name_second("BAD");
    EXPECT_EQ(dos_error_of([] { fixture::accounts().load_second(); }), 63) << c.what;
  }
  // A longer index is fine: only the first count entries matter.
  write_account({.name = "LONG", .txns = numbered(2), .order = {2, 1, 9, 0}});
  // The entries 9 and 0 would both be bad record numbers, but they stand at positions 3 and 4,
  // past the count of 2.
  load("LONG");
  EXPECT_EQ(fixture::accounts().second().second_count, 2);
  // The index is checked against the records before an end mark as the file holds them.
  Account marked{.name = "MARK", .txns = numbered(3), .order = {1, 2}};
  // The file holds three records and the third is the mark, so the count is 2 and an index of two
  // entries is long enough. Positions run from 1 to the count, which makes 3 and 0 errors in the
  // fetches below.
  marked.txns[2].kind = '\\';
  write_account(marked);
  load("MARK");
  EXPECT_EQ(fixture::accounts().second().second_count, 2);
  EXPECT_EQ(dos_error_of([] { fixture::accounts().fetch(reports::Account::kSecond, 3); }), 63);
  EXPECT_EQ(dos_error_of([] { fixture::accounts().fetch(reports::Account::kSecond, 0); }), 63);
}

TEST_F(AccountsTest, DamagedCurrentIndexIsABadRecordNumber) {
  // Entry 5 lies past the three records. After the failed open a fetch of position 1 raises as
  // well, although its own entry is good.
  make_current({.name = "CHK", .txns = numbered(3), .order = {1, 5, 2}});
  EXPECT_EQ(dos_error_of([] { fixture::accounts().open_current(); }), 63);
  EXPECT_EQ(dos_error_of([] { fixture::accounts().fetch(reports::Account::kCurrent, 1); }), 63);
  make_current({.name = "CHK", .txns = numbered(3)});
  fixture::block().account.record_count = 4;  // more transactions than the index holds
  EXPECT_EQ(dos_error_of([] { fixture::accounts().open_current(); }), 63);
  make_current({.name = "CHK", .txns = numbered(3)});
  // The index handed over still lists three records, so the missing file is damage here, and
  // trying to open it must not create it.
  std::filesystem::remove(host("CHK.DTA"));
  EXPECT_EQ(dos_error_of([] { fixture::accounts().open_current(); }), 63);
  EXPECT_FALSE(std::filesystem::exists(host("CHK.DTA")));
}

// Files that disagree are a damaged account whose error names the file at fault: a transaction
// file that ends inside a record (62), or one missing or a link that leads nowhere while the
// index lists records (63), as the second account and as the current one alike.
TEST_F(AccountsTest, FilesThatDisagreeAreADamagedAccountThatNamesTheFile) {
  // Each damage is done twice to newly written files, once for the second account and once for the
  // current one. An error of 62 means a length that is no whole number of records, such as two
  // records and 100 bytes, or three and a single backslash.
  struct Case {
    const char* what;
    std::function<void()> damage;
    int error;
    const char* file;
  } cases[] = {
      {"cut inside a record",
       [&] { std::filesystem::resize_file(host("ACC.DTA"), 2 * formats::kShortRecord + 100); }, 62,
       "D:\\ACC.DTA"},
      {"a partial end mark",
       [&] { write_file(host("ACC.DTA"), testing_support::read_file(host("ACC.DTA")) + "\\"); }, 62,
       "D:\\ACC.DTA"},
      {"missing", [&] { std::filesystem::remove(host("ACC.DTA")); }, 63, "D:\\ACC.DTA"},
      {"a link that leads nowhere",
       [&] {
         // A link can't be created over an existing file, so the file goes first. GONE.DTA is
         // never written, which leaves the link without a target.
         std::filesystem::remove(host("ACC.DTA"));
         std::filesystem::create_symlink(host("GONE.DTA"), host("ACC.DTA"));
       },
       63, "D:\\ACC.DTA"},
      {"index past the records",
       [&] {
         // The second account takes its index from the .SOR and the current one from the block, so
         // both get the bad entry 7. The list in the block has an unused 0 in front, so that
         // positions count from 1.
         write_file(host("ACC.SOR"), formats::index_bytes({1, 2, 7}));
         fixture::block().account.sort_index = {0, 1, 2, 7};  // the current account's, handed over
       },
       63, "D:\\ACC.SOR"},
  };
  // Gives the number and the file as one text, such as "62 D:\ACC.DTA", or "none" if nothing was
  // raised. An exception of another type is not caught and fails the test.
  const auto damage_of = [](const std::function<void()>& read) -> std::string {
    try {
      read();
    } catch (const formats::AccountDamage& e) {
      return std::to_string(e.number()) + " " + e.file_name();
    }
    return "none";
  };
  for (const Case& c : cases) {
    const std::string expected = std::to_string(c.error) + " " + c.file;
    std::filesystem::remove(host("ACC.DTA"));  // a link of the case before not written through
    write_account({.name = "ACC", .txns = numbered(3)});
    c.damage();
    fixture::accounts().name_second("ACC");
    EXPECT_EQ(damage_of([] { fixture::accounts().load_second(); }), expected) << c.what;

    std::filesystem::remove(host("ACC.DTA"));
    make_current({.name = "ACC", .txns = numbered(3)});
    c.damage();
    // The restart follows the damage, so that the count below opens the account anew and meets the
    // damaged files.
    fixture::restart_run();
    // Found when a report first reads the current account, before any record.
    EXPECT_EQ(damage_of([] { fixture::accounts().count(reports::Account::kCurrent); }), expected)
        << c.what;
  }
  // Without the index a missing transaction file is an empty account, as is an empty file.
  write_account({.name = "ACC", .txns = numbered(3)});
  std::filesystem::remove(host("ACC.DTA"));
  // An empty index lists no records, so the missing transaction file no longer contradicts it.
  write_file(host("ACC.SOR"), "");
  load("ACC");
  EXPECT_EQ(fixture::accounts().count(reports::Account::kSecond), 0);
}

// The count is one less than the number of the first blank slot from the second on, or all the
// slots if none is blank. For name, name, blank, name, name slot 3 is blank, which gives 2, and
// the codes after it are not counted.
TEST_F(AccountsTest, SplitsAreCountedByTheBlankCodesFromTheLast) {
  const std::string name = "FOOD", blank = "";
  struct Case {
    int layout;
    std::vector<std::string> codes;
    int splits;
  } cases[] = {
      {0, {name, blank, name}, 1},  // a blank second code gives 1 whatever follows
      {0, {name, name, blank}, 2},
      {0, {name, name, name}, 3},
      {0, {blank, blank, blank}, 1},  // split 1 always counts
      {1, {name, name, name, name, name}, 5},
      {1, {name, name, name, name, blank}, 4},
      {1, {name, name, blank, name, name}, 2},
      {1, {name, blank, name, name, name}, 1},
      {1, {name, name, name, blank, name}, 3},
  };
  for (const Case& c : cases) {
    Account a{.name = "SPL", .layout = c.layout, .txns = {txn("X")}};
    // Blank codes get an amount too, which shows that the code alone decides whether a slot
    // counts.
    for (const std::string& code : c.codes) a.txns[0].splits.push_back({code, "1.00"});
    write_account(a);
    load("SPL");
    EXPECT_EQ(fixture::accounts().fetch(reports::Account::kSecond, 1).split_count(), c.splits);
  }
  // Exactly ten blanks: a code of other blank-looking bytes is a split.
  Account a{.name = "TAB", .txns = {txn("X")}};
  // The tab in slot 2 is not a blank, so that slot counts; slot 3 is empty and ends the count at
  // 2.
  a.txns[0].splits = {{"A", ""}, {"\t", ""}, {"", ""}};
  write_account(a);
  load("TAB");
  EXPECT_EQ(fixture::accounts().fetch(reports::Account::kSecond, 1).split_count(), 2);
}

// Record numbers are 16-bit, so no index names more than 32767 transactions: a huge (here
// sparse) .SOR is read no further than that, quickly and without holding it in memory.
TEST_F(AccountsTest, HugeIndexIsReadOnlyAsFarAsRecordNumbersReach) {
  write_account({.name = "BIG", .txns = numbered(2), .order = {2, 1}});
  // 2^28 bytes are over 134 million two-byte entries. The added ones read as zero, a bad record
  // number, but they lie past the count of 2 and must not matter.
  std::filesystem::resize_file(host("BIG.SOR"), std::uintmax_t{1} << 28);
  const auto start = std::chrono::steady_clock::now();
  load("BIG");
  EXPECT_LT(std::chrono::steady_clock::now() - start,
            testing_support::time_limit(std::chrono::seconds(1)));
  EXPECT_EQ(fixture::accounts().fetch(reports::Account::kSecond, 1).payee().substr(0, 7),
            "PAYEE 2");
}

// A transaction file's length is counted in 64 bits: one of 2^32 + 5 records (a sparse file)
// is that many transactions, which no index can hold, not 5.
TEST_F(AccountsTest, RecordCountsPastTwoToTheThirtySecondAreNotCutShort) {
  write_account({.name = "VAST", .txns = numbered(5)});
  // A short record is 145 bytes. Cut to 32 bits the count would be 5, which the index written for
  // five records fits exactly, so loading would succeed and the missing error would show it.
  std::filesystem::resize_file(host("VAST.DTA"), ((std::uintmax_t{1} << 32) + 5) * 145);
  fixture::accounts().name_second("VAST");
  EXPECT_EQ(dos_error_of([] { fixture::accounts().load_second(); }), 63);
}

TEST_F(AccountsTest, AnyBytesInTheRecordsNeverCrash) {
  // The fixed seed gives the same bytes on each run, so a failure can be repeated.
  std::mt19937 random(3);
  for (int layout : {0, 1}) {
    const int length = layout ? formats::kLongRecord : formats::kShortRecord;
    std::string dta;
    for (int i = 0; i < 40 * length + 17; ++i) dta.push_back(static_cast<char>(random() % 256));
    // Written for its definition, which sets the layout; the transactions and the index are
    // replaced by the bytes below.
    write_account({.name = "RND", .layout = layout, .txns = numbered(1)});
    write_file(host("RND.DTA"), dta);
    std::string sor;
    // Entries are two bytes with the low one first, and run from 40 down to 1, so each names a
    // record that the file holds.
    for (int i = 0; i < 40; ++i) sor += {static_cast<char>(40 - i), '\0'};
    write_file(host("RND.SOR"), sor);
    fixture::accounts().name_second("RND");
    // 17 bytes of a record more: a cut file, said as such.
    EXPECT_EQ(dos_error_of([] { fixture::accounts().load_second(); }), 62);
    // Without the 17 bytes the file is exactly 40 records long. The account keeps its name after
    // the failed load, so it can be loaded again as it is.
    dta.resize(dta.size() - 17);
    write_file(host("RND.DTA"), dta);
    // Random kinds may end the data early (an end mark near the end); what is left reads.
    fixture::accounts().load_second();
    // A random end mark counts only in records 38 to 40, so at least 37 transactions are left.
    EXPECT_GE(fixture::accounts().second().second_count, 37);
    for (int i = 1; i <= fixture::accounts().second().second_count; ++i) {
      EXPECT_GE(fixture::accounts().fetch(reports::Account::kSecond, i).split_count(), 1);
    }
  }
}

}  // namespace
