// A report file on disk is whole or not there: the built programs write it beside its name and
// move it into place when the report ends, so a full disk, a file-size limit or a signal while
// it is written leave the earlier file as it was and nothing beside it; a name that cannot be
// a file (a link that leads nowhere, a name that is all extension) is refused with its error.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/fault/brack2_run.h"
#include "tests/support/environment_variables.h"
#include "tests/support/headless_session.h"
#include "tests/support/small_file_system.h"

namespace {

using fault::Outcome;
using fault::run_brack2;
using fault::run_headless;
using testing_support::read_file;
using testing_support::write_file;

constexpr const char* kRegister = "4010180{Enter}123199{Enter}";  // report 4 over all dates

bool contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// The error the general handler shows on row 25, as " 61 in ".
std::string shown_error(const Outcome& r) {
  const std::string row = r.row(24);
  const std::size_t in = row.find(" in ");
  if (in == std::string::npos) return "";
  const std::size_t start = row.find_last_not_of("0123456789", in - 1);
  return row.substr(start + 1, in - start - 1);
}

class ReportFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    work = testing_support::temp_dir();
    accounts = work + "/accounts";
    ASSERT_EQ(run_brack2(work, {"--sample", accounts, "--transactions", "3000"}).exit_code, 0);
  }

  // The names in a directory.
  static std::vector<std::string> names_in(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
      names.push_back(e.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  std::string work, accounts;
  // An earlier report that must survive: larger than what is left of a 1 MiB disk under it.
  const std::string earlier = std::string(920000, 'o') + "\r\n";
};

// The disk fills while the report is written: the disk-full error, the earlier report as it
// was, nothing beside it; and the menu once the error's key is typed.
TEST_F(ReportFiles, AFullDiskLeavesTheEarlierReport) {
  const std::string disk = work + "/disk";
  const testing_support::SmallFileSystem small(disk, "1m");
  if (!small.mounted()) GTEST_SKIP() << "no tmpfs can be mounted (needs root)";
  write_file(disk + "/R.TXT", earlier);
  const std::string keys = std::string(kRegister) + "DF:\\R.TXT{Enter}Y";
  const Outcome failed = run_headless(accounts, keys, "F=" + disk);
  EXPECT_EQ(failed.exit_code, 3) << failed.errors;
  EXPECT_EQ(shown_error(failed), "61") << failed.screen();
  EXPECT_EQ(read_file(disk + "/R.TXT"), earlier);
  EXPECT_EQ(names_in(disk), std::vector<std::string>{"R.TXT"});
  const Outcome back = run_headless(accounts, keys + "x", "F=" + disk);
  EXPECT_TRUE(contains(back.screen(), "Select desired Report number")) << back.screen();
  EXPECT_EQ(names_in(disk), std::vector<std::string>{"R.TXT"});
}

// A file-size limit (ulimit -f) is the disk-full error of the write, not a signal that ends
// the program: the same outcome.
TEST_F(ReportFiles, AFileSizeLimitLeavesTheEarlierReport) {
  write_file(accounts + "/R.TXT", earlier);
  const std::vector<std::string> before = names_in(accounts);
  rlimit saved{};
  getrlimit(RLIMIT_FSIZE, &saved);
  rlimit limit = saved;
  limit.rlim_cur = 128 * 1024;  // the program's own signal handling is what is tested
  const auto old_handler = std::signal(SIGXFSZ, SIG_DFL);
  setrlimit(RLIMIT_FSIZE, &limit);
  const Outcome failed = run_headless(accounts, std::string(kRegister) + "DR.TXT{Enter}Y");
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, old_handler);
  EXPECT_EQ(failed.exit_code, 3) << failed.errors;
  EXPECT_EQ(shown_error(failed), "61") << failed.screen();
  EXPECT_EQ(read_file(accounts + "/R.TXT"), earlier);
  EXPECT_EQ(names_in(accounts), before);
}

// A signal that ends the program while the report waits at its end (here sent by the shell of
// the shell hot key) leaves the earlier report and nothing beside it; a report that reaches its
// end takes the name's place.
TEST_F(ReportFiles, ASignalLeavesTheEarlierReportAndTheEndTakesThePlace) {
  write_file(accounts + "/R.TXT", earlier);
  const std::vector<std::string> before = names_in(accounts);
  const std::string shell = work + "/kill_parent.sh";
  write_file(shell, "#!/bin/sh\nkill -TERM $PPID\nsleep 5\n");
  std::filesystem::permissions(shell, std::filesystem::perms::owner_all);
  const std::string report = std::string(kRegister) + "DR.TXT{Enter}Y";
  testing_support::set_variable("SHELL", shell);
  const Outcome killed = run_headless(accounts, report + "{Alt-D}");
  testing_support::unset_variable("SHELL");
  EXPECT_EQ(killed.exit_code, -1) << "ended by its signal";
  EXPECT_TRUE(contains(killed.screen(), "Type EXIT to return")) << killed.screen();
  EXPECT_EQ(read_file(accounts + "/R.TXT"), earlier);
  EXPECT_EQ(names_in(accounts), before);

  const Outcome ended = run_headless(accounts, report + "{Enter}");
  EXPECT_EQ(ended.exit_code, 3) << ended.errors;
  EXPECT_TRUE(read_file(accounts + "/R.TXT").starts_with("06-15-91")) << "the new report";
  EXPECT_EQ(names_in(accounts), before);
}

// A link that leads nowhere is no name a report is written through: refused as a name that is
// no file, and nothing is made where it leads. A name that is all extension (the field takes
// no "Ä", so "Ä.TXT" is typed as ".TXT") is a bad file name: nothing is written either.
TEST_F(ReportFiles, NamesThatCannotBeAReportFileAreRefused) {
  std::filesystem::create_symlink(work + "/elsewhere.txt", accounts + "/LINK.TXT");
  const std::vector<std::string> before = names_in(accounts);
  const Outcome link = run_headless(accounts, std::string(kRegister) + "DLINK.TXT{Enter}");
  EXPECT_EQ(shown_error(link), "75") << link.screen();
  EXPECT_FALSE(std::filesystem::exists(work + "/elsewhere.txt"));

  const Outcome empty_base = run_headless(accounts, std::string(kRegister) + "DÄ.TXT{Enter}");
  EXPECT_EQ(shown_error(empty_base), "64") << empty_base.screen();
  EXPECT_EQ(names_in(accounts), before);
}

}  // namespace
