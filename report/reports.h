// The routines of the nine reports (report_list.h names them in the menu). Each runs after
// its questions were answered: the date range and the payees in its answers, the marked codes
// in the block's code table.
#pragma once

#include "report/dates.h"
#include "report/payees.h"

namespace rpt {

struct Answers {
  DateRange range;
  Payees payees;
};

enum class Summary { kTotals, kMonthly, kAverages };  // reports 1, 2, 3
enum class Listing { kCodes, kPayeesAndCodes };       // reports 6, 8

void budget_summary(const Answers& answers, Summary summary);
void register_report(const Answers& answers);   // report 4
void uncleared_report(const Answers& answers);  // report 5
void transaction_list(const Answers& answers, Listing listing);
void payee_report(const Answers& answers);     // report 7
void activity_report(const Answers& answers);  // report 9 (asks nothing)

}  // namespace rpt
