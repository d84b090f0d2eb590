// Stub until this module is written.
#include "report/reports.h"

namespace rpt {

void register_report() {}
void uncleared_report() {}

}  // namespace rpt
