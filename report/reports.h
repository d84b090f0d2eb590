// The reports in the report program: the questions a report asks after the date range (the
// codes, then the payees), the destination, and its pages with the screen's own furniture
// around them (the reading window, "Searching..."), ended by "End of Report". What a report
// asks, computes and prints is its entry in the catalogue (reports/catalogue.h).
#pragma once

#include "report/program_run.h"
#include "reports/catalogue.h"
#include "reports/date_range.h"

namespace rpt {

// The report over the range asked before it; nothing more once the user leaves a question
// or the destination question with Esc.
void run_report(const reports::ReportDefinition& report, const reports::DateRange& range,
                ProgramRun& run);

}  // namespace rpt
