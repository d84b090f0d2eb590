// The budget codes of a report run: the names, types and marks taken from the hand-over, in the
// order the code list leaves them (sorted by type and name before it is shown, when the profile
// says so), and the marked codes the reports take in that order.
#pragma once

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "formats/handover.h"

namespace reports {

// Elements 1-201 are codes; element 0 is unused.
struct CodeTable {
  int count = 0;  // as handed over; total() is what the table holds of it
  std::array<std::string, formats::kMaxCodes + 1> name{};
  std::array<int, formats::kMaxCodes + 1> type{};
  std::array<std::string, formats::kMaxCodes + 1> mark{};  // kCheckMark: chosen

  // The number of codes of the table, never more than it holds.
  int total() const { return std::clamp(count, 0, formats::kMaxCodes); }
  bool marked(int code) const { return mark[code] == formats::kCheckMark; }
};

// The table the hand-over holds.
CodeTable code_table_of(const formats::HandOver& handed);
// Sorts the table by type, then name, the marks moving with their codes.
void sort_code_list(CodeTable& table);
// The marked codes in table order (at most 201).
std::vector<int> count_selected_codes(const CodeTable& table);

}  // namespace reports
