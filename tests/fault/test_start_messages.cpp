// What the built programs say on standard error when what they start from is not as it should
// be: a BRACK.PRO that is no file, a temporary directory that is full or missing, a screen dump
// or tone record that cannot be written, the screen's options given to a way of starting that
// opens no screen. Each is one line that names the file, directory or option.
#include <gtest/gtest.h>

#include <algorithm>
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

bool contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

class StartMessages : public ::testing::Test {
 protected:
  void SetUp() override {
    work = testing_support::temp_dir();
    accounts = work + "/accounts";
    ASSERT_EQ(run_brack2(work, {"--sample", accounts, "--transactions", "20"}).exit_code, 0);
    // The next place for the hand-over after TMPDIR, so that /tmp is left alone.
    runtime = work + "/run";
    std::filesystem::create_directories(runtime);
    testing_support::set_variable("XDG_RUNTIME_DIR", runtime);
  }
  void TearDown() override { testing_support::unset_variable("XDG_RUNTIME_DIR"); }

  std::string work, accounts, runtime;
};

// A BRACK.PRO that is a directory: brack2 says so and, as setup does, goes on with the default
// settings, so an account given still opens; without one the next line says none is named.
TEST_F(StartMessages, AProfileThatIsADirectoryIsSaid) {
  std::filesystem::remove(accounts + "/BRACK.PRO");
  std::filesystem::create_directory(accounts + "/BRACK.PRO");
  const std::string said = "brack2: " + accounts +
                           "/BRACK.PRO is a directory, not a file: the default settings are used\n";
  const Outcome opened = run_brack2(accounts, {"--headless", "--keys", "QY", "CHECKING"});
  EXPECT_EQ(opened.exit_code, 0) << opened.errors;
  EXPECT_EQ(opened.errors, said);
  const Outcome none = run_brack2(accounts, {"--headless", "--keys", "QY"});
  EXPECT_EQ(none.exit_code, 2);
  EXPECT_TRUE(none.errors.starts_with(said + "brack2: no account given, and BRACK.PRO names none"))
      << none.errors;
}

// A full TMPDIR is named, and the hand-over goes to the next place; so is a run-time directory
// that is not there.
TEST_F(StartMessages, ATemporaryDirectoryThatCannotTakeTheHandOverIsNamed) {
  const std::string tmp = work + "/tmp";  // the TMPDIR of the runs
  const testing_support::SmallFileSystem small(tmp, "64k");
  if (!small.mounted()) GTEST_SKIP() << "no tmpfs can be mounted (needs root)";
  small.fill("FILL");
  // The chain that keeps its hand-over in a file: brack2 and report as two files.
  const Outcome r = run_brack2(accounts, {"--headless", "--keys", "QY"}, "", fault::kExecChain);
  EXPECT_EQ(r.exit_code, 0) << r.errors;
  EXPECT_EQ(r.errors, "brack2: the hand-over cannot be kept under " + tmp +
                          ": disk full (error 61); trying " + runtime + "\n");
  EXPECT_TRUE(std::filesystem::is_empty(runtime));  // used, and removed at the end

  testing_support::set_variable("XDG_RUNTIME_DIR", work + "/no/such/dir");
  const Outcome missing =
      run_brack2(accounts, {"--headless", "--keys", "QY"}, "", fault::kExecChain);
  EXPECT_EQ(missing.exit_code, 0) << missing.errors;
  EXPECT_TRUE(contains(missing.errors, "cannot be kept under " + work +
                                           "/no/such/dir: path not found (error 76); trying /tmp"))
      << missing.errors;
}

// A screen or attribute dump that cannot be written fails the run with a line that names it.
TEST_F(StartMessages, ADumpThatCannotBeWrittenFailsTheRun) {
  const std::string nowhere = work + "/no/such/dir/dump.txt";
  for (const char* option : {"--dump-screen", "--dump-attributes"}) {
    SCOPED_TRACE(option);
    const Outcome r = run_brack2(accounts, {"--headless", "--keys", "QY", option, nowhere});
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_TRUE(
        contains(r.errors, "dump cannot be written to " + nowhere + ": No such file or directory"))
        << r.errors;
  }
}

// A tone record that cannot be written (a directory that is not there, a full device) fails the
// run with a line that names it, as a dump does.
TEST_F(StartMessages, AToneRecordThatCannotBeWrittenFailsTheRun) {
  for (const std::string& nowhere : {work + "/no/such/dir/tones.txt", std::string("/dev/full")}) {
    SCOPED_TRACE(nowhere);
    // A key the menu does not take: an error tone to record.
    const Outcome r = run_brack2(accounts, {"--headless", "--keys", "zQY", "--tones", nowhere});
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_TRUE(contains(r.errors, "brack2: the tone record cannot be written to " + nowhere))
        << r.errors;
  }
}

// The reports, the journal and the sample from the command line open no screen: the screen's
// options are refused with the usage status, and nothing is written where they name.
TEST_F(StartMessages, TheScreensOptionsAreRefusedWhereNoScreenOpens) {
  const std::string dump = work + "/dump.txt";
  const std::vector<std::vector<std::string>> runs = {
      {"--report", "1", "--dump-screen", dump},
      {"--journal", "CHECKING", "--tones", dump},
      {"--headless", "--sample", work + "/more"},
      {"--report", "4", "--keys", "x", "--dump-attributes", dump},
  };
  for (const std::vector<std::string>& args : runs) {
    SCOPED_TRACE(args[0] + " " + args[1]);
    const Outcome r = run_brack2(accounts, args);
    EXPECT_EQ(r.exit_code, 2);
    EXPECT_TRUE(contains(r.errors, "is an option of the screen program")) << r.errors;
    EXPECT_EQ(std::count(r.errors.begin(), r.errors.end(), '\n'), 1) << r.errors;
    EXPECT_FALSE(std::filesystem::exists(dump));
    EXPECT_FALSE(std::filesystem::exists(work + "/more"));
  }
}

}  // namespace
