// The catalogue: the third title line of each kind, the second of a report without dates, and
// the lists of report numbers that the command line's help and errors give.
#include <gtest/gtest.h>

#include <string>

#include "reports/catalogue.h"
#include "tests/reports/reports_fixture.h"

namespace {

class CatalogueTest : public reports_fixture::ReportsTest {};

// The combined flag changes the third line only for a report that combines accounts: report 1 adds
// the second description, while reports 4 and 7 keep their own line although SAVINGS is named.
// Reports 7 and 9 put the current account's subtitle after its description.
TEST_F(CatalogueTest, TitlesNameTheAccountsAndTheRange) {
  make_current({.description = "Household", .subtitle = "First Bank"});
  write_account({.name = "SAVINGS", .description = "Rainy day"});
  set_range("01-01-91", "03-31-91");
  struct Case {
    int report;
    bool combined;
    const char* title_2;
    const char* title_3;
  } cases[] = {
      {1, false, "01-01-91 to 03-31-91", "Household"},
      {1, true, "01-01-91 to 03-31-91", "Household & Rainy day"},
      {4, true, "01-01-91 to 03-31-91", "Household"},
      {7, true, "01-01-91 to 03-31-91", "Household: First Bank"},
      {9, false, "  ", "Household: First Bank"},
  };
  for (const Case& c : cases) {
    // Set in every round, also to the empty name, so that the second account of one case does not
    // stay for the next.
    combine(c.combined ? "SAVINGS" : "");
    // The pointer is used unchecked, so the cases may hold only numbers that exist; 0 and 10 below
    // give null.
    const reports::PageTitles t = reports::report_titles(*reports::find_report(c.report), run());
    // Report 9 expects two blanks here even though a range is set, because it asks for no dates.
    EXPECT_EQ(t.title_2, c.title_2) << c.report;
    EXPECT_EQ(t.title_3, c.title_3) << c.report << (c.combined ? " combined" : "");
  }
  EXPECT_EQ(reports::find_report(0), nullptr);
  EXPECT_EQ(reports::find_report(10), nullptr);
}

// Each text is built from the reports the condition picks. report_list names every number, with
// "and" before the last; report_range shortens an unbroken run to its ends, joined by a hyphen or
// by the text given, and falls back to the list when there are gaps.
TEST(Catalogue, NumbersOfTheReportsAsTextsListThem) {
  using reports::ReportDefinition;
  EXPECT_EQ(reports::report_list([](const ReportDefinition& r) { return r.combines; }),
            "1, 2, 3, 6 and 8");
  EXPECT_EQ(reports::report_list([](const ReportDefinition& r) { return r.asks_payees; }),
            "7 and 8");
  EXPECT_EQ(reports::report_list([](const ReportDefinition& r) { return !r.asks_dates; }), "9");
  EXPECT_EQ(reports::report_range([](const ReportDefinition& r) { return r.exports.has_value(); }),
            "1-3");
  EXPECT_EQ(reports::report_range([](const ReportDefinition& r) { return !r.exports; }), "4-9");
  EXPECT_EQ(reports::report_range([](const ReportDefinition&) { return true; }, " to "), "1 to 9");
  // Numbers that do not lie together are listed.
  EXPECT_EQ(reports::report_range([](const ReportDefinition& r) { return r.asks_codes; }),
            "1, 2, 3, 6 and 8");
}

}  // namespace
