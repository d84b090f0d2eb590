// The spreadsheet export read by a real spreadsheet program: report 1 and report 2 .DIF files
// converted to CSV by LibreOffice Calc (soffice, headless), with the code names in the first
// column and the amounts beside them. Without soffice on the PATH the binary exits with 77,
// which the test registration counts as skipped.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/report/budget_fixture.h"
#include "tests/support/headless_session.h"
#include "tests/support/on_path.h"

extern char** environ;

namespace {

constexpr int kSkipped = 77;

// Converts the files to CSV into out_dir with a profile of its own; its output goes to
// /dev/null. The exit status of soffice.
int convert_to_csv(const std::vector<std::string>& files, const std::string& out_dir,
                   const std::string& profile_dir) {
  std::vector<std::string> args = {"soffice",    "-env:UserInstallation=file://" + profile_dir,
                                   "--headless", "--convert-to",
                                   "csv",        "--outdir",
                                   out_dir};
  args.insert(args.end(), files.begin(), files.end());
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, "soffice", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::vector<std::string> csv_lines(const std::string& path) {
  std::vector<std::string> lines;
  std::istringstream text(testing_support::read_file(path));
  for (std::string line; std::getline(text, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

class DifInCalcTest : public budget_fixture::BudgetTest {};

TEST_F(DifInCalcTest, CalcReadsCodeNamesAndAmounts) {
  budget_fixture::set_range("01-15-91", "03-02-91");
  budget_fixture::mark({1, 2, 5});
  run_report(1, "TOTALS.DIF");
  budget_fixture::set_range("02-01-91", "04-30-91");
  budget_fixture::mark({4});
  run_report(2, "MONTHS.DIF");

  const std::string out_dir = testing_support::temp_dir();
  ASSERT_EQ(convert_to_csv({host("TOTALS.DIF"), host("MONTHS.DIF")}, out_dir,
                           testing_support::temp_dir()),
            0);
  EXPECT_EQ(csv_lines(out_dir + "/TOTALS.csv"), (std::vector<std::string>{
                                                    "FOOD      ,90",
                                                    "GAS       ,25",
                                                    "SALARY    ,82",
                                                }));
  // January to December: January is an empty cell before February to April (Calc leaves
  // the empty cells after the last amount out of its CSV).
  EXPECT_EQ(csv_lines(out_dir + "/MONTHS.csv"), (std::vector<std::string>{
                                                    "FOOD      ,,60,0,0",
                                                    "GAS       ,,15,0,0",
                                                    "BONUS     ,,0,0,0",
                                                    "SALARY    ,,100,-18,0",
                                                }));
}

}  // namespace

int main(int argc, char** argv) {
  if (!support::on_path("soffice")) {
    std::printf(
        "soffice (LibreOffice Calc, Debian package libreoffice-calc) is not installed: "
        "skipping the spreadsheet test\n");
    return kSkipped;
  }
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
