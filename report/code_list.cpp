// Stub until this module is written.
#include "report/code_list.h"

namespace rpt {

int list_first = 1, list_last = 20, list_current = 0;
void select_codes() {}
void sort_code_list() {}
std::vector<int> count_selected_codes() { return {}; }

}  // namespace rpt
