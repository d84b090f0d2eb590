// Reports 6, 7 and 8 in the report program: the destination (no export), the first page
// header, the lines.
#include "report/reports.h"
#include "report/screen.h"
#include "reports/report_text.h"

namespace rpt {
namespace {

// The destination (no export), a plain screen and the first page header; false on Esc.
bool start_output(Output& out) {
  clear_screen_filled();
  if (!out.ask_destination_no_export()) return false;
  clear_screen_plain();
  out.pager().print_page_header();
  locate(24, 1);
  return true;
}

}  // namespace

void transaction_list(ProgramRun& run, const Answers& answers, Listing listing) {
  const int report = listing == Listing::kCodes ? 6 : 8;
  run.out.begin_report(reports::report_titles(report, run, answers.range));
  if (!start_output(run.out)) return;
  reports::CodeListText text(run.settings, run.out.pager());
  reports::code_list_rows(run, answers, listing, text);
  run.out.end_report();
}

void payee_report(ProgramRun& run, const Answers& answers) {
  run.out.begin_report(reports::report_titles(7, run, answers.range));
  if (!start_output(run.out)) return;
  reports::PayeeListText text(run.out.pager());
  reports::payee_rows(run, answers, text);
  run.out.end_report();
}

}  // namespace rpt
