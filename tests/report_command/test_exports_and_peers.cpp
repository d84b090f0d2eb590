// The exports of reports 1 to 3 from the command line are the interactive program's .DIF and
// .GRF files byte for byte, and the chart is the graph program's drawing of that graph file;
// report 1's CSV totals per code are hledger's balances of the journal of the same accounts
// over the same range.
#include <gtest/gtest.h>

#include <map>

#include "tests/journal/programs.h"
#include "tests/report_command/report_tables.h"
#include "tests/support/headless_session.h"

namespace {

using programs::lines_of;
using programs::stripped;

struct ExportCase {
  const char* name;
  std::vector<std::string> sample;
  tables::Answers answers;
};

const ExportCase kExports[] = {
    {"r1_second", {"--codes", "7"}, {.report = 1, .second = "SAVINGS", .low = "01-01-90"}},
    {"r2_year_end_day_first",
     {"--codes", "7", "--date-format", "dmy"},
     {.report = 2, .low = "01-11-89", .high = "28-02-90"}},
    {"r3_60_codes_long",
     {"--codes", "60", "--layout", "long"},
     {.report = 3, .low = "01-01-89", .high = "06-30-91"}},
};

void PrintTo(const ExportCase& c, std::ostream* os) { *os << c.name; }

class Exports : public testing::TestWithParam<ExportCase> {};

TEST_P(Exports, TheInteractiveFilesAndTheGraphProgramsChart) {
  const ExportCase& c = GetParam();
  const std::string dir = programs::sample(c.sample);
  for (const char* format : {"dif", "grf"}) {
    const std::string name = std::string("INTER.") + (format[0] == 'd' ? "DIF" : "GRF");
    const std::string interactive = tables::interactive_report(dir, c.answers, name);
    ASSERT_FALSE(interactive.empty());
    const programs::Run r = programs::run(dir, tables::command_line(c.answers, format));
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_TRUE(r.out == interactive) << format;
  }
  // The chart under the account and the range, as brackgraph draws the graph file.
  const std::string text = programs::run(dir, tables::command_line(c.answers, "txt")).out;
  const std::vector<std::string> lines = lines_of(text);
  const std::string subtitle = stripped(lines.at(3)) + ", " + stripped(lines.at(2));
  const programs::Run drawn = programs::run(
      dir, {programs::bin("brackgraph"), "--subtitle", subtitle, "INTER.GRF", "INTER.svg"});
  ASSERT_EQ(drawn.exit_code, 0) << drawn.err;
  const programs::Run svg = programs::run(dir, tables::command_line(c.answers, "svg"));
  ASSERT_EQ(svg.exit_code, 0) << svg.err;
  EXPECT_TRUE(svg.out == testing_support::read_file(dir + "/INTER.svg"));
}

INSTANTIATE_TEST_SUITE_P(Reports, Exports, testing::ValuesIn(kExports),
                         [](const auto& p) { return std::string(p.param.name); });

// "account","balance" lines of hledger's CSV, in cents; the total and zero balances left out.
std::map<std::string, long long> hledger_balances(const std::string& csv) {
  std::map<std::string, long long> balances;
  for (const std::vector<std::string>& r : tables::read_csv(csv)) {
    if (r.size() != 2 || r[0] == "account" || r[0] == "total") continue;
    std::string amount;
    for (const char ch : r[1]) {
      if ((ch >= '0' && ch <= '9') || ch == '.' || ch == '-') amount += ch;
    }
    if (const long long c = tables::cents(amount); c != 0) balances[r[0]] = c;
  }
  return balances;
}

struct PeerCase {
  const char* name;
  std::vector<std::string> sample;
  bool second;
  const char *low, *high;   // date texts of the sample's format
  const char *begin, *end;  // the same range for hledger (ISO, the end exclusive)
};

const PeerCase kPeers[] = {
    {"short", {"--transactions", "300"}, false, "03-01-90", "02-28-91", "1990-03-01", "1991-03-01"},
    {"long_day_first_second",
     {"--layout", "long", "--date-format", "dmy", "--seed", "5"},
     true,
     "15-07-89",
     "31-12-90",
     "1989-07-15",
     "1991-01-01"},
};

void PrintTo(const PeerCase& c, std::ostream* os) { *os << c.name; }

class Hledger : public testing::TestWithParam<PeerCase> {};

// Income shows as negative balances in the journal, as both peers book it.
TEST_P(Hledger, ReportOneCsvTotalsAreTheJournalsBalances) {
  if (!programs::on_path("hledger")) GTEST_SKIP() << "hledger is not installed";
  const PeerCase& c = GetParam();
  const std::string dir = programs::sample(c.sample);
  std::vector<std::string> journal = {programs::bin("brack2"), "--journal", "CHECKING"};
  tables::Answers a{.report = 1, .low = c.low, .high = c.high};
  if (c.second) {
    journal.insert(journal.end(), {"--second", "SAVINGS"});
    a.second = "SAVINGS";
  }
  const programs::Run written = programs::run(dir, journal);
  ASSERT_EQ(written.exit_code, 0) << written.err;
  testing_support::write_file(dir + "/books.journal", written.out);
  const programs::Run peer =
      programs::run(dir, {"hledger", "-f", "books.journal", "balance", "-b", c.begin, "-e", c.end,
                          "--flat", "Expenses", "Income", "-O", "csv"});
  ASSERT_EQ(peer.exit_code, 0) << peer.err;

  const programs::Run csv = programs::run(dir, tables::command_line(a, "csv"));
  ASSERT_EQ(csv.exit_code, 0) << csv.err;
  std::map<std::string, long long> ours;
  for (const std::vector<std::string>& r : tables::read_csv(csv.out)) {
    if (r.at(0) != "code") continue;
    const long long expense = tables::cents(r.at(3)), income = tables::cents(r.at(4));
    if (r.at(2) == "expense" && expense != 0) ours["Expenses:" + r.at(1)] = expense;
    if (r.at(2) == "income" && income != 0) ours["Income:" + r.at(1)] = -income;
  }
  ASSERT_FALSE(ours.empty());
  EXPECT_EQ(ours, hledger_balances(peer.out));
}

INSTANTIATE_TEST_SUITE_P(Ranges, Hledger, testing::ValuesIn(kPeers),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
