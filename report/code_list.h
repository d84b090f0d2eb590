// The budget-code selection list (marks kept in the hand-over's code table) and its sort.
#pragma once

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "formats/handover.h"

namespace rpt {

// The budget codes as report holds them while it runs: taken from the hand-over, sorted and
// marked by the code list, handed back. Elements 1-201 are codes; element 0 is unused.
struct CodeTable {
  int count = 0;  // as handed over; total() is what the table holds of it
  std::array<std::string, formats::kMaxCodes + 1> name{};
  std::array<int, formats::kMaxCodes + 1> type{};
  std::array<std::string, formats::kMaxCodes + 1> mark{};  // kCheckMark: chosen

  // The number of codes of the table, never more than it holds.
  int total() const { return std::clamp(count, 0, formats::kMaxCodes); }
  bool marked(int code) const { return mark[code] == formats::kCheckMark; }
};
// How the list was left: Esc or F10 (the marks stay in the table), or Enter on a code when the
// list picks one code (a list mode other than list_mark_setting), with that code's name.
struct CodeListEnd {
  int key = 0;
  std::string picked;
  int first_shown = 1;  // the first code of the page shown at the end (20 a page)
  int current = 0;      // the code under the bar when Enter picked it; 0 otherwise
};
CodeListEnd select_codes(CodeTable& table, int list_mode);
void sort_code_list(CodeTable& table);
// The marked codes in table order (at most 201).
std::vector<int> count_selected_codes(const CodeTable& table);

}  // namespace rpt
