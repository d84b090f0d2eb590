// The forms of a report's command line a user of the Linux tools types, each against the bytes
// of its long form: the dates in ISO 8601, hledger's -b, -e and -p with each period, no range
// (the whole account, first record to last), the format by --output's extension, -o -,
// /dev/stdout, the --option=value forms and the short options, the reports by name, the formats
// in upper case, and the help of each report.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "reports/catalogue.h"
#include "tests/journal/programs.h"
#include "tests/support/headless_session.h"

namespace {

// A command line after "brack2"; the bytes it writes are read from file, or from standard
// output when file is empty. "{first}" and "{last}" in an argument stand for the dates (ISO)
// of the first and the last transaction of CHECKING (and SAVINGS, where the line names it).
struct Form {
  std::vector<std::string> args;
  std::string file = "";
};

struct Case {
  const char* name;
  Form given, long_form;
  std::vector<std::string> sample = {};  // the sample's options
  const char* today = "1991-06-15";      // the accounts span June 1989 to June 1991
};

const Case kCases[] = {
    // Dates: ISO 8601 and the profile's date text, in either date format.
    {"iso_dates",
     {{"--report", "4", "--from", "1990-01-15", "--to", "1990-03-31"}},
     {{"--report", "4", "--from", "01-15-90", "--to", "03-31-90"}}},
    {"iso_dates_of_one_digit",
     {{"--report", "4", "--from", "1990-1-5", "--to", "1990-3-9"}},
     {{"--report", "4", "--from", "01-05-90", "--to", "03-09-90"}}},
    {"iso_dates_day_first",
     {{"--report", "6", "--from", "1990-01-15", "--to", "1990-03-31"}},
     {{"--report", "6", "--from", "15-01-90", "--to", "31-03-90"}},
     {"--date-format", "dmy"}},
    // hledger's -b and -e: the first day and the day after the last.
    {"b_and_e",
     {{"--report", "4", "-b", "1990-01-15", "-e", "1990-04-01"}},
     {{"--report", "4", "--from", "01-15-90", "--to", "03-31-90"}}},
    {"b_and_e_month_and_year",
     {{"--report", "1", "-b", "1990-02", "-e", "1991"}},
     {{"--report", "1", "--from", "02-01-90", "--to", "12-31-90"}}},
    {"b_and_e_profile_text_day_first",
     {{"--report", "5", "-b", "15-01-90", "-e", "01-03-90"}},
     {{"--report", "5", "--from", "15-01-90", "--to", "28-02-90"}},
     {"--date-format", "dmy"}},
    {"e_before_a_leap_day",
     {{"--report", "4", "-b", "2000-02-01", "-e", "2000-03-01"}},
     {{"--report", "4", "--from", "02-01-00", "--to", "02-29-00"}}},
    // -p: a year, a quarter, a month, a day, and the periods named from today.
    {"p_year",
     {{"--report", "2", "-p", "1990"}},
     {{"--report", "2", "--from", "01-01-90", "--to", "12-31-90"}}},
    {"p_quarter",
     {{"--report", "3", "-p", "1990q2"}},
     {{"--report", "3", "--from", "04-01-90", "--to", "06-30-90"}}},
    {"p_quarter_upper_case",
     {{"--report", "4", "-p", "1990Q4"}},
     {{"--report", "4", "--from", "10-01-90", "--to", "12-31-90"}}},
    {"p_month",
     {{"--report", "4", "-p", "1990-02"}},
     {{"--report", "4", "--from", "02-01-90", "--to", "02-28-90"}}},
    {"p_month_of_a_leap_year",
     {{"--report", "4", "-p", "1992-02"}},
     {{"--report", "4", "--from", "02-01-92", "--to", "02-29-92"}}},
    {"p_day",
     {{"--report", "4", "-p", "1990-03-15"}},
     {{"--report", "4", "--from", "03-15-90", "--to", "03-15-90"}}},
    {"p_this_year",
     {{"--report", "1", "-p", "this year"}},
     {{"--report", "1", "--from", "01-01-91", "--to", "12-31-91"}}},
    {"p_last_year",
     {{"--report", "1", "-p", "Last Year"}},
     {{"--report", "1", "--from", "01-01-90", "--to", "12-31-90"}}},
    {"p_this_month",
     {{"--report", "4", "-p", "this month"}},
     {{"--report", "4", "--from", "06-01-91", "--to", "06-30-91"}}},
    {"p_last_month",
     {{"--report", "4", "-p", "last month"}},
     {{"--report", "4", "--from", "05-01-91", "--to", "05-31-91"}}},
    {"p_last_month_in_january",
     {{"--report", "4", "-p", "last month"}},
     {{"--report", "4", "--from", "12-01-90", "--to", "12-31-90"}},
     {},
     "1991-01-10"},
    {"p_last_year_day_first",
     {{"--report", "1", "-p", "last year"}},
     {{"--report", "1", "--from", "01-01-90", "--to", "31-12-90"}},
     {"--date-format", "dmy"}},
    // No range: the whole account, first record to last, of both accounts where one is
    // combined; one end given, the other the account's.
    {"no_range", {{"--report", "4"}}, {{"--report", "4", "--from", "{first}", "--to", "{last}"}}},
    {"no_range_two_accounts",
     {{"--report", "1", "--second", "SAVINGS"}},
     {{"--report", "1", "--second", "SAVINGS", "--from", "{first}", "--to", "{last}"}}},
    {"only_from",
     {{"--report", "5", "--from", "1991-01-01"}},
     {{"--report", "5", "--from", "01-01-91", "--to", "{last}"}}},
    {"only_to",
     {{"--report", "7", "--payee", "ALL", "-e", "1990-01-01"}},
     {{"--report", "7", "--payee", "ALL", "--from", "{first}", "--to", "12-31-89"}}},
    {"only_to_before_the_first_record",
     {{"--report", "4", "--to", "1980-01-01"}},
     {{"--report", "4", "--from", "01-01-80", "--to", "01-01-80"}}},
    // The format by --output's extension, in any case; another extension is text.
    {"extension_txt",
     {{"--report", "1", "-o", "given.txt"}, "given.txt"},
     {{"--report", "1", "--format", "txt"}}},
    {"extension_csv",
     {{"--report", "1", "-o", "given.csv"}, "given.csv"},
     {{"--report", "1", "--format", "csv"}}},
    {"extension_tsv_upper_case",
     {{"--report", "4", "-o", "GIVEN.TSV"}, "GIVEN.TSV"},
     {{"--report", "4", "--format", "tsv"}}},
    {"extension_json",
     {{"--report", "7", "--payee", "CHECKS", "-o", "given.json"}, "given.json"},
     {{"--report", "7", "--payee", "CHECKS", "--format", "json"}}},
    {"extension_html",
     {{"--report", "2", "-o", "given.html"}, "given.html"},
     {{"--report", "2", "--format", "html"}}},
    {"extension_htm",
     {{"--report", "9", "-o", "given.htm"}, "given.htm"},
     {{"--report", "9", "--format", "html"}}},
    {"extension_dif",
     {{"--report", "3", "-o", "given.dif"}, "given.dif"},
     {{"--report", "3", "--format", "dif", "--output", "long.dif"}, "long.dif"}},
    {"extension_grf",
     {{"--report", "1", "-o", "given.GRF"}, "given.GRF"},
     {{"--report", "1", "--format", "grf", "--output", "long.out"}, "long.out"}},
    {"extension_svg",
     {{"--report", "2", "-o", "given.svg"}, "given.svg"},
     {{"--report", "2", "--format", "svg"}}},
    {"extension_other_is_text",
     {{"--report", "5", "-o", "given.out"}, "given.out"},
     {{"--report", "5", "--format", "txt"}}},
    {"format_before_extension",
     {{"--report", "1", "-O", "dos", "-o", "given.csv"}, "given.csv"},
     {{"--report", "1", "--format", "dos", "--output", "long.out"}, "long.out"}},
    // Standard output by name.
    {"output_dash", {{"--report", "4", "-o", "-", "-O", "csv"}}, {{"--report", "4", "-O", "csv"}}},
    {"output_dev_stdout", {{"--report", "6", "--output", "/dev/stdout"}}, {{"--report", "6"}}},
    // --option=value, the short options and their attached values.
    {"equals_forms",
     {{"--report=6", "--from=1990-01-01", "--to=1990-12-31", "--code=RENT", "--format=csv",
       "--output=given.csv"},
      "given.csv"},
     {{"--report", "6", "--from", "01-01-90", "--to", "12-31-90", "--code", "RENT", "--format",
       "csv"}}},
    {"equals_forms_second_and_payee",
     {{"--report=8", "CHECKING", "--second=SAVINGS", "--payee=DEPOSITS", "-p", "1990"}},
     {{"--report", "8", "CHECKING", "--second", "SAVINGS", "--payee", "DEPOSITS", "--from",
       "01-01-90", "--to", "12-31-90"}}},
    {"short_options_attached",
     {{"--report", "4", "-Ojson", "-p1990q3"}},
     {{"--report", "4", "--format", "json", "--from", "07-01-90", "--to", "09-30-90"}}},
    {"short_dates_attached",
     {{"--report", "4", "-b1990-08-01", "-e1990-10-01", "-otsv.tsv"}, "tsv.tsv"},
     {{"--report", "4", "--format", "tsv", "--from", "08-01-90", "--to", "09-30-90"}}},
    // The reports by name, the formats in any case.
    {"name_summary", {{"--report", "summary", "-p", "1990"}}, {{"--report", "1", "-p", "1990"}}},
    {"name_monthly", {{"--report", "Monthly"}}, {{"--report", "2"}}},
    {"name_averages", {{"--report", "AVERAGES"}}, {{"--report", "3"}}},
    {"name_register", {{"--report", "register"}}, {{"--report", "4"}}},
    {"name_uncleared", {{"--report", "uncleared"}}, {{"--report", "5"}}},
    {"name_codes", {{"--report", "codes"}}, {{"--report", "6"}}},
    {"name_payees",
     {{"--report", "payees", "--payee", "ALL"}},
     {{"--report", "7", "--payee", "ALL"}}},
    {"name_codes_payees",
     {{"--report", "codes-payees", "--payee", "ALL"}},
     {{"--report", "8", "--payee", "ALL"}}},
    {"name_activity", {{"--report", "activity"}}, {{"--report", "9"}}},
    {"format_upper_case", {{"--report", "1", "--format", "CSV"}}, {{"--report", "1", "-O", "csv"}}},
    {"format_mixed_case",
     {{"--report", "7", "--payee", "ALL", "-O", "Json"}},
     {{"--report", "7", "--payee", "ALL", "--format", "json"}}},
    // The help of a report, by its name, with -h, and after the other options.
    {"help_by_name", {{"--report", "register", "--help"}}, {{"--report", "4", "--help"}}},
    {"help_short", {{"--report", "7", "-h"}}, {{"--report", "payees", "--help"}}},
    {"help_among_options", {{"--report", "1", "-p", "1990", "--help"}}, {{"--report", "1", "-h"}}},
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// The first and last transaction dates of the journal: its transactions' ISO dates.
std::pair<std::string, std::string> journal_days(const std::string& journal) {
  std::vector<std::string> days;
  for (const std::string& line : programs::lines_of(journal)) {
    if (line.size() > 10 && line[4] == '-' && line[7] == '-' && line[10] == ' ' &&
        line.find("Opening balance") == std::string::npos) {
      days.push_back(line.substr(0, 10));
    }
  }
  EXPECT_FALSE(days.empty());
  if (days.empty()) return {};
  return {*std::min_element(days.begin(), days.end()), *std::max_element(days.begin(), days.end())};
}

class CommandForms : public testing::TestWithParam<Case> {};

TEST_P(CommandForms, TheBytesOfTheLongForm) {
  const Case& c = GetParam();
  const programs::TodayIs today(c.today);
  const std::string dir =
      programs::sample(c.sample.empty() ? std::vector<std::string>{"--codes", "8"} : c.sample);
  const auto bytes_of = [&](Form form) {
    const bool both = std::find(form.args.begin(), form.args.end(), "SAVINGS") != form.args.end();
    std::vector<std::string> journal = {programs::bin("brack2"), "--journal", "CHECKING"};
    if (both) journal.insert(journal.end(), {"--second", "SAVINGS"});
    for (std::string& a : form.args) {
      if (a != "{first}" && a != "{last}") continue;
      const auto [first, last] = journal_days(programs::run(dir, journal).out);
      a = a == "{first}" ? first : last;
    }
    std::vector<std::string> argv = {programs::bin("brack2")};
    argv.insert(argv.end(), form.args.begin(), form.args.end());
    if (!form.file.empty()) std::filesystem::remove(dir + "/" + form.file);
    const programs::Run r = programs::run(dir, argv);
    EXPECT_EQ(r.exit_code, 0) << testing::PrintToString(form.args) << " " << r.err;
    EXPECT_EQ(r.err, "") << testing::PrintToString(form.args);
    if (form.file.empty()) return r.out;
    EXPECT_EQ(r.out, "");
    return testing_support::read_file(dir + "/" + form.file);
  };
  const std::string given = bytes_of(c.given), long_form = bytes_of(c.long_form);
  EXPECT_GT(given.size(), 100u);
  EXPECT_TRUE(given == long_form) << "given:\n"
                                  << given.substr(0, 600) << "\nlong form:\n"
                                  << long_form.substr(0, 600);
}

INSTANTIATE_TEST_SUITE_P(Forms, CommandForms, testing::ValuesIn(kCases),
                         [](const auto& p) { return std::string(p.param.name); });

// Each report's help names its options, its formats and the columns of its pages and its
// table as the catalogue defines them, and gives an example that the report takes.
TEST(CommandForms, EachReportsHelpFromTheCatalogue) {
  const programs::TodayIs today("2027-01-03");  // the examples' year 2026 is last year
  const std::string dir = programs::sample({});
  for (const reports::ReportDefinition& r : reports::report_catalogue()) {
    SCOPED_TRACE(r.command_name);
    const programs::Run help =
        programs::run(dir, {programs::bin("brack2"), "--report", std::to_string(r.number), "-h"});
    ASSERT_EQ(help.exit_code, 0) << help.err;
    EXPECT_TRUE(help.out.starts_with("usage: brack2 --report " + std::string(r.command_name)))
        << help.out;
    EXPECT_NE(help.out.find(std::string(r.name)), std::string::npos);
    EXPECT_NE(help.out.find(std::string(r.headings.heading_1)), std::string::npos);
    for (const reports::Column& column : r.table_columns()) {
      EXPECT_NE(help.out.find("\n  " + column.name + " "), std::string::npos) << column.name;
    }
    EXPECT_EQ(help.out.find("--code") != std::string::npos, r.asks_codes);
    EXPECT_EQ(help.out.find("--payee") != std::string::npos, r.asks_payees);
    EXPECT_EQ(help.out.find("--second") != std::string::npos, r.combines);
    EXPECT_EQ(help.out.find("-p PERIOD") != std::string::npos, r.asks_dates);
    EXPECT_EQ(help.out.find("\n  svg ") != std::string::npos, r.exports.has_value());
    // The example, run as it stands (its quoted period one argument), writes the report.
    const std::string example = "brack2 " + std::string(r.example);
    ASSERT_NE(help.out.find("Example:\n  " + example + "\n"), std::string::npos) << help.out;
    const programs::Run ran =
        programs::run(dir, {"/bin/sh", "-c", "PATH=\"$0:$PATH\" && " + example + " >/dev/null",
                            std::filesystem::path(programs::bin("brack2")).parent_path().string()});
    EXPECT_EQ(ran.exit_code, 0) << example << ": " << ran.err;
  }
}

}  // namespace
