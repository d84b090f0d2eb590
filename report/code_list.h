// The budget-code selection list: the marks stay in the run's code table (reports/code_table.h),
// which report takes from the hand-over, sorts and marks while it runs, and hands back.
#pragma once

#include <string>

#include "formats/handover.h"
#include "reports/code_table.h"

namespace rpt {

using reports::CodeTable;
using reports::count_selected_codes;
using reports::sort_code_list;

// How the list was left: Esc or F10 (the marks stay in the table), or Enter on a code when the
// list picks one code (a list mode other than list_mark_setting), with that code's name.
struct CodeListEnd {
  int key = 0;
  std::string picked;
  int first_shown = 1;  // the first code of the page shown at the end (20 a page)
  int current = 0;      // the code under the bar when Enter picked it; 0 otherwise
};
// The table sorted first when the settings say so.
CodeListEnd select_codes(const formats::HandOver& settings, CodeTable& table, int list_mode);

}  // namespace rpt
