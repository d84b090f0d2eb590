// The built programs with outputs that cannot take a report and printers that do not read:
// nothing waits for ever, each report is one print job, a printer command never outlives its
// job, and the hand-over's private directory goes however the chain ends.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "tests/fault/brack2_run.h"
#include "tests/support/environment_variables.h"
#include "tests/support/headless_session.h"
#include "tests/support/processes.h"

namespace {

using fault::Outcome;
using fault::run_brack2;
using fault::run_headless;
using testing_support::read_file;

constexpr const char* kMenuLine = "Select desired Report number";
constexpr const char* kRegister = "4010180{Enter}123199{Enter}";     // report 4 over all dates
constexpr const char* kBudget = "1010180{Enter}123199{Enter}{F10}";  // report 1, all codes

bool contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

class OutputEnds : public ::testing::Test {
 protected:
  void SetUp() override {
    work = testing_support::temp_dir();
    accounts = work + "/accounts";
    ASSERT_EQ(run_brack2(work, {"--sample", accounts, "--transactions", "3000"}).exit_code, 0);
  }
  void TearDown() override { testing_support::unset_variable("BRACK_LPT1"); }

  std::string path(const std::string& name) const { return accounts + "/" + name; }
  void make_fifo(const std::string& name) const {
    ASSERT_EQ(mkfifo(path(name).c_str(), 0600), 0) << name;
  }
  // What the chain left in its TMPDIR.
  std::vector<std::string> left_in_tmp() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::recursive_directory_iterator(work + "/tmp")) {
      names.push_back(e.path().string());
    }
    return names;
  }

  std::string work, accounts;
};

// A pipe without a reader as each kind of output file: the error and the menu, at once. A
// screen dump that cannot be written is left out, as always, and the screen goes on.
TEST_F(OutputEnds, APipeAsAnyOutputFileIsRefusedAtOnce) {
  struct Case {
    const char* what;
    const char* pipe;
    std::string keys;
    const char* printer;  // BRACK_LPT1, or nullptr
    bool error_shown;
  };
  const Case cases[] = {
      {"report file", "PIPE.TXT", std::string(kRegister) + "DPIPE.TXT{Enter}Y", nullptr, true},
      {"spreadsheet", "PIPE.DIF", std::string(kBudget) + "DPIPE.DIF{Enter}Y", nullptr, true},
      {"graph", "PIPE.GRF", std::string(kBudget) + "DPIPE.GRF{Enter}Y", nullptr, true},
      {"printer file", "LPT.PIPE", std::string(kRegister) + "P{Enter}", "LPT.PIPE", true},
      {"screen dump", "SCREEN.DMP", "{Alt-S}", nullptr, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    make_fifo(c.pipe);
    if (c.printer) testing_support::set_variable("BRACK_LPT1", path(c.printer));
    const Outcome first = run_headless(accounts, c.keys);
    EXPECT_EQ(first.exit_code, 3) << first.errors;
    EXPECT_EQ(contains(first.row(24), " in ") && contains(first.row(24), "press any key"),
              c.error_shown)
        << first.screen();
    const Outcome back = run_headless(accounts, c.keys + (c.error_shown ? "x" : ""));
    EXPECT_TRUE(contains(back.screen(), kMenuLine)) << back.screen();
    testing_support::unset_variable("BRACK_LPT1");
  }
}

TEST_F(OutputEnds, TheNullDeviceTakesAReport) {
  const Outcome r =
      run_headless(accounts, std::string(kRegister) + "DF:\\NULL{Enter}Y{Enter}", "F=/dev");
  EXPECT_EQ(r.exit_code, 3) << r.errors;
  EXPECT_TRUE(contains(r.screen(), kMenuLine)) << r.screen();
}

// The printer command is the user's own shell command: here each job goes into a file of its
// own, so two reports give two files, each holding one report that begins with its first page.
TEST_F(OutputEnds, EachReportIsAPrintJobOfItsOwn) {
  testing_support::set_variable("BRACK_LPT1", "|cat > \"$(mktemp JOB.XXXXXX)\"");
  const std::string report_5 = "5010180{Enter}123199{Enter}P{Enter}{Enter}";
  const std::string two_reports = report_5 + report_5;
  const Outcome r = run_headless(accounts, two_reports);
  EXPECT_EQ(r.exit_code, 3) << r.errors;
  EXPECT_TRUE(contains(r.screen(), kMenuLine)) << r.screen();
  std::vector<std::string> jobs;
  for (const auto& e : std::filesystem::directory_iterator(accounts)) {
    if (e.path().filename().string().starts_with("JOB.")) jobs.push_back(read_file(e.path()));
  }
  ASSERT_EQ(jobs.size(), 2u);
  EXPECT_EQ(jobs[0], jobs[1]);
  EXPECT_TRUE(jobs[0].starts_with(" 06-15-91")) << jobs[0].substr(0, 80);
  EXPECT_EQ(jobs[0].find("Page: 1\r\n", 1), jobs[0].rfind("Page: 1\r\n")) << "one report a job";
}

// A printer command that never reads: the report shows the cancel question while the printer
// is full, Esc gives the report up, and the command is ended with its job.
TEST_F(OutputEnds, APrinterThatNeverReadsIsCancelledFromTheKeyboard) {
  testing_support::set_variable("BRACK_LPT1", "|echo $$ > COMMAND.PID; exec sleep 1000");
  const auto start = std::chrono::steady_clock::now();
  const Outcome r = run_headless(accounts, std::string(kRegister) + "P{Enter} {Esc}{Enter}");
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
  EXPECT_EQ(r.exit_code, 3) << r.errors;
  EXPECT_TRUE(contains(r.screen(), kMenuLine)) << r.screen();
  std::ifstream in(path("COMMAND.PID"));
  pid_t command = 0;
  ASSERT_TRUE(in >> command);
  EXPECT_TRUE(testing_support::ends_within(command, std::chrono::milliseconds(2000)));
}

// A printer command that starts slowly (as a printer on another host does) loses nothing: the
// print job ends when the command has read everything and ended, however long that takes; the
// program waits for it before the menu comes back.
TEST_F(OutputEnds, APrinterThatStartsSlowlyGetsTheWholeJob) {
  testing_support::set_variable("BRACK_LPT1", "|sleep 5; cat > PRN.OUT");
  const auto start = std::chrono::steady_clock::now();
  const Outcome r = run_headless(accounts, "5010180{Enter}123199{Enter}P{Enter}{Enter}");
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(4900));
  EXPECT_EQ(r.exit_code, 3) << r.errors;
  EXPECT_TRUE(contains(r.screen(), kMenuLine)) << r.screen();
  const std::string job = read_file(path("PRN.OUT"));
  EXPECT_TRUE(job.starts_with(" 06-15-91")) << job.substr(0, 80);
  EXPECT_TRUE(job.ends_with("\r\n")) << "the job ends with its last page";
}

// Leaving report to the system, by a run-time error or with the script used up, and leaving
// brack2 after the hand-back: the private directory of the hand-over is gone every time.
TEST_F(OutputEnds, TheHandOverIsRemovedHoweverTheChainEnds) {
  make_fifo("PIPE.TXT");
  const std::pair<const char*, std::string> endings[] = {
      {"quit", "QY"},
      {"quit key", "{Alt-X}{Enter}"},
      {"run-time error, then Esc", std::string(kRegister) + "DPIPE.TXT{Enter}Y{Esc}"},
      {"script used up in report", "4"},
      {"back in the main program, leaving", "{Esc}Q"},
      {"script used up back in the main program", "{Esc}"},
  };
  for (const auto& [how, keys] : endings) {
    SCOPED_TRACE(how);
    const Outcome r = run_headless(accounts, keys);
    EXPECT_TRUE(r.exit_code == 0 || r.exit_code == 3) << r.exit_code << r.errors << r.screen();
    EXPECT_EQ(left_in_tmp(), std::vector<std::string>{});
  }
}

}  // namespace
