// Stub until this module is written.
#include "report/reports.h"

namespace rpt {

void transaction_list() {}
void payee_report() {}

}  // namespace rpt
