// The built programs chained on the headless backend: brack2 starts report with the
// hand-over, report hands back, brack2 shows what came back and starts report again or leaves.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/headless_session.h"

namespace {

using testing_support::read_file;
using testing_support::temp_dir;

struct Result {
  int exit_code = -1;
  std::vector<std::string> rows;  // the final screen
  std::string errors;             // standard error
};

class ChainTest : public ::testing::Test {
 protected:
  void SetUp() override {
    base = temp_dir();
    accounts = base + "/accounts";
    tmp = base + "/tmp";
    std::filesystem::create_directories(tmp);
    ASSERT_EQ(run({"--sample", accounts, "--transactions", "120"}).exit_code, 0);
  }

  // Runs brack2 in the account directory with the arguments.
  Result run(std::vector<std::string> args) {
    const std::string dump = base + "/screen.txt", errors = base + "/errors.txt";
    std::filesystem::remove(dump);
    const std::string program = std::string(BRACK_BIN_DIR) + "/brack2";
    args.insert(args.begin(), program);
    pid_t pid = fork();
    if (pid == 0) {
      const int fd = ::open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      dup2(fd, 2);
      if (std::filesystem::exists(accounts)) chdir(accounts.c_str());
      setenv("TMPDIR", tmp.c_str(), 1);
      setenv("BRACK_TODAY", "1991-06-15", 1);
      unsetenv("BRACK_DRIVES");
      std::vector<char*> argv;
      for (std::string& a : args) argv.push_back(a.data());
      argv.push_back(nullptr);
      execv(program.c_str(), argv.data());
      _exit(126);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    Result r;
    r.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::string screen = read_file(dump);
    for (std::size_t start = 0; start < screen.size();) {
      const std::size_t end = screen.find('\n', start);
      r.rows.push_back(screen.substr(start, end - start));
      start = end + 1;
    }
    r.errors = read_file(errors);
    return r;
  }
  Result headless(const std::string& keys) {
    return run({"--headless", "--keys", keys, "--dump-screen", base + "/screen.txt"});
  }
  std::string row(const Result& r, int i) {
    return i < static_cast<int>(r.rows.size()) ? r.rows[i] : "";
  }
  bool tmp_is_empty() { return std::filesystem::is_empty(tmp); }

  std::string base, accounts, tmp;
};

TEST_F(ChainTest, Brack2StartsTheReportMenu) {
  const Result r = headless("");
  EXPECT_EQ(r.exit_code, 3);
  EXPECT_NE(row(r, 1).find(" Report List "), std::string::npos) << r.errors;
  EXPECT_NE(row(r, 20).find("Select desired Report number"), std::string::npos);
}

TEST_F(ChainTest, EscHandsBackToBrack2WhichShowsWhatCameBack) {
  const Result r = headless("{Esc}");
  EXPECT_EQ(r.exit_code, 3);
  EXPECT_NE(row(r, 1).find("back from the reports"), std::string::npos) << r.errors;
  EXPECT_NE(row(r, 3).find("Household checking"), std::string::npos);
  EXPECT_NE(row(r, 5).find("0 of 30"), std::string::npos);
  EXPECT_NE(row(r, 8).find("closed"), std::string::npos);
}

TEST_F(ChainTest, ReportsAgainAndLeaving) {
  const Result again = headless("{Esc}R");
  EXPECT_EQ(again.exit_code, 3);
  EXPECT_NE(row(again, 1).find(" Report List "), std::string::npos);

  std::filesystem::remove_all(tmp);  // what the unfinished run left
  std::filesystem::create_directories(tmp);
  const Result left = headless("{Esc}R{Esc}Q");
  EXPECT_EQ(left.exit_code, 0);
  EXPECT_TRUE(tmp_is_empty());  // the hand-over is gone with its directory

  EXPECT_EQ(headless("{Esc}x{Esc}").exit_code, 0);  // other keys beep, Esc leaves
}

TEST_F(ChainTest, SecondAccountCanBeCombinedInTheChainedReport) {
  const Result r = headless("CSAVINGS{Enter}");
  EXPECT_NE(row(r, 22).find("(2nd = SAVINGS)"), std::string::npos) << r.errors;
}

TEST_F(ChainTest, BadAccountsAndCommandLinesGiveAClearMessage) {
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"NOSUCH"}, {"--bogus"}, {"ONE", "TWO"}, {"--sample"}}) {
    const Result r = run(args);
    EXPECT_EQ(r.exit_code, 2) << args[0];
    EXPECT_TRUE(r.errors.starts_with("brack2: ")) << r.errors;
  }
  testing_support::write_file(accounts + "/CHECKING.SOR", "\x01");
  const Result damaged = run({});
  EXPECT_EQ(damaged.exit_code, 2);
  EXPECT_NE(damaged.errors.find("CHECKING.SOR is damaged"), std::string::npos) << damaged.errors;
  EXPECT_TRUE(tmp_is_empty());
}

}  // namespace
