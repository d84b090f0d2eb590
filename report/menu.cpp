// Stub until this module is written.
#include "report/menu.h"
#include "report/reports.h"

namespace rpt {

int report_number = 0;
int report_main(const std::string&) { return 0; }
void report_menu() {}
void combine_accounts() {}

}  // namespace rpt
