// The budget-code selection list (marks kept in the hand-over's code table) and its sort.
#pragma once

#include <string>
#include <vector>

namespace rpt {

// The number of codes of the table, never more than it holds.
int code_total();
// How the list was left: Esc or F10 (the marks stay in the table), or Enter on a code when the
// list picks one code (list_mode other than list_mark_setting), with that code's name.
struct CodeListEnd {
  int key = 0;
  std::string picked;
  int first_shown = 1;  // the first code of the page shown at the end (20 a page)
  int current = 0;      // the code under the bar when Enter picked it; 0 otherwise
};
CodeListEnd select_codes();
void sort_code_list();
// The marked codes in table order (at most 201).
std::vector<int> count_selected_codes();

}  // namespace rpt
