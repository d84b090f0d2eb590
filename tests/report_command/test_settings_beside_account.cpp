// An account opened by a path into another directory is read with the BRACK.PRO beside it, not
// the current directory's: a day-first account gives the same report there as in its own
// directory. Without a BRACK.PRO beside it the defaults stand, said on standard error, and a
// record whose date is no date in the default format stops the report and the journal with a
// message that names the record and the format, rather than an ISO column holding a DOS date.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/journal/programs.h"
#include "tests/support/headless_session.h"

namespace {

namespace fs = std::filesystem;

class SettingsBesideTheAccount : public testing::Test {
 protected:
  void SetUp() override {
    day_first = programs::sample({"--date-format", "dmy", "--codes", "6"});
    here = programs::sample({"--codes", "6"});  // month first, where the commands run
  }

  programs::Run brack2(const std::string& dir, std::vector<std::string> args) {
    args.insert(args.begin(), programs::bin("brack2"));
    return programs::run(dir, args);
  }

  std::string day_first, here;
};

TEST_F(SettingsBesideTheAccount, ItsOwnBrackProIsRead) {
  const std::string account = day_first + "/CHECKING";
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"--report", "1", "--from", "15-01-90", "--to", "31-12-90"},
           {"--report", "4", "--from", "15-01-90", "--format", "csv"},
           {"--journal"}}) {
    SCOPED_TRACE(args.size() > 1 ? args[1] : args[0]);
    std::vector<std::string> from_here = args, at_home = args;
    from_here.insert(from_here.begin() + (args[0] == "--journal" ? 1 : 2), account);
    at_home.insert(at_home.begin() + (args[0] == "--journal" ? 1 : 2), "CHECKING");
    const programs::Run there = brack2(here, from_here), home = brack2(day_first, at_home);
    EXPECT_EQ(there.exit_code, 0) << there.err;
    EXPECT_EQ(there.err, "");
    EXPECT_EQ(there.out, home.out);
  }
  // The main program too: the date question offers the day-first year end.
  const programs::Run asked =
      brack2(here, {"--headless", "--keys", "4{Enter}", "--dump-screen", "SCREEN.TXT", account});
  EXPECT_EQ(asked.exit_code, 3) << asked.err;
  EXPECT_NE(testing_support::read_file(here + "/SCREEN.TXT").find("High date: 31-12-91"),
            std::string::npos);
}

TEST_F(SettingsBesideTheAccount, WithoutOneTheDefaultsAreSaidAndAnUndatedRecordStops) {
  fs::remove(day_first + "/BRACK.PRO");
  const std::string account = day_first + "/CHECKING";
  const std::string said =
      "brack2: the dates are read as MM-DD-YY, the default date format (no "
      "BRACK.PRO in " +
      day_first + ")\n";
  const programs::Run csv =
      brack2(here, {"--report", "4", account, "--from", "01-01-89", "--format", "csv"});
  EXPECT_EQ(csv.exit_code, 21);
  EXPECT_EQ(csv.out, "");
  ASSERT_TRUE(csv.err.starts_with(said)) << csv.err;
  const std::string stop = csv.err.substr(said.size());
  EXPECT_TRUE(stop.starts_with("brack2: record ")) << stop;
  EXPECT_NE(stop.find(" of " + account + ".DTA has the date "), std::string::npos) << stop;
  EXPECT_TRUE(
      stop.ends_with(", which is no date in MM-DD-YY, the default date format (no "
                     "BRACK.PRO in " +
                     day_first + ")\n"))
      << stop;

  const programs::Run journal = brack2(here, {"--journal", account});
  EXPECT_EQ(journal.exit_code, 2);
  EXPECT_EQ(journal.out, "");
  EXPECT_TRUE(journal.err.starts_with(said)) << journal.err;
  EXPECT_NE(journal.err.find("which is no date in MM-DD-YY"), std::string::npos) << journal.err;

  // The account's own directory without a BRACK.PRO says the same.
  const programs::Run home = brack2(day_first, {"--report", "1", "CHECKING", "--from", "01-01-89"});
  EXPECT_EQ(home.exit_code, 21);
  EXPECT_TRUE(home.err.starts_with(said)) << home.err;
}

}  // namespace
