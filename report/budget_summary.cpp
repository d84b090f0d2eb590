// Stub until this module is written.
#include "report/reports.h"

namespace rpt {

void budget_summary() {}
void reset_month_table() {}

}  // namespace rpt
