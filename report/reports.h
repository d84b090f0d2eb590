// The routines of the nine reports (report_list.h names them in the menu). Each runs after
// its questions were answered: the date range in range, the marked codes in the block's code
// table, the payees in payee_list.
#pragma once

namespace rpt {

enum class Summary { kTotals, kMonthly, kAverages };  // reports 1, 2, 3
enum class Listing { kCodes, kPayeesAndCodes };       // reports 6, 8

void budget_summary(Summary summary);
void register_report();   // report 4
void uncleared_report();  // report 5
void transaction_list(Listing listing);
void payee_report();     // report 7
void activity_report();  // report 9

}  // namespace rpt
