// The nine reports' kinds.
#include "reports/catalogue.h"

#include <algorithm>
#include <iterator>

namespace reports {
namespace {

// Keeps one fixed row per report and looks rows up by number; a caller gets a pointer into this
// static table, which it neither owns nor frees.
constexpr ReportKind kKinds[] = {
    // number, dates, codes, payees, combines, exports
    {1, true, true, false, true, true},     {2, true, true, false, true, true},
    {3, true, true, false, true, true},     {4, true, false, false, false, false},
    {5, true, false, false, false, false},  {6, true, true, false, true, false},
    {7, true, false, true, false, false},   {8, true, true, true, true, false},
    {9, false, false, false, false, false},
};

}  // namespace

const ReportKind* find_report_kind(int number) {
  // The search compares the number field, not the position, so row order is free; 0 or 10 matches
  // no row and gives null.
  const auto it = std::find_if(std::begin(kKinds), std::end(kKinds),
                               [&](const ReportKind& k) { return k.number == number; });
  return it == std::end(kKinds) ? nullptr : &*it;
}

}  // namespace reports
