// Stub until this module is written.
#include "report/reports.h"

namespace rpt {

void activity_report() {}

}  // namespace rpt
