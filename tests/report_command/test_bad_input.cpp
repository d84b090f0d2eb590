// Reports from the command line refuse bad input: one line on standard error that starts with
// the program's name and says what is wrong, an exit status of its own for each kind of
// failure, and nothing written (neither on standard output nor into the --output file).
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "tests/journal/programs.h"
#include "tests/support/as_user.h"
#include "tests/support/headless_session.h"
#include "tests/support/small_file_system.h"

namespace {

namespace fs = std::filesystem;

struct Case {
  const char* name;
  std::vector<std::string> args;  // after brack2
  int status;
  const char* says;  // a part of the message
  std::function<void(const std::string& dir)> damage = nullptr;
  bool into_a_file_too = true;  // run again with --output after the arguments
};

void cut_index(const std::string& dir) {
  fs::resize_file(dir + "/SAVINGS.SOR", fs::file_size(dir + "/SAVINGS.SOR") / 2);
}

const Case kCases[] = {
    {"no_report_number", {"--report"}, 2, "--report needs a report number", nullptr, false},
    {"report_0", {"--report", "0"}, 10, "unknown report 0"},
    {"report_12", {"--report", "12", "CHECKING"}, 10, "unknown report 12"},
    {"unknown_option", {"--report", "1", "--colour", "red"}, 2, "unknown option --colour"},
    {"value_missing", {"--report", "4", "--from"}, 2, "--from needs a value", nullptr, false},
    {"two_accounts", {"--report", "4", "CHECKING", "SAVINGS"}, 2, "SAVINGS"},
    {"option_the_report_takes_not", {"--report", "4", "--code", "RENT"}, 2, "no codes"},
    {"no_dates_for_report_9", {"--report", "9", "--from", "01-01-90"}, 2, "no dates"},
    {"unknown_format", {"--report", "1", "--format", "pdf"}, 11, "unknown format pdf"},
    {"dif_for_report_4", {"--report", "4", "--format", "dif"}, 12, "reports 1, 2 and 3"},
    {"svg_for_report_9", {"--report", "9", "--format", "svg"}, 12, "reports 1, 2 and 3"},
    {"february_30", {"--report", "4", "--from", "02-30-90"}, 13, "02-30-90"},
    {"month_13", {"--report", "4", "--to", "13-01-90"}, 13, "13-01-90"},
    {"not_a_date_text", {"--report", "4", "--from", "1/1/90"}, 13, "1/1/90"},
    // The forms the range takes are named; a date the two-digit years cannot hold is refused.
    {"iso_february_30", {"--report", "4", "--from", "1990-02-30"}, 13, "(YYYY-MM-DD or MM-DD-YY"},
    {"e_of_no_month", {"--report", "4", "-e", "1990-13"}, 13, "YYYY-MM-DD, YYYY-MM, YYYY or"},
    {"no_period", {"--report", "4", "-p", "1990q5"}, 13, "2026q1, 2026-03"},
    {"period_in_words", {"--report", "1", "-p", "next year"}, 13, "\"last month\""},
    {"before_the_years", {"--report", "4", "--from", "1900-01-01"}, 13, "(1912 to 2011)"},
    {"after_the_years", {"--report", "4", "-p", "2012"}, 13, "(1912 to 2011)"},
    {"from_and_b",
     {"--report", "4", "--from", "1990-01-01", "-b", "1990-02-01"},
     2,
     "-b and --from give the same end"},
    {"p_and_to",
     {"--report", "4", "-p", "1990", "--to=1990-03-01"},
     2,
     "--to and -p give the same end"},
    {"p_twice", {"--report", "4", "-p", "1990", "-p", "1991"}, 2, "-p is given twice"},
    {"force_with_a_value", {"--report", "4", "--force=yes"}, 2, "--force takes no value"},
    {"unknown_short_option", {"--report", "4", "-x"}, 2, "unknown option -x"},
    {"unknown_report_name", {"--report", "registers"}, 10, "4 register, 5 uncleared"},
    {"unknown_report_help", {"--report", "registers", "--help"}, 10, "unknown report registers"},
    {"unknown_format_upper_case", {"--report", "1", "-O", "PDF"}, 11, "unknown format PDF"},
    {"svg_by_extension_for_report_4",
     {"--report", "4", "-o", "x.svg"},
     12,
     "--format svg is for reports",
     nullptr,
     false},
    {"no_account", {"--report", "4", "NOSUCH"}, 15, "NOSUCH"},
    {"no_second_account", {"--report", "1", "--second", "NOSUCH"}, 16, "NOSUCH"},
    {"unknown_code", {"--report", "6", "--code", "RENT", "--code", "YACHT"}, 17, "YACHT"},
    {"payees_missing", {"--report", "7"}, 18, "payees"},
    {"payee_too_long", {"--report", "8", "--payee", std::string(33, 'A')}, 18, "32"},
    {"twenty_one_payees",
     {"--report", "7", "--payee", "A", "--payee", "B", "--payee", "C", "--payee", "D",
      "--payee",  "E", "--payee", "F", "--payee", "G", "--payee", "H", "--payee", "I",
      "--payee",  "J", "--payee", "K", "--payee", "L", "--payee", "M", "--payee", "N",
      "--payee",  "O", "--payee", "P", "--payee", "Q", "--payee", "R", "--payee", "S",
      "--payee",  "T", "--payee", "U"},
     18,
     "20"},
    {"payee_not_typable", {"--report", "7", "--payee", "SMITH\tJONES"}, 18, "SMITH"},
    {"output_there", {"--report", "4", "--output", "THERE.TXT"}, 19, "THERE.TXT"},
    {"output_directory_missing", {"--report", "4", "--output", "NODIR/OUT.TXT"}, 20, "NODIR"},
    // The interactive program meets these while the report reads: a second account whose index
    // names records its transactions do not hold, a session without an activity log.
    {"second_index_damaged", {"--report", "1", "--second", "SAVINGS"}, 21, "error 63", cut_index},
    {"no_activity_log",
     {"--report", "9"},
     21,
     "error 53",
     [](const std::string& dir) { fs::remove(dir + "/ACTIVITY.LOG"); }},
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class BadInput : public testing::TestWithParam<Case> {};

TEST_P(BadInput, OneLineAStatusOfItsOwnAndNothingWritten) {
  const Case& c = GetParam();
  const std::string dir = programs::sample({"--codes", "6"});
  testing_support::write_file(dir + "/THERE.TXT", "mine\n");
  if (c.damage) c.damage(dir);
  std::vector<std::string> argv = {programs::bin("brack2")};
  argv.insert(argv.end(), c.args.begin(), c.args.end());
  std::vector<std::vector<std::string>> commands = {argv};
  // The same again into a file that is not there.
  if (c.into_a_file_too && std::find(argv.begin(), argv.end(), "--output") == argv.end()) {
    commands.push_back(argv);
    commands.back().insert(commands.back().end(), {"--output", "NEW.OUT"});
  }
  for (const auto& command : commands) {
    const programs::Run r = programs::run(dir, command);
    EXPECT_EQ(r.exit_code, c.status) << r.err;
    EXPECT_TRUE(r.err.starts_with("brack2: ")) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_FALSE(fs::exists(dir + "/NEW.OUT"));
    EXPECT_EQ(testing_support::read_file(dir + "/THERE.TXT"), "mine\n");
  }
  // Nothing else appeared beside the account (a half-written or temporary file).
  for (const auto& entry : fs::directory_iterator(dir)) {
    const std::string name = entry.path().filename();
    EXPECT_TRUE(name.starts_with("CHECKING.") || name.starts_with("SAVINGS.") ||
                name == "BRACK.PRO" || name == "ACTIVITY.LOG" || name == "THERE.TXT" ||
                name.starts_with(".std") || name == ".tmp")
        << name;
  }
}

INSTANTIATE_TEST_SUITE_P(Reports, BadInput, testing::ValuesIn(kCases),
                         [](const auto& p) { return std::string(p.param.name); });

// Messages name the files by their host paths, as Linux tools do: an account that is not
// there, for the reports and the journal.
TEST(BadInput, MessagesNameHostPaths) {
  const std::string dir = programs::sample({"--codes", "4"});
  const std::string said = "no account " + dir + "/NOSUCH (" + dir + "/NOSUCH.DEF not found)\n";
  const programs::Run report =
      programs::run(dir, {programs::bin("brack2"), "--report", "4", "NOSUCH"});
  EXPECT_EQ(report.err, "brack2: " + said);
  const programs::Run journal =
      programs::run(dir, {programs::bin("brack2"), "--journal", "NOSUCH"});
  EXPECT_TRUE(journal.err.starts_with("brack2: " + said)) << journal.err;
}

// Day-first dates by BRACK.PRO: 12-31-90 is no date there; --force lets --output replace a file.
TEST(BadInput, DatesByTheProfileAndForce) {
  const std::string dir = programs::sample({"--codes", "4", "--date-format", "dmy"});
  const programs::Run month_first =
      programs::run(dir, {programs::bin("brack2"), "--report", "4", "--to", "12-31-90"});
  EXPECT_EQ(month_first.exit_code, 13) << month_first.err;
  EXPECT_NE(month_first.err.find("DD-MM-YY"), std::string::npos) << month_first.err;

  testing_support::write_file(dir + "/THERE.TXT", "mine\n");
  const programs::Run forced = programs::run(dir, {programs::bin("brack2"), "--report", "4", "--to",
                                                   "31-12-90", "--output", "THERE.TXT", "--force"});
  EXPECT_EQ(forced.exit_code, 0) << forced.err;
  EXPECT_EQ(forced.out, "");
  EXPECT_NE(testing_support::read_file(dir + "/THERE.TXT").find("Check Register"),
            std::string::npos);
}

// --force on a full disk: the report that does not fit leaves the earlier file as it was and
// nothing beside it.
TEST(BadInput, OutputWholeOrNotAtAll) {
  const std::string dir = programs::sample({"--codes", "4"});
  const std::string disk = testing_support::temp_dir() + "/disk";
  const testing_support::SmallFileSystem small(disk, "256k");
  if (!small.mounted()) GTEST_SKIP() << "no tmpfs of our own (needs root)";
  testing_support::write_file(disk + "/OLD.CSV", "earlier\r\n");
  small.fill("FILLER");
  const programs::Run r =
      programs::run(dir, {programs::bin("brack2"), "--report", "4", "--from", "01-01-89",
                          "--format", "csv", "--output", disk + "/OLD.CSV", "--force"});
  EXPECT_EQ(r.exit_code, 20) << r.err;
  EXPECT_NE(r.err.find("disk full"), std::string::npos) << r.err;
  EXPECT_EQ(testing_support::read_file(disk + "/OLD.CSV"), "earlier\r\n");
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(disk)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"FILLER", "OLD.CSV"}));
}

// A BRACK.PRO that cannot be read (as a user other than root, who may read any file).
TEST(BadInput, ProfileUnreadable) {
  const std::string dir = programs::sample({"--codes", "4"});
  ASSERT_EQ(chmod((dir + "/BRACK.PRO").c_str(), 0), 0);
  // The user is given the current directory, the sample's, and may pass the test's
  // directories above it.
  const fs::path sample_parent = fs::path(dir).parent_path();
  for (const fs::path& up : {sample_parent, sample_parent.parent_path()}) {
    fs::permissions(up, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
  }
  const fs::path before = fs::current_path();
  fs::current_path(dir);
  const std::optional<std::string> said = testing_support::as_user([&]() -> std::string {
    try {
      const programs::Run r = programs::run(dir, {programs::bin("brack2"), "--report", "4"});
      return std::to_string(r.exit_code) + " " + r.err + r.out;
    } catch (const std::exception& e) {
      return e.what();
    }
  });
  fs::current_path(before);
  if (!said) GTEST_SKIP() << "no user other than root";
  EXPECT_TRUE(said->starts_with("14 brack2: ")) << *said;
  EXPECT_NE(said->find("BRACK.PRO"), std::string::npos) << *said;
}

}  // namespace
