// The account writer under faults, on the built brack2 --import of a journal and of a bank file:
// killed (SIGKILL, through strace) before each of its steps that change the disk, the next
// program that opens the account finds the old account or the new one (with its record of
// imports), never a mix, with nothing of the killed writer left beside it; two writers at once (one
// holding the account, or eight started together) add a transaction once; the 32,767 transactions
// an index can address.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <thread>

#include "formats/account_writer.h"
#include "platform/dos_names.h"
#include "tests/journal/programs.h"
#include "tests/support/environment_variables.h"
#include "tests/support/headless_session.h"

namespace {

using testing_support::read_file;
namespace fs = std::filesystem;

bool contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

using Files = std::map<std::string, std::string>;

// The account's files, its record of imports and the activity log, and whether anything of a
// writer's own lies beside them.
Files account_files(const std::string& dir) {
  Files files;
  for (const char* name : {"CHECKING.DEF", "CHECKING.DTA", "CHECKING.SOR", "CHECKING.BGT",
                           "CHECKING.IMP", "ACTIVITY.LOG"}) {
    files[name] = read_file(dir + "/" + name);
  }
  return files;
}

std::vector<std::string> writer_leftovers(const std::string& dir) {
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator(dir)) {
    const std::string name = entry.path().filename();
    if (contains(name, "brackenfolio")) left.push_back(name);
  }
  return left;
}

constexpr const char* kAppended =
    "\n1991-06-14 * (1041) CITY WATER\n"
    "    Expenses:UTILITIES  $45.00\n"
    "    Assets:CHECKING\n";

class AccountWriterFaults : public testing::Test {
 protected:
  // A sample, and its journal with one transaction written by hand, beside its directory; and
  // a bank download beside it too, of an uncleared record of the account and an item of its own.
  void SetUp() override {
    dir = programs::sample({"--transactions", "20"});
    const std::string beside = fs::path(dir).parent_path().string();
    journal = beside + "/books.journal";
    const programs::Run exported =
        programs::run(dir, {programs::bin("brack2"), "--journal", "CHECKING"});
    ASSERT_EQ(exported.exit_code, 0) << exported.err;
    testing_support::write_file(journal, exported.out + kAppended);

    bank = beside + "/bank.csv";
    const programs::Run rows =
        programs::run(dir, {programs::bin("brack2"), "--report", "4", "CHECKING", "--from",
                            "01-01-90", "--to", "12-31-91", "--format", "csv"});
    std::string uncleared;
    for (const std::string& line : programs::lines_of(rows.out)) {
      if (line.starts_with("transaction,") && line.ends_with(",")) uncleared = line;
    }
    ASSERT_FALSE(uncleared.empty()) << rows.out;
    std::vector<std::string> f;  // row, date, number, payee, amount, balance, cleared
    for (std::size_t at = 0, comma; (comma = uncleared.find(',', at)) != std::string::npos;
         at = comma + 1) {
      f.push_back(uncleared.substr(at, comma - at));
    }
    testing_support::write_file(
        bank, f[1] + ",THE BANK'S NAME," + f[4] + "\n" + "1991-06-14,SERVICE CHARGE,-2.00\n");
    testing_support::write_file(bank + ".rules", "fields date, description, amount\n");
  }

  programs::Run import(const std::string& in, const std::string& file) {
    return programs::run(in, {programs::bin("brack2"), "--import", file, "CHECKING"});
  }
  programs::Run import(const std::string& in) { return import(in, journal); }

  // Killed before each step of an import of the file, the next open finds the old account or
  // the new, and the next import makes the new one.
  void kill_at_every_step(const std::string& file);

  std::string dir, journal, bank;
};

// The steps of a writer that change the disk, for strace to stop at.
constexpr const char* kSteps =
    "write,fsync,fdatasync,rename,renameat,renameat2,link,linkat,unlink,unlinkat,mkdir,mkdirat,"
    "rmdir,chmod,fchmod,fchmodat";

// The program run under strace: the leak checker of a sanitized build cannot run under ptrace.
std::vector<std::string> under_strace(std::vector<std::string> strace_args) {
  const char* options = std::getenv("ASAN_OPTIONS");
  std::vector<std::string> argv = {
      "env",
      std::string("ASAN_OPTIONS=") + (options ? std::string(options) + ":" : "") + "detect_leaks=0",
      "strace", "-qq"};
  argv.insert(argv.end(), strace_args.begin(), strace_args.end());
  return argv;
}

// The steps, in order, of a run of the import in a copy of the directory: each the system
// call's name and its count among the calls of that name (as strace counts for an injection).
std::vector<std::pair<std::string, int>> steps_of_an_import(const std::string& dir,
                                                            const std::string& file) {
  const std::string copy = dir + "-traced", log = dir + "-trace.log";
  fs::copy(dir, copy, fs::copy_options::recursive);
  const programs::Run traced =
      programs::run(copy, under_strace({"-o", log, "-e", std::string("trace=") + kSteps,
                                        programs::bin("brack2"), "--import", file, "CHECKING"}));
  EXPECT_EQ(traced.exit_code, 0) << traced.err;
  std::vector<std::pair<std::string, int>> steps;
  std::map<std::string, int> counts;
  for (const std::string& line : programs::lines_of(read_file(log))) {
    const std::size_t paren = line.find('(');
    if (paren == std::string::npos || line.starts_with("+++")) continue;
    const std::string name = line.substr(0, paren);
    steps.emplace_back(name, ++counts[name]);
  }
  return steps;
}

void AccountWriterFaults::kill_at_every_step(const std::string& file) {
  const Files old_files = account_files(dir);
  const std::string clean = dir + "-clean";
  fs::copy(dir, clean, fs::copy_options::recursive);
  ASSERT_EQ(import(clean, file).exit_code, 0);
  const Files new_files = account_files(clean);
  ASSERT_NE(new_files, old_files);
  fs::remove_all(clean);

  const std::vector<std::pair<std::string, int>> steps = steps_of_an_import(dir, file);
  ASSERT_GT(steps.size(), 30u);
  int found_new = 0;
  for (const auto& [call, nth] : steps) {
    const std::string step = call + " " + std::to_string(nth);
    SCOPED_TRACE("killed before " + step);
    const std::string run_dir = dir + "-" + call + std::to_string(nth);
    fs::copy(dir, run_dir, fs::copy_options::recursive);
    const programs::Run killed = programs::run(
        run_dir, under_strace({"-o", "/dev/null", "-e", "trace=" + call, "-e",
                               "inject=" + call + ":signal=KILL:when=" + std::to_string(nth),
                               programs::bin("brack2"), "--import", file, "CHECKING"}));
    ASSERT_EQ(killed.exit_code, -1) << killed.err;  // ended by the signal (strace too)
    // The next open, a reader: the old account or the new, whole.
    const programs::Run read =
        programs::run(run_dir, {programs::bin("brack2"), "--report", "4", "CHECKING"});
    ASSERT_EQ(read.exit_code, 0) << read.err;
    const Files seen = account_files(run_dir);
    EXPECT_TRUE(seen == old_files || seen == new_files);
    EXPECT_EQ(writer_leftovers(run_dir), std::vector<std::string>{});
    found_new += seen == new_files;
    // The next writer: the transaction once.
    const programs::Run again = import(run_dir, file);
    ASSERT_EQ(again.exit_code, 0) << again.err;
    EXPECT_EQ(account_files(run_dir), new_files);
    fs::remove_all(run_dir);
  }
  EXPECT_GT(found_new, 0);  // kills after the commit point, their change finished by the reader
  fs::remove_all(dir + "-traced");
}

TEST_F(AccountWriterFaults, KilledAtAnyStepTheNextOpenFindsTheOldAccountOrTheNew) {
  if (!programs::on_path("strace")) GTEST_SKIP() << "strace is not installed";
  kill_at_every_step(journal);
}

TEST_F(AccountWriterFaults, KilledAtAnyStepOfABankImportTheNextOpenFindsTheOldOrTheNew) {
  if (!programs::on_path("strace")) GTEST_SKIP() << "strace is not installed";
  kill_at_every_step(bank);
  const programs::Run imported = import(dir, bank);
  EXPECT_EQ(imported.out, "CHECKING: 1 added, 1 cleared, 0 already imported\n");
}

TEST_F(AccountWriterFaults, ASecondWriterIsRefusedAtOnceAndAReaderWaits) {
  testing_support::set_variable("BRACK_DRIVES", "D=" + dir);
  plat::reset_drives_for_tests();
  const Files before = account_files(dir);
  {
    const formats::AccountWriter holding("D:\\CHECKING");
    const auto start = std::chrono::steady_clock::now();
    const programs::Run refused = import(dir);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    EXPECT_EQ(refused.exit_code, 32);
    EXPECT_TRUE(contains(refused.err,
                         "CHECKING is being changed by another program: nothing "
                         "written"))
        << refused.err;
    EXPECT_EQ(account_files(dir), before);
  }
  // A reader started while a writer holds the account reads it when the writer is done.
  std::optional<formats::AccountWriter> holding;
  holding.emplace("D:\\CHECKING");
  std::thread release([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    holding.reset();
  });
  const programs::Run read = programs::run(dir, {programs::bin("brack2"), "--journal", "CHECKING"});
  release.join();
  EXPECT_EQ(read.exit_code, 0) << read.err;
  testing_support::unset_variable("BRACK_DRIVES");
  plat::reset_drives_for_tests();
}

TEST_F(AccountWriterFaults, EightWritersStartedTogetherAddTheTransactionOnce) {
  const std::size_t records = read_file(dir + "/CHECKING.DTA").size() / 145;
  std::vector<pid_t> children;
  for (int i = 0; i < 8; ++i) {
    const pid_t pid = fork();
    if (pid == 0) {
      const programs::Run r = import(dir);
      _exit(r.exit_code == 0 ? 0 : r.exit_code == 32 ? 32 : 1);
    }
    children.push_back(pid);
  }
  int done = 0;
  for (const pid_t pid : children) {
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_TRUE(WEXITSTATUS(status) == 0 || WEXITSTATUS(status) == 32) << WEXITSTATUS(status);
    done += WEXITSTATUS(status) == 0;
  }
  EXPECT_GT(done, 0);
  EXPECT_EQ(read_file(dir + "/CHECKING.DTA").size() / 145, records + 1);
  const std::string log = read_file(dir + "/ACTIVITY.LOG");
  EXPECT_EQ(log.find("\"1041    \""), log.rfind("\"1041    \"")) << log;
}

// 32,766 transactions take one more, not two: the one past the limit is refused with its
// line and nothing is written.
TEST(AccountWriterLimit, TheTransactionPast32767IsRefusedAndNothingWritten) {
  const std::string dir = programs::sample({"--transactions", "32766"});
  const std::string two = dir + "/two.journal";
  testing_support::write_file(two, std::string(kAppended) + kAppended);
  const Files before = account_files(dir);
  const programs::Run refused =
      programs::run(dir, {programs::bin("brack2"), "--import", "two.journal"});
  EXPECT_EQ(refused.exit_code, 31);
  EXPECT_TRUE(refused.err.starts_with(
      "two.journal:6: the transaction would be CHECKING's transaction number 32768 (32767 is "
      "the most)\n"))
      << refused.err;
  EXPECT_EQ(account_files(dir), before);

  testing_support::write_file(two, kAppended);
  const programs::Run added =
      programs::run(dir, {programs::bin("brack2"), "--import", "two.journal"});
  EXPECT_EQ(added.exit_code, 0) << added.err;
  EXPECT_TRUE(contains(added.out, "CHECKING: 1 added, 0 already held")) << added.out;
  const programs::Run count =
      programs::run(dir, {programs::bin("brack2"), "--journal", "CHECKING"});
  EXPECT_TRUE(contains(count.out, ", 32767 transactions, ")) << count.err;
}

}  // namespace
