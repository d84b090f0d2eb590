// Reports 4 and 5 in the report program: the destination (no export), the first page header,
// the lines; report 5 shows "Searching..." at the top while it looks for the next listed line.
#include "report/reports.h"
#include "report/screen.h"
#include "reports/report_text.h"

namespace rpt {
namespace {

// The common start: titles, the destination (no export), a clear screen and the first page
// header; false when the user left with Esc.
bool start_report(ProgramRun& run, int report, const Answers& answers) {
  run.out.begin_report(reports::report_titles(report, run, answers.range));
  if (!run.out.ask_destination_no_export()) return false;
  clear_screen_plain();
  run.out.pager().print_page_header();
  return true;
}

void show_searching(const formats::HandOver::Colours& colours) {
  print_at("Searching...", 0, 1, 35, colours.main_menu_highlite_color);
}

// Report 5's lines, "Searching..." written again after each.
class SearchingLines : public reports::UnclearedText {
 public:
  SearchingLines(const formats::HandOver& settings, reports::Pager& pager)
      : UnclearedText(pager), settings_(settings) {}
  bool line(const reports::UnclearedLine& line) override {
    const bool listed = UnclearedText::line(line);
    show_searching(settings_.colours);
    return listed;
  }

 private:
  const formats::HandOver& settings_;
};

}  // namespace

void register_report(ProgramRun& run, const Answers& answers) {
  if (!start_report(run, 4, answers)) return;
  reports::RegisterText text(run.out.pager());
  reports::register_rows(run, answers.range, text);
  run.out.end_report();
}

void uncleared_report(ProgramRun& run, const Answers& answers) {
  if (!start_report(run, 5, answers)) return;
  show_searching(run.settings.colours);
  SearchingLines text(run.settings, run.out.pager());
  reports::uncleared_rows(run, answers.range, text);
  run.out.end_report();
}

}  // namespace rpt
