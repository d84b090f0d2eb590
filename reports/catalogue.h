// The nine reports by number: what each asks before it runs, whether it takes in a combined
// second account, and whether it can be written as a spreadsheet (.DIF) or graph (.GRF) export.
#pragma once

namespace reports {

struct ReportKind {
  int number;  // 1 to 9
  bool asks_dates, asks_codes, asks_payees;
  bool combines;  // takes in the second account when one is combined
  bool exports;   // .DIF and .GRF allowed
};

// The report of the number; none for a number no report has.
const ReportKind* find_report_kind(int number);

}  // namespace reports
