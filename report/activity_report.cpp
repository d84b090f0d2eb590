// Report 9 in the report program: the destination (no export), the first page header, then
// the activity log's entries; the main program opens its log again when it has control back.
#include "report/reports.h"
#include "report/screen.h"
#include "reports/report_text.h"

namespace rpt {

void activity_report(ProgramRun& run) {
  Output& out = run.out;
  out.begin_report(reports::report_titles(9, run, {}));
  if (!out.ask_destination_no_export()) return;
  clear_screen_plain();
  out.pager().print_page_header();
  locate(24, 1);

  run.session.log_open = false;
  reports::ActivityText text(out.pager());
  reports::activity_rows(run, text);
  out.end_report();
}

}  // namespace rpt
