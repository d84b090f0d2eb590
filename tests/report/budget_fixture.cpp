// The household account and the report run of the budget summary tests.
#include "tests/report/budget_fixture.h"

#include "formats/dates.h"
#include "platform/basic_text.h"
#include "platform/program.h"
#include "report/date_question.h"
#include "report/report_output.h"
#include "report/reports.h"

namespace budget_fixture {

// The splits of each transaction add up to its amount, as 65.00 + 50.00 + 3.00 = 118.00 for the
// Market. NOSUCH is missing from the table SetUp fills, and the last entry is dated before all the
// others, in 1990.
fixture::Account household() {
  fixture::Account a;
  a.txns = {
      {'C', "101", "01-20-91", "Grocer", "40.00", "", {{"FOOD", "30.00"}, {"GAS", "10.00"}}},
      {'D', "", "02-05-91", "Refund", "5.00", "", {{"FOOD", "5.00"}}},
      {'D', "", "02-10-91", "Employer", "100.00", "", {{"SALARY", "100.00"}}},
      {'A', "", "02-15-91", "ATM", "15.00", "", {{"GAS", "15.00"}}},
      {'C',
       "102",
       "02-20-91",
       "Market",
       "118.00",
       "",
       {{"FOOD", "65.00"}, {"RENT", "50.00"}, {"NOSUCH", "3.00"}}},
      {'C', "103", "03-01-91", "Payroll fix", "20.00", "", {{"SALARY", "20.00"}}},
      {'E', "", "03-01-91", "ATM deposit", "2.00", "", {{"SALARY", "2.00"}}},
      {'C', "100", "12-15-90", "Before", "99.00", "", {{"FOOD", "99.00"}}},
  };
  return a;
}

// SetUp does not write this account; a test that wants it passes it to write_account() itself.
fixture::Account savings() {
  fixture::Account a;
  a.name = "SAVINGS";
  a.layout = 1;  // the long layout's split fields
  a.description = "Rainy day";
  a.txns = {
      {'C', "7", "02-01-91", "Grocer", "12.50", "", {{"GAS", "2.50"}, {"FOOD", "10.00"}}},
      {'D', "", "03-02-91", "Interest", "1.25", "", {{"BONUS", "1.25"}}},
  };
  return a;
}

// Takes positions in the code table, counted from 1: after SetUp, mark({1, 3}) marks FOOD and
// RENT.
void mark(std::initializer_list<int> codes) {
  for (int c : codes) fixture::session().codes.mark[c] = formats::kCheckMark;
}

// Fills the text, key and part fields from the same two dates so that they agree. The day order
// comes from the block, so a test that changes it does so before this call.
void set_range(const std::string& low, const std::string& high) {
  rpt::DateRange& r = fixture::report_range();
  r.low_date = low;
  r.high_date = high;
  const bool day_first = fixture::block().dates.date_format_day_first;
  r.low_key = formats::date_key(low, day_first);
  r.high_key = formats::date_key(high, day_first);
  const formats::DateParts l = formats::date_parts(low, day_first),
                           h = formats::date_parts(high, day_first);
  r.low_month = l.month, r.low_day = l.day, r.low_year = l.year;
  r.high_month = h.month, r.high_day = h.day, r.high_year = h.year;
  // Counts calendar months touched, both ends included, whatever the days: 12-15-90 to 02-20-91
  // gives 12 + 2 - 12 + 1 = 3.
  r.months_in_range = (r.high_year - r.low_year) * 12 + r.high_month - r.low_month + 1;
}

// Splits at CR LF and keeps empty lines between others. A final CR LF adds no empty line, and a
// tail without one still counts as a line; empty input gives no lines.
std::vector<std::string> lines_of(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(bytes.substr(start, end - start));
  }
  if (start < bytes.size()) lines.push_back(bytes.substr(start));
  return lines;
}

// The base goes first: it makes the directory the account is written to and the session that holds
// the codes.
void BudgetTest::SetUp() {
  fixture::ReportTest::SetUp();
  make_current(household());
  set_codes({{"FOOD", 1}, {"GAS", 1}, {"RENT", 1}, {"BONUS", 2}, {"SALARY", 2}});
}

std::string BudgetTest::run_report(int report, const std::string& file,
                                   const std::string& keys_after_name) {
  {
    // keys_after_name answers whatever the report asks once the file is named; it must not run on
    // past the report's end, or the exit expected below would not come there.
    testing_support::HeadlessSession session("{F10}D" + file + "{Enter}" + keys_after_name);
    // The script ends before the key of End of Report, so that the file holds the report
    // alone: the wait for that key ends the run, and the file is taken as it stands then.
    EXPECT_THROW(fixture::run_report(report), plat::ExitRequest);
    EXPECT_EQ(testing_support::screen_text(24, 25, 13), "End of Report");
    // The output outlives the exception because it belongs to the case, so it can still be
    // finished and closed here, before the file is read back.
    if (fixture::out().sink()) fixture::out().sink()->finish();
    fixture::out().close_output_file();
  }
  return testing_support::read_file(host(plat::upper_ascii(file)));  // named upper-cased
}

}  // namespace budget_fixture
