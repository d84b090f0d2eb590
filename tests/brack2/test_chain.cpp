// The built programs chained on the headless backend: brack2 starts report with the
// hand-over, report hands back, brack2 shows what came back and starts report again or leaves;
// each case both where brack2 and report are one file (the chain in one process, the hand-over
// in memory) and where they are two (exec, the hand-over in a file), with the same screens.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "tests/fault/brack2_run.h"
#include "tests/support/environment_variables.h"
#include "tests/support/headless_session.h"

namespace {

using fault::Outcome;
using testing_support::temp_dir;

class ChainTest : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    base = temp_dir();
    accounts = base + "/accounts";
    tmp = base + "/tmp";
    std::filesystem::create_directories(accounts);
    // Each test starts from a fresh sample of 120 transactions; a failed ASSERT here makes
    // GoogleTest skip the test body.
    ASSERT_EQ(run({"--sample", accounts, "--transactions", "120"}).exit_code, 0);
  }

  // Runs brack2 in the account directory with the arguments.
  Outcome run(std::vector<std::string> args) {
    return fault::run_brack2(accounts, std::move(args), "", GetParam());
  }
  Outcome headless(const std::string& keys) {
    return fault::run_headless(accounts, keys, "", GetParam());
  }
  bool tmp_is_empty() { return std::filesystem::is_empty(tmp); }

  std::string base, accounts, tmp;
};

TEST_P(ChainTest, Brack2StartsTheReportMenu) {
  const Outcome r = headless("");
  EXPECT_EQ(r.exit_code, 3);
  EXPECT_NE(r.row(1).find(" Report List "), std::string::npos) << r.errors;
  EXPECT_NE(r.row(20).find("Select desired Report number"), std::string::npos);
}

TEST_P(ChainTest, EscHandsBackToBrack2WhichShowsWhatCameBack) {
  const Outcome r = headless("{Esc}");
  EXPECT_EQ(r.exit_code, 3);
  EXPECT_NE(r.row(1).find("back from the reports"), std::string::npos) << r.errors;
  EXPECT_NE(r.row(3).find("Household checking"), std::string::npos);
  EXPECT_NE(r.row(5).find("0 of 30"), std::string::npos);
  EXPECT_NE(r.row(8).find("closed"), std::string::npos);
}

TEST_P(ChainTest, ReportsAgainAndLeaving) {
  const Outcome again = headless("{Esc}R");
  EXPECT_EQ(again.exit_code, 3);
  EXPECT_NE(again.row(1).find(" Report List "), std::string::npos);

  std::filesystem::remove_all(tmp);  // what the unfinished run left
  std::filesystem::create_directories(tmp);
  const Outcome left = headless("{Esc}R{Esc}Q");
  EXPECT_EQ(left.exit_code, 0);
  EXPECT_TRUE(tmp_is_empty());  // the hand-over is gone with its directory

  EXPECT_EQ(headless("{Esc}x{Esc}").exit_code, 0);  // other keys beep, Esc leaves
}

// The shell of the shell hot key, started from the report menu, notes the program it was started
// from and what TMPDIR holds: one process and no hand-over file where brack2 and report are one
// file; the report program by exec, and its hand-over, where they are two.
TEST_P(ChainTest, TheChainStaysInOneProcessOnlyWhereBothAreOneFile) {
  const std::string shell = base + "/shell.sh", mark = base + "/mark.txt";
  testing_support::write_file(shell, "#!/bin/sh\nreadlink /proc/$PPID/exe >'" + mark + "'\nls '" +
                                         tmp + "' >>'" + mark + "'\n");
  std::filesystem::permissions(shell, std::filesystem::perms::owner_all);
  testing_support::set_variable("SHELL", shell);
  const Outcome r = headless("{Alt-D}{Esc}Q");
  testing_support::unset_variable("SHELL");
  EXPECT_EQ(r.exit_code, 0) << r.errors;
  const std::string seen = testing_support::read_file(mark);
  if (GetParam() == fault::kInProcessChain) {
    EXPECT_EQ(seen, std::string(BRACK_BIN_DIR) + "/brack2\n");
  } else {
    EXPECT_TRUE(seen.starts_with(std::string(BRACK_EXEC_CHAIN_DIR) + "/report\nbrack2-")) << seen;
  }
  EXPECT_TRUE(tmp_is_empty());
}

TEST_P(ChainTest, SecondAccountCanBeCombinedInTheChainedReport) {
  const Outcome r = headless("CSAVINGS{Enter}");
  EXPECT_NE(r.row(22).find("(2nd = SAVINGS)"), std::string::npos) << r.errors;
}

TEST_P(ChainTest, BadAccountsAndCommandLinesGiveAClearMessage) {
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"NOSUCH"}, {"--bogus"}, {"ONE", "TWO"}, {"--sample"}}) {
    const Outcome r = run(args);
    EXPECT_EQ(r.exit_code, 2) << args[0];
    EXPECT_TRUE(r.errors.starts_with("brack2: ")) << r.errors;
  }
  testing_support::write_file(accounts + "/CHECKING.SOR", "\x01");
  const Outcome damaged = run({});
  EXPECT_EQ(damaged.exit_code, 2);
  EXPECT_NE(damaged.errors.find("CHECKING.SOR is damaged"), std::string::npos) << damaged.errors;
  EXPECT_TRUE(tmp_is_empty());
}

INSTANTIATE_TEST_SUITE_P(OneFileAndTwo, ChainTest,
                         ::testing::Values(fault::kInProcessChain, fault::kExecChain),
                         [](const ::testing::TestParamInfo<std::string>& param) {
                           return param.param == fault::kExecChain ? "Exec" : "InProcess";
                         });

}  // namespace
