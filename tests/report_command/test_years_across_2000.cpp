// Accounts kept across 2000, as every account kept since the DOS days is: an account of
// 1998-2002 (and a savings account beside it) on the last day of 2002, in both date formats.
// A range within 19xx, within 20xx, across 2000, 2000 alone or given high to low holds the
// records between its dates in date order; reports 1-9 from the command line are the
// interactive program's disk files, with the totals and month counts of the range; the journal
// of both accounts is read by hledger with the same balances; and a sample made in 2001 has its
// index in true date order.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <nlohmann/json.hpp>
#include <numeric>

#include "formats/account_format.h"
#include "formats/budget_codes.h"
#include "formats/dates.h"
#include "formats/profile.h"
#include "tests/journal/programs.h"
#include "tests/report_command/report_tables.h"
#include "tests/support/headless_session.h"

namespace {

using programs::lines_of;

struct Day {
  int year = 0, month = 0, day = 0;  // the year with its century
  auto operator<=>(const Day&) const = default;
  std::string iso() const { return formats::iso_date({year, month, day}); }
  std::string text(bool day_first) const {
    return formats::format_date({year % 100, month, day}, day_first);
  }
};

struct Txn {
  Day date;
  char kind;  // A, C, D
  long long cents;
  const char* code;
};

const std::map<std::string, int> kCodes = {{"CAR", 1},  {"FOOD", 1},     {"RENT", 1},
                                           {"GIFT", 2}, {"INTEREST", 2}, {"PAY", 2}};

// A check on the 5th of each month from 1998 to 2002, a deposit on the 25th, and the days
// around the turn of the century: 12-31-99, 01-01-00 and 02-29-00.
std::vector<Txn> checking() {
  std::vector<Txn> t;
  const char* expense[] = {"FOOD", "RENT", "CAR"};
  for (int i = 0; i < 60; ++i) {
    const int year = 1998 + i / 12, month = i % 12 + 1;
    t.push_back({{year, month, 5}, 'C', 1000 + 7 * i, expense[i % 3]});
    t.push_back({{year, month, 25}, 'D', 50000, "PAY"});
  }
  t.push_back({{1999, 12, 31}, 'C', 1234, "FOOD"});
  t.push_back({{2000, 1, 1}, 'A', 4000, "CAR"});
  t.push_back({{2000, 2, 29}, 'D', 2900, "GIFT"});
  return t;
}

// Interest on the first day of each quarter.
std::vector<Txn> savings() {
  std::vector<Txn> t;
  for (int i = 0; i < 20; ++i)
    t.push_back({{1998 + i / 4, i % 4 * 3 + 1, 1}, 'D', 300 + i, "INTEREST"});
  return t;
}

constexpr long long kOpeningCents = 100000;

std::string amount_text(long long cents) {
  return std::to_string(cents / 100) + "." + (cents % 100 < 10 ? "0" : "") +
         std::to_string(cents % 100);
}

// The records in the file in reverse, the index in true date order.
void write_account(const std::string& base, const std::vector<Txn>& txns, bool day_first) {
  std::vector<int> order(txns.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(),
                   [&](int a, int b) { return txns[a].date < txns[b].date; });
  std::string dta;
  for (std::size_t i = txns.size(); i-- > 0;) {
    const Txn& t = txns[i];
    formats::RecordFields f{.kind = t.kind,
                            .number = t.kind == 'C' ? std::to_string(1001 + i) : "",
                            .date = t.date.text(day_first),
                            .payee = t.kind == 'D' ? "DEPOSIT" : "PAYEE " + std::to_string(i),
                            .amount = amount_text(t.cents),
                            .memo = "",
                            .splits = {{t.code, amount_text(t.cents)}},
                            .cleared = i % 4 != 0};
    dta += formats::record_bytes(f, 0);
  }
  std::vector<int> index;
  for (const int i : order) index.push_back(static_cast<int>(txns.size()) - i);
  testing_support::write_file(base + ".DTA", dta);
  testing_support::write_file(base + ".SOR", formats::index_bytes(index));
  testing_support::write_file(
      base + ".DEF", formats::definition_bytes({.title = "Kept since the DOS days",
                                                .subtitle = "First Federal",
                                                .opening_balance = amount_text(kOpeningCents)}));
  std::vector<formats::BudgetCode> codes;
  for (const auto& [name, type] : kCodes) codes.push_back({name, type});
  testing_support::write_file(base + ".BGT", formats::budget_codes_bytes(codes));
}

// CHECKING and SAVINGS, BRACK.PRO in the date format and an activity log of the turn of the
// century, in a new directory.
std::string accounts(bool day_first) {
  const std::string dir = testing_support::temp_dir() + "/accounts";
  std::filesystem::create_directories(dir);
  write_account(dir + "/CHECKING", checking(), day_first);
  write_account(dir + "/SAVINGS", savings(), day_first);
  formats::Profile profile;
  formats::color_defaults(profile);
  formats::profile_defaults(profile);
  profile.start_account = "CHECKING";
  if (day_first) profile.date_format = formats::DateFormat::kDayMonthYear;
  testing_support::write_file(dir + "/BRACK.PRO", formats::profile_text(profile));
  std::string log;
  for (const Day d : {Day{1999, 12, 31}, Day{2000, 1, 1}, Day{2000, 2, 29}}) {
    log += "1,\"1001    \",\"" + d.text(day_first) + "\",\"PAYEE" + std::string(27, ' ') +
           "\",\"     12.34\",1\r\n";
  }
  testing_support::write_file(dir + "/ACTIVITY.LOG", log);
  return dir;
}

programs::Run report(const std::string& dir, std::vector<std::string> options) {
  std::vector<std::string> argv = {programs::bin("brack2"), "--report"};
  argv.insert(argv.end(), options.begin(), options.end());
  const programs::Run r = programs::run(dir, argv);
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.err, "");
  return r;
}

std::vector<Txn> in_range(const std::vector<Txn>& txns, Day low, Day high) {
  std::vector<Txn> out;
  std::copy_if(txns.begin(), txns.end(), std::back_inserter(out),
               [&](const Txn& t) { return low <= t.date && t.date <= high; });
  std::stable_sort(out.begin(), out.end(),
                   [](const Txn& a, const Txn& b) { return a.date < b.date; });
  return out;
}

long long signed_cents(const Txn& t) { return t.kind == 'D' ? t.cents : -t.cents; }

class YearsAcross2000 : public testing::TestWithParam<bool> {  // day first
 protected:
  programs::TodayIs today_{"2002-12-31"};
};

// The register's rows (CSV) are the records of the range in date order, from the balance
// before it; the JSON heading gives the range low to high with its centuries.
TEST_P(YearsAcross2000, RangesHoldTheRecordsBetweenTheirDates) {
  const bool day_first = GetParam();
  const std::string dir = accounts(day_first);
  const struct {
    const char* name;
    Day from, to;
    bool given_high_to_low;
  } cases[] = {
      {"within 19xx", {1998, 3, 1}, {1999, 10, 31}, false},
      {"within 20xx", {2001, 2, 1}, {2002, 11, 30}, false},
      {"across 2000", {1999, 12, 31}, {2000, 1, 1}, false},
      {"2000 alone", {2000, 1, 1}, {2000, 12, 31}, false},
      {"high to low", {1999, 1, 1}, {2001, 12, 31}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string low = c.from.text(day_first), high = c.to.text(day_first);
    const std::vector<std::string> range =
        c.given_high_to_low ? std::vector<std::string>{"--from", high, "--to", low}
                            : std::vector<std::string>{"--from", low, "--to", high};
    std::vector<std::string> csv_options = {"4", "--format", "csv"};
    csv_options.insert(csv_options.end(), range.begin(), range.end());
    const auto rows = tables::read_csv(report(dir, csv_options).out);
    ASSERT_GE(rows.size(), 2u);
    long long before = kOpeningCents;
    for (const Txn& t : checking()) before += t.date < c.from ? signed_cents(t) : 0;
    EXPECT_EQ(rows[1][0], "opening");
    EXPECT_EQ(tables::cents(rows[1][5]), before);
    std::vector<std::string> listed, expected;
    for (std::size_t r = 2; r < rows.size(); ++r) listed.push_back(rows[r][1]);
    for (const Txn& t : in_range(checking(), c.from, c.to)) expected.push_back(t.date.iso());
    EXPECT_EQ(listed, expected);

    std::vector<std::string> json_options = {"4", "--format", "json"};
    json_options.insert(json_options.end(), range.begin(), range.end());
    const nlohmann::json heading = nlohmann::json::parse(report(dir, json_options).out);
    EXPECT_EQ(heading["from"], c.from.iso());
    EXPECT_EQ(heading["to"], c.to.iso());
    EXPECT_EQ(heading["subtitle"], low + " to " + high);
  }
}

// Reports 1-9 over the two years from July 1999, the savings account combined where a report
// takes it: the command line's disk file bytes are the interactive program's, the totals are
// the records' of both accounts, report 3 divides by the range's 24 months and report 2 has
// all twelve month columns.
TEST_P(YearsAcross2000, EveryReportOverTheRangeAcross2000) {
  const bool day_first = GetParam();
  const std::string dir = accounts(day_first);
  const Day from{1999, 7, 1}, to{2001, 6, 30};
  for (int n = 1; n <= 9; ++n) {
    SCOPED_TRACE("report " + std::to_string(n));
    tables::Answers a{.report = n};
    if (n != 9) a.low = from.text(day_first), a.high = to.text(day_first);
    if (n <= 3 || n == 6 || n == 8) a.second = "SAVINGS";
    if (n == 7 || n == 8) a.payees = {"ALL"};
    const std::string interactive = tables::interactive_report(dir, a);
    ASSERT_FALSE(interactive.empty());
    std::vector<std::string> argv = tables::command_line(a, "dos");
    const programs::Run dos = programs::run(dir, argv);
    EXPECT_EQ(dos.exit_code, 0) << dos.err;
    EXPECT_TRUE(dos.out == interactive) << tables::as_txt(dos.out);
  }

  long long expense = 0, income = 0;
  for (const auto& txns : {checking(), savings()}) {
    for (const Txn& t : in_range(txns, from, to))
      (kCodes.at(t.code) == 1 ? expense : income) += t.cents;
  }
  const auto total = [&](int n) {
    std::vector<std::string> argv = {std::to_string(n),  "--second",           "SAVINGS",
                                     "--from",           from.text(day_first), "--to",
                                     to.text(day_first), "--format",           "csv"};
    const auto rows = tables::read_csv(report(dir, argv).out);
    return std::pair{tables::cents(rows.back()[3]), tables::cents(rows.back()[4])};
  };
  EXPECT_EQ(total(1), std::pair(expense, income));
  const auto averages = total(3);
  EXPECT_LE(std::llabs(24 * averages.first - expense), 24);  // to the cent
  EXPECT_LE(std::llabs(24 * averages.second - income), 24);

  const nlohmann::json monthly =
      nlohmann::json::parse(report(dir, {"2", "--from", from.text(day_first), "--to",
                                         to.text(day_first), "--format", "json"})
                                .out);
  for (const auto& row : monthly["rows"]) {
    for (const char* m :
         {"jan", "feb", "mar", "apr", "may", "jun", "jul", "aug", "sep", "oct", "nov", "dec"}) {
      EXPECT_FALSE(row[m].is_null()) << row;
    }
  }
}

// The journal of both accounts, read by hledger: its balances over the range are the records'.
TEST_P(YearsAcross2000, JournalOfBothAccountsReadByHledger) {
  if (!programs::on_path("hledger")) GTEST_SKIP() << "hledger is not installed";
  const bool day_first = GetParam();
  const std::string dir = accounts(day_first);
  const programs::Run j =
      programs::run(dir, {programs::bin("brack2"), "--journal", "CHECKING", "--second", "SAVINGS"});
  ASSERT_EQ(j.exit_code, 0) << j.err;
  testing_support::write_file(dir + "/ALL.journal", j.out);
  const programs::Run check =
      programs::run(dir, {"hledger", "-f", "ALL.journal", "check", "--strict", "ordereddates"});
  EXPECT_EQ(check.exit_code, 0) << check.err;

  std::map<std::string, long long> expected;
  for (const auto& txns : {checking(), savings()}) {
    for (const Txn& t : in_range(txns, {1999, 7, 1}, {2001, 6, 30})) {
      const bool expense = kCodes.at(t.code) == 1;
      expected[(expense ? "Expenses:" : "Income:") + std::string(t.code)] +=
          expense ? t.cents : -t.cents;
    }
  }
  const programs::Run balances = programs::run(
      dir, {"hledger", "-f", "ALL.journal", "balance", "--flat", "-N", "--format",
            "%(account)|%(total)", "-b", "1999-07-01", "-e", "2001-07-01", "^(Expenses|Income):"});
  ASSERT_EQ(balances.exit_code, 0) << balances.err;
  std::map<std::string, long long> read;
  for (const std::string& line : lines_of(balances.out)) {
    const std::size_t bar = line.find('|');
    std::string amount = line.substr(bar + 1);
    std::erase(amount, '$');
    read[programs::stripped(line.substr(0, bar))] = tables::cents(amount);
  }
  EXPECT_EQ(read, expected);
}

INSTANTIATE_TEST_SUITE_P(DateFormats, YearsAcross2000, testing::Bool(),
                         [](const auto& p) { return p.param ? "day_first" : "month_first"; });

// A sample made in 2001 spans 1999 to 2001: its index is in true date order, so the register
// over the three years lists every record (the voided check aside) with dates that only rise.
TEST(SampleAcross2000, IndexInTrueDateOrder) {
  const programs::TodayIs today("2001-03-01");
  const std::string dir = programs::sample({"--transactions", "300"});
  const auto rows = tables::read_csv(
      report(dir, {"4", "--from", "01-01-99", "--to", "12-31-01", "--format", "csv"}).out);
  std::vector<std::string> dates;
  for (std::size_t r = 2; r < rows.size(); ++r) dates.push_back(rows[r][1]);
  EXPECT_EQ(dates.size(), 299u);
  EXPECT_TRUE(std::is_sorted(dates.begin(), dates.end()));
  EXPECT_TRUE(std::any_of(dates.begin(), dates.end(),
                          [](const std::string& d) { return d.starts_with("2000-"); }));
  EXPECT_EQ(dates.front().substr(0, 4), "1999");
}

}  // namespace
