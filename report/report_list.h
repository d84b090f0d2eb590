// The nine reports as one list: each entry holds its line in the menu, what it asks before it
// runs (the date range, the budget codes, the payees) and its routine with its variant. A new
// report is a routine in a file of its own and one entry here.
#pragma once

#include <span>

#include "report/reports.h"
#include "report/session.h"

namespace rpt {

struct ReportEntry {
  int number;  // the digit that chooses it in the menu
  int row, column;
  const char* menu_text;
  bool asks_dates, asks_codes, asks_payees;
  void (*routine)(const Answers& answers, Output& out, Session& session);
};

std::span<const ReportEntry> report_list();
// The entry of the number; none for a number no report has.
const ReportEntry* find_report(int number);
// What the report asks after the date range (the codes, then the payees), then its routine
// with the range and the payees, printing through out; nothing more once the user leaves a
// question with Esc.
void run_report_entry(const ReportEntry& report, const DateRange& range, Output& out,
                      Session& session);

}  // namespace rpt
