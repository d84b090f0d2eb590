// An account whose files disagree is damaged and said, never reported as a shorter account: a
// transaction file cut inside a record, one missing or a link that leads nowhere while the
// index lists records, an index entry past the records. As the current account the main
// program refuses it with a line that names the file; as the second account the report
// program's error handler shows the error and names the file; from the command line either
// is one line on standard error with the damaged-account status and nothing written.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "tests/journal/programs.h"
#include "tests/support/headless_session.h"

namespace {

namespace fs = std::filesystem;

struct Case {
  const char* name;
  std::function<void(const std::string& base)> damage;  // base: the host path without extension
  const char* file;                                     // the extension of the file named
  const char* error;                                    // the number the report program shows
  const char* says;
};

const Case kCases[] = {
    {"cut_inside_a_record",
     [](const std::string& base) {
       fs::resize_file(base + ".DTA", fs::file_size(base + ".DTA") - 100);
     },
     ".DTA", "62", "ends inside a record"},
    {"missing", [](const std::string& base) { fs::remove(base + ".DTA"); }, ".DTA", "63",
     "is missing"},
    {"link_that_leads_nowhere",
     [](const std::string& base) {
       fs::remove(base + ".DTA");
       fs::create_symlink(base + ".GONE", base + ".DTA");
     },
     ".DTA", "63", "a link that leads nowhere"},
    {"index_past_the_records",
     [](const std::string& base) {
       std::string sor = testing_support::read_file(base + ".SOR");
       sor.replace(0, 2, std::string("\xFF\x7F", 2));  // record 32767
       testing_support::write_file(base + ".SOR", sor);
     },
     ".SOR", "63", "entry 1 names record 32767"},
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class DamagedAccounts : public testing::TestWithParam<Case> {
 protected:
  void SetUp() override { dir = programs::sample({"--transactions", "40", "--codes", "6"}); }

  std::string dir;
};

TEST_P(DamagedAccounts, AsTheCurrentAccount) {
  const Case& c = GetParam();
  c.damage(dir + "/CHECKING");
  const std::string file = dir + "/CHECKING" + c.file;
  const programs::Run cli = programs::run(
      dir, {programs::bin("brack2"), "--report", "4", "--from", "01-01-89", "--output", "R4.TXT"});
  EXPECT_EQ(cli.exit_code, 21);
  EXPECT_TRUE(cli.err.starts_with("brack2: " + file + " is damaged: ")) << cli.err;
  EXPECT_NE(cli.err.find(c.says), std::string::npos) << cli.err;
  EXPECT_NE(cli.err.find("(error " + std::string(c.error) + ")"), std::string::npos) << cli.err;
  EXPECT_EQ(std::count(cli.err.begin(), cli.err.end(), '\n'), 1) << cli.err;
  EXPECT_FALSE(fs::exists(dir + "/R4.TXT"));

  // The main program opens no screen on it.
  const programs::Run opened =
      programs::run(dir, {programs::bin("brack2"), "--headless", "--keys", "4", "CHECKING"});
  EXPECT_EQ(opened.exit_code, 2);
  EXPECT_TRUE(opened.err.starts_with("brack2: " + file + " is damaged: ")) << opened.err;

  const programs::Run journal =
      programs::run(dir, {programs::bin("brack2"), "--journal", "CHECKING"});
  EXPECT_EQ(journal.exit_code, 2);
  EXPECT_EQ(journal.out, "");
  EXPECT_TRUE(journal.err.starts_with("brack2: " + file + " is damaged: ")) << journal.err;
}

TEST_P(DamagedAccounts, AsTheSecondAccount) {
  const Case& c = GetParam();
  c.damage(dir + "/SAVINGS");
  const std::string file = dir + "/SAVINGS" + c.file;
  const programs::Run cli = programs::run(
      dir, {programs::bin("brack2"), "--report", "1", "--second", "SAVINGS", "--from", "01-01-89"});
  EXPECT_EQ(cli.exit_code, 21);
  EXPECT_TRUE(cli.err.starts_with("brack2: " + file + " is damaged: ")) << cli.err;
  EXPECT_NE(cli.err.find(c.says), std::string::npos) << cli.err;
  EXPECT_NE(cli.err.find("(error " + std::string(c.error) + ") in "), std::string::npos) << cli.err;
  EXPECT_EQ(std::count(cli.err.begin(), cli.err.end(), '\n'), 1) << cli.err;
  EXPECT_EQ(cli.out, "");

  // Report 1 with the savings combined: the error handler's number and place on the bottom
  // row, the file named above it, where "End of Report" would have followed a shorter account.
  const programs::Run shown = programs::run(dir, {programs::bin("brack2"), "--headless", "--keys",
                                                  "CSAVINGS{Enter}1010189{Enter}{Enter}A{F10}S",
                                                  "--dump-screen", "SCREEN.TXT", "CHECKING"});
  EXPECT_EQ(shown.exit_code, 3) << shown.err;
  const std::vector<std::string> rows =
      programs::lines_of(testing_support::read_file(dir + "/SCREEN.TXT"));
  ASSERT_EQ(rows.size(), 25u);
  EXPECT_EQ(programs::stripped(rows[24]).substr(0, 6), std::string(c.error) + " in ") << rows[24];
  EXPECT_TRUE(programs::stripped(rows[24]).ends_with("...press any key")) << rows[24];
  const std::string named = programs::stripped(rows[23]);
  EXPECT_TRUE(named.starts_with("Damaged file: ") &&
              named.ends_with(std::string("SAVINGS") + c.file))
      << rows[23];
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedAccounts, testing::ValuesIn(kCases),
                         [](const auto& p) { return std::string(p.param.name); });

// What the account format defines stays: index entries past the record count are not read, and
// no transaction file beside an empty index is an empty account.
TEST(DamagedAccounts, ALongerIndexAndAnEmptyAccountAreNoDamage) {
  const std::string dir = programs::sample({"--transactions", "40", "--codes", "6"});
  const auto totals = [&](const std::vector<std::string>& second) {
    std::vector<std::string> argv = {
        programs::bin("brack2"), "--report", "1", "--from", "01-01-89", "--format", "csv"};
    argv.insert(argv.end(), second.begin(), second.end());
    const programs::Run r = programs::run(dir, argv);
    EXPECT_EQ(r.exit_code, 0) << r.err;
    return programs::lines_of(r.out).back();
  };
  const std::string combined = totals({"--second", "SAVINGS"});
  testing_support::write_file(dir + "/SAVINGS.SOR",
                              testing_support::read_file(dir + "/SAVINGS.SOR") + "\x09\x09");
  EXPECT_EQ(totals({"--second", "SAVINGS"}), combined);
  fs::remove(dir + "/SAVINGS.DTA");
  testing_support::write_file(dir + "/SAVINGS.SOR", "");
  EXPECT_EQ(totals({"--second", "SAVINGS"}), totals({}));
}

}  // namespace
