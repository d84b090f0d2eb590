// The routines of the nine reports (report_list.h names them in the menu). Each runs after its
// questions were answered (the date range, the payees and the code table with its marks, in
// its answers): it asks the destination, prints its pages through the run's output, with the
// screen's own furniture (the reading window, "Searching..."), and ends with "End of Report".
// What the reports compute and print is reports/.
#pragma once

#include "report/program_run.h"
#include "reports/lists.h"
#include "reports/run.h"
#include "reports/summary.h"

namespace rpt {

using reports::Answers;
using reports::Listing;
using reports::Summary;

void budget_summary(ProgramRun& run, const Answers& answers, Summary summary);    // reports 1, 2, 3
void register_report(ProgramRun& run, const Answers& answers);                    // report 4
void uncleared_report(ProgramRun& run, const Answers& answers);                   // report 5
void transaction_list(ProgramRun& run, const Answers& answers, Listing listing);  // reports 6, 8
void payee_report(ProgramRun& run, const Answers& answers);                       // report 7
// Report 9 (asks nothing); the session's log_open goes off before the log is read.
void activity_report(ProgramRun& run);

}  // namespace rpt
