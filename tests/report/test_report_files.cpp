// Whole reports as reports/ gives them to the command line (the disk file's text, its UTF-8
// view, the exports) against the report program's own files for the same answers, for every
// report with a second account combined, with page breaks and both page endings; and report 2's
// groups as a value.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/cp437.h"
#include "reports/catalogue.h"
#include "reports/report_files.h"
#include "reports/summary.h"
#include "tests/report/budget_fixture.h"
#include "tests/support/headless_session.h"

namespace {

using budget_fixture::mark;
using budget_fixture::set_range;
using testing_support::read_file;

class ReportFiles : public budget_fixture::BudgetTest {
 protected:
  void SetUp() override {
    BudgetTest::SetUp();
    write_account(budget_fixture::savings());
    fixture::accounts().name_second("SAVINGS");
    fixture::block().account.activity_log_name = "D:\\ACTIVITY.LOG";
    testing_support::write_file(host("ACTIVITY.LOG"),
                                "1,\"101\",\"01-20-91\",\"Grocer\",\"40.00\",1\r\n"
                                "2,\"\",\"02-10-91\",\"Employer\",\"100.00\",5\r\n");
    fixture::block().pages.page_length = 16;  // five lines of text a page, so that pages break
    fixture::block().pages.lines_per_page = 12;
    set_range("12-01-90", "03-31-91");
    mark({1, 2, 3, 4, 5});
  }

  // The report to the disk file with its questions answered (every code marked, the payee
  // GR), and any key but N at End of Report.
  std::string interactive_file(int report, const std::string& name) {
    const reports::ReportDefinition& kind = *reports::find_report(report);
    std::string keys = kind.asks_codes ? "{F10}" : "";
    if (kind.asks_payees) keys += "gr{Enter}{Enter}";
    std::filesystem::remove(host(name));  // no overwrite question
    testing_support::HeadlessSession session(keys + "D" + name + "{Enter} ");
    fixture::run_report(report);
    return read_file(host(name));
  }

  // The run brack2's command line makes for the same answers.
  reports::Run report_run() {
    answers_.emplace(reports::Answers{fixture::report_range(), {}, fixture::session().codes});
    answers_->payees.add("gr");
    return reports::run_of(fixture::block(), fixture::accounts(), *answers_);
  }

  // The bytes reports/ gives its sink for the report in the form.
  std::string dos_text(int report) {
    std::string bytes;
    reports::dos_text(report, report_run(), [&](std::string_view b) { bytes += b; });
    return bytes;
  }
  std::string utf8_text(int report) {
    std::string bytes;
    reports::utf8_text(report, report_run(), [&](std::string_view b) { bytes += b; });
    return bytes;
  }
  std::string export_file(int report, reports::ExportFile file) {
    std::string bytes;
    reports::export_file(report, file, report_run(), [&](std::string_view b) { bytes += b; });
    return bytes;
  }
  std::optional<reports::Answers> answers_;
};

TEST_F(ReportFiles, TheTextIsTheDiskFileOfTheReportProgramAndTheExportsItsExports) {
  for (const bool form_feeds : {false, true}) {
    fixture::block().pages.use_formfeed = form_feeds;
    for (int report = 1; report <= 9; ++report) {
      SCOPED_TRACE("report " + std::to_string(report) + (form_feeds ? ", form feeds" : ""));
      EXPECT_EQ(dos_text(report), interactive_file(report, "R.TXT"));
      if (!reports::find_report(report)->exports) continue;
      EXPECT_EQ(export_file(report, reports::ExportFile::kDif), interactive_file(report, "R.DIF"));
      EXPECT_EQ(export_file(report, reports::ExportFile::kGrf), interactive_file(report, "R.GRF"));
    }
  }
}

// The same lines in UTF-8 with LF: code page 437 characters as their Unicode ones, a page's
// form feed kept as it is.
TEST_F(ReportFiles, TheUtf8TextIsTheSameLines) {
  fixture::block().pages.use_formfeed = true;
  fixture::block().pages.currency_symbol = "\x9C";  // the pound sign
  const std::vector<std::string> dos = budget_fixture::lines_of(dos_text(2));
  const std::string utf8 = utf8_text(2);
  EXPECT_EQ(utf8.find('\r'), std::string::npos);
  std::vector<std::string> lines;
  for (std::size_t start = 0, end; (end = utf8.find('\n', start)) != std::string::npos;
       start = end + 1) {
    lines.push_back(utf8.substr(start, end - start));
  }
  ASSERT_EQ(lines.size(), dos.size());
  EXPECT_EQ(lines.back(), "\f");
  EXPECT_NE(lines[8].find("FOOD           £"), std::string::npos) << lines[8];
  EXPECT_EQ(plat::utf8_to_cp437(lines[8]), dos[8]);
}

// Report 2's groups: the income group begins at the first income code unless a code of
// neither type came before it; a later expense code is listed, and counted, among the income
// codes; the grand totals are shown for two codes of the group's kind.
TEST_F(ReportFiles, MonthlyGroupsFollowTheTypesOfTheMarkedCodesInTableOrder) {
  struct Case {
    std::vector<std::pair<std::string, int>> codes;
    std::vector<std::vector<std::string>> groups;  // "E" or "I", then its codes
    std::vector<bool> totals_shown;
  } cases[] = {
      {{{"FOOD", 1}, {"GAS", 1}, {"BONUS", 2}, {"SALARY", 2}},
       {{"E", "FOOD", "GAS"}, {"I", "BONUS", "SALARY"}},
       {true, true}},
      {{{"SALARY", 2}, {"FOOD", 1}}, {{"I", "SALARY", "FOOD"}}, {false}},
      {{{"FOOD", 1}, {"ODD", 10}, {"SALARY", 2}, {"BONUS", 2}},
       {{"E", "FOOD", "ODD", "SALARY", "BONUS"}},
       {false}},
      {{{"FOOD", 1}, {"SALARY", 2}, {"GAS", 1}, {"BONUS", 2}},
       {{"E", "FOOD"}, {"I", "SALARY", "GAS", "BONUS"}},
       {false, true}},
  };
  for (const Case& c : cases) {
    set_codes(c.codes);
    mark({1, 2, 3, 4});
    const reports::MonthlySummary summary = reports::monthly_summary(report_run());
    std::vector<std::vector<std::string>> groups;
    std::vector<bool> shown;
    double listed_total = 0, group_totals = 0;
    for (const reports::MonthlyGroup& g : summary.groups) {
      std::vector<std::string>& names = groups.emplace_back(1, g.income ? "I" : "E");
      for (const reports::MonthlyCode& code : g.codes) {
        names.push_back(code.name.substr(0, code.name.find(' ')));
        listed_total += code.amounts[0];
      }
      shown.push_back(g.totals_shown);
      group_totals += g.totals[0];
    }
    EXPECT_EQ(groups, c.groups) << c.codes[0].first << c.codes[1].first;
    EXPECT_EQ(shown, c.totals_shown) << c.codes[0].first << c.codes[1].first;
    EXPECT_DOUBLE_EQ(group_totals, listed_total);
  }
}

}  // namespace
