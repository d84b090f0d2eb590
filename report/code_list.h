// The budget-code selection list (marks kept in the hand-over's code table) and its sort.
#pragma once

#include <vector>

namespace rpt {

extern int list_first, list_last, list_current;

// The number of codes of the table, never more than it holds.
int code_total();
void select_codes();
void sort_code_list();
// The marked codes in table order (at most 201).
std::vector<int> count_selected_codes();

}  // namespace rpt
