// The routines of the nine reports, run by the report menu.
#pragma once

namespace rpt {

extern int report_number;  // 1-9, the report chosen last

void budget_summary();    // reports 1, 2, 3
void register_report();   // report 4
void uncleared_report();  // report 5
void transaction_list();  // reports 6, 8
void payee_report();      // report 7
void activity_report();   // report 9

// The month table of the budget summaries, emptied at start-up.
void reset_month_table();

}  // namespace rpt
