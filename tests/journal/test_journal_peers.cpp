// The journal export read by ledger and hledger on sample accounts: both read it without a
// word on standard error (hledger's strict check, ledger's pedantic mode, which refuse any
// undeclared account or commodity and ledger any stray metadata tag); their balance per budget
// code over a date range equals report 1's totals for the range, and the asset account's final
// balance equals report 4's last balance, in both layouts, both date formats and with a second
// account combined.
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "tests/journal/programs.h"
#include "tests/support/headless_session.h"

namespace {

using programs::lines_of;
using programs::stripped;

using Totals = std::map<std::string, long long>;  // account -> cents

long long cents_of(std::string text) {
  std::string digits;
  bool negative = false;
  for (const char c : text) {
    if (c == '-') negative = true;
    if ((c >= '0' && c <= '9')) digits += c;
  }
  if (text.find('.') == std::string::npos) digits += "00";
  const long long v = digits.empty() ? 0 : std::stoll(digits);
  return negative ? -v : v;
}

// Report 1's code lines: 19 blanks, the code, 4 blanks, the expense and the income column. The
// journal books income as negative amounts, as both tools expect.
Totals report_1_totals(const std::string& text) {
  Totals totals;
  for (const std::string& line : lines_of(text)) {
    if (line.size() < 60 || line.compare(0, 19, std::string(19, ' ')) != 0 || line[19] == ' ' ||
        line[19] == '-' || line.compare(29, 4, "    ") != 0) {
      continue;
    }
    const std::string code = stripped(line.substr(19, 10));
    const std::string expense = stripped(line.substr(33, 12)),
                      income = stripped(line.substr(48, 12));
    if (!expense.empty()) totals["Expenses:" + code] = cents_of(expense);
    if (!income.empty()) totals["Income:" + code] = -cents_of(income);
  }
  return totals;
}

// Report 4's last transaction line: its balance in columns 62-74.
long long report_4_last_balance(const std::string& text) {
  std::string last;
  for (const std::string& line : lines_of(text)) {
    if (line.size() >= 74 && line[2] == '-' && line[5] == ' ' && isdigit(line[0])) last = line;
  }
  EXPECT_FALSE(last.empty()) << text;
  return cents_of(last.substr(61, 13));
}

// "ACCOUNT|AMOUNT" lines of a peer's flat balance report; zero balances are left out.
Totals peer_totals(const std::string& output) {
  Totals totals;
  for (const std::string& line : lines_of(output)) {
    const std::size_t bar = line.find('|');
    if (bar == std::string::npos) continue;
    const long long c = cents_of(line.substr(bar + 1));
    if (c != 0) totals[stripped(line.substr(0, bar))] = c;
  }
  return totals;
}

Totals without_zeros(Totals t) {
  std::erase_if(t, [](const auto& item) { return item.second == 0; });
  return t;
}

// The ISO date of a date text of the sample's years (all 19xx).
std::string iso(const std::string& date, bool day_first) {
  const std::string a = date.substr(0, 2), b = date.substr(3, 2);
  return "19" + date.substr(6, 2) + "-" + (day_first ? b : a) + "-" + (day_first ? a : b);
}

struct Case {
  const char* name;
  std::vector<std::string> sample_options;
  bool day_first;
  const char* low;
  const char* high;
  const char* high_next;  // the day after high, ISO (the peers' end dates are exclusive)
  bool combined;
};

const Case kCases[] = {
    {"short", {"--transactions", "300"}, false, "03-01-90", "02-28-91", "1991-03-01", false},
    {"long_day_first",
     {"--layout", "long", "--date-format", "dmy", "--seed", "5"},
     true,
     "15-07-89",
     "31-12-90",
     "1991-01-01",
     false},
    {"short_with_savings",
     {"--transactions", "250", "--seed", "9"},
     false,
     "01-01-90",
     "06-30-91",
     "1991-07-01",
     true},
    {"long_with_savings",
     {"--layout", "long", "--seed", "3"},
     false,
     "09-15-89",
     "03-31-91",
     "1991-04-01",
     true},
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class JournalPeers : public testing::TestWithParam<Case> {
 protected:
  void SetUp() override {
    for (const char* peer : {"ledger", "hledger"}) {
      if (!programs::on_path(peer)) GTEST_SKIP() << peer << " is not installed";
    }
  }

  std::string journal(const std::string& dir, std::vector<std::string> extra, const char* file) {
    std::vector<std::string> argv = {programs::bin("brack2"), "--journal", "CHECKING"};
    if (GetParam().combined) argv.insert(argv.end(), {"--second", "SAVINGS"});
    argv.insert(argv.end(), extra.begin(), extra.end());
    const programs::Run r = programs::run(dir, argv);
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.err, "");
    testing_support::write_file(dir + "/" + file, r.out);
    return file;
  }

  // Both peers read the journal without a message.
  void expect_clean(const std::string& dir, const std::string& file) {
    const programs::Run h = programs::run(dir, {"hledger", "-f", file, "check", "--strict"});
    EXPECT_EQ(h.exit_code, 0) << h.err;
    EXPECT_EQ(h.err + h.out, "");
    const programs::Run l = programs::run(dir, {"ledger", "-f", file, "--pedantic", "bal"});
    EXPECT_EQ(l.exit_code, 0) << l.err;
    EXPECT_EQ(l.err, "");
  }

  Totals hledger_balances(const std::string& dir, const std::string& file,
                          std::vector<std::string> query) {
    std::vector<std::string> argv = {"hledger", "-f", file,       "balance",
                                     "--flat",  "-N", "--format", "%(account)|%(total)"};
    argv.insert(argv.end(), query.begin(), query.end());
    const programs::Run r = programs::run(dir, argv);
    EXPECT_EQ(r.exit_code, 0) << r.err;
    return peer_totals(r.out);
  }

  Totals ledger_balances(const std::string& dir, const std::string& file,
                         std::vector<std::string> query) {
    std::vector<std::string> argv = {
        "ledger", "-f",         file,       "balance",
        "--flat", "--no-total", "--format", "%(account)|%(display_total)\n"};
    argv.insert(argv.end(), query.begin(), query.end());
    const programs::Run r = programs::run(dir, argv);
    EXPECT_EQ(r.exit_code, 0) << r.err;
    return peer_totals(r.out);
  }
};

TEST_P(JournalPeers, CodeBalancesAndFinalBalanceEqualTheReports) {
  const Case& c = GetParam();
  const std::string dir = programs::sample(c.sample_options);
  const std::string second = c.combined ? "SAVINGS" : "";

  // The whole journal, narrowed by the peers to the range, against report 1.
  const std::string whole = journal(dir, {}, "WHOLE.journal");
  expect_clean(dir, whole);
  const Totals expected = without_zeros(
      report_1_totals(programs::report_file(dir, 1, c.low, c.high, "R1.TXT", second)));
  ASSERT_GT(expected.size(), 5u);
  const std::string begin = iso(c.low, c.day_first);
  EXPECT_EQ(hledger_balances(dir, whole, {"-b", begin, "-e", c.high_next, "^(Expenses|Income):"}),
            expected);
  EXPECT_EQ(ledger_balances(dir, whole, {"-b", begin, "-e", c.high_next, "^Expenses:", "^Income:"}),
            expected);

  // The journal of the range: its opening transaction carries the balance before the range.
  const std::string ranged = journal(dir, {"--from", c.low, "--to", c.high}, "RANGE.journal");
  expect_clean(dir, ranged);
  EXPECT_EQ(hledger_balances(dir, ranged, {"^(Expenses|Income):"}), expected);
  const long long last =
      report_4_last_balance(programs::report_file(dir, 4, c.low, c.high, "R4.TXT"));
  EXPECT_EQ(hledger_balances(dir, ranged, {"^Assets:CHECKING$"})["Assets:CHECKING"], last);
  EXPECT_EQ(ledger_balances(dir, ranged, {"^Assets:CHECKING$"})["Assets:CHECKING"], last);
}

INSTANTIATE_TEST_SUITE_P(Samples, JournalPeers, testing::ValuesIn(kCases),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
