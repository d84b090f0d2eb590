// Reports 1, 2 and 3 in the report program: the destination (exports allowed, their header
// written before the accounts are read), the reading window with its count, then the pages.
#include <string>

#include "platform/basic_text.h"
#include "report/reports.h"
#include "report/screen.h"
#include "reports/report_text.h"

namespace rpt {
namespace {

// The reading window of each account, the number of the record being read inside it.
class ReadingWindow : public reports::ReadProgress {
 public:
  explicit ReadingWindow(const formats::HandOver& settings) : settings_(settings) {}
  void account_started() override { show_reading_window(settings_.colours); }
  void record_read(int i) override {
    print_at(plat::int_text(i, count_), 0, 9, 42, settings_.colours.main_menu_highlite_color);
  }

 private:
  const formats::HandOver& settings_;
  plat::IntTextBuffer count_;
};

}  // namespace

void budget_summary(ProgramRun& run, const Answers& answers, Summary summary) {
  const bool monthly = summary == Summary::kMonthly;
  const int number = summary == Summary::kTotals ? 1 : monthly ? 2 : 3;
  Output& out = run.out;
  out.begin_report(reports::report_titles(number, run, answers.range));

  clear_screen_filled();
  out.ask_destination();
  if (!out.sink()) return;  // left with Esc
  out.sink()->table_header(
      monthly ? reports::ExportShape::kTwelveMonths : reports::ExportShape::kOneValue,
      static_cast<int>(reports::count_selected_codes(answers.codes).size()));

  clear_screen_filled();
  ReadingWindow reading(run.settings);
  if (monthly) {
    const reports::MonthlySummary value = reports::monthly_summary(run, answers, &reading);
    clear_screen_plain();
    locate(24, 1);
    reports::print_monthly_summary(value, run.settings, out.pager(), out.sink());
  } else {
    const reports::CodeTotals value =
        reports::code_totals(run, answers, summary == Summary::kAverages, &reading);
    clear_screen_plain();
    locate(24, 1);
    reports::print_code_totals(value, out.pager(), out.sink());
  }
  out.end_report();
}

}  // namespace rpt
