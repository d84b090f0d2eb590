// The nine reports as one list: each entry holds its line in the menu, what it asks before it
// runs (reports/catalogue.h: the date range, the budget codes, the payees) and its routine
// with its variant. A new report is a routine in a file of its own and one entry here.
#pragma once

#include <span>

#include "report/date_question.h"
#include "report/reports.h"
#include "reports/catalogue.h"

namespace rpt {

struct ReportEntry {
  const reports::ReportKind& kind;  // its number (the digit that chooses it) and questions
  int row, column;
  const char* menu_text;
  void (*routine)(ProgramRun& run, const Answers& answers);
};

std::span<const ReportEntry> report_list();
// The entry of the number; none for a number no report has.
const ReportEntry* find_report(int number);
// What the report asks after the date range (the codes, then the payees), then its routine
// with the range and the payees; nothing more once the user leaves a question with Esc.
void run_report_entry(const ReportEntry& report, const DateRange& range, ProgramRun& run);

}  // namespace rpt
