// The budget code summaries (reports 1, 2 and 3): split amounts added up by marked code and
// month over the date range, from the current account and a combined second account.
#pragma once

#include <array>
#include <string>

#include "report/handover.h"

namespace rpt {

// Row c = code c of the table (1-201), the row after the last code the totals of report 2's
// group, so that a full table's last code has a row of its own; column m = calendar month m,
// column 0 the code's total over the range.
constexpr int kTotalsRow = kMaxCodes + 1;
extern std::array<std::array<double, 13>, kTotalsRow + 1> month_table;

// The labels of report 2's month pieces, indexed 1-12 ("   Jan ").
extern const std::array<std::string, 13> month_label;

}  // namespace rpt
