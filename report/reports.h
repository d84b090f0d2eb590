// The routines of the nine reports (report_list.h names them in the menu). Each runs after
// its questions were answered: the date range, the payees and the code table with its marks
// in its answers.
#pragma once

#include "report/code_list.h"
#include "report/dates.h"
#include "report/payees.h"
#include "report/report_output.h"

namespace rpt {

struct Answers {
  DateRange range;
  Payees payees;
  const CodeTable& codes;
};

enum class Summary { kTotals, kMonthly, kAverages };  // reports 1, 2, 3
enum class Listing { kCodes, kPayeesAndCodes };       // reports 6, 8

void budget_summary(const Answers& answers, Summary summary, Output& out);
void register_report(const Answers& answers, Output& out);   // report 4
void uncleared_report(const Answers& answers, Output& out);  // report 5
void transaction_list(const Answers& answers, Listing listing, Output& out);
void payee_report(const Answers& answers, Output& out);  // report 7
// Report 9 (asks nothing); log_open goes off once the log is read.
void activity_report(const Answers& answers, Output& out, bool& log_open);

}  // namespace rpt
