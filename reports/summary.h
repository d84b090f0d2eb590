// Reports 1, 2 and 3 as values: the marked codes' split amounts added up by code and month in
// one pass over each account (the current account, then the second when combined, which is
// loaded as its reading begins), then
// report 1's totals per code, report 3's monthly averages, or report 2's codes with their
// months, in an expense and an income group each with its grand totals.
//
// A split adds to the first code of the table named exactly as its code field, when that code
// is marked: an expense code adds money taken out and subtracts money put in, any other code
// the other way round. A record whose date lies outside the range, or whose month is no month,
// adds nothing.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "reports/pages.h"
#include "reports/report_steps.h"
#include "reports/run.h"
#include "reports/table_columns.h"

namespace reports {

// The months of the date range from the months alone: a range of more than a year folds onto
// twelve columns.
struct MonthSpan {
  int low = 1;            // the low date's month
  int month_columns = 1;  // 1 to 12

  // The month offset months after the low month, counting on from December to January.
  int month(int offset) const;
  bool holds(int month) const;
  // Lines one code takes in report 2 (for the page break before it).
  int block_lines() const;
};
MonthSpan range_months(const DateRange& range);

// [0] the total over the range, [m] calendar month m (the report shows the months of the span).
using MonthAmounts = std::array<double, 13>;

// Reports 1 and 3: one line per marked code in table order, its amount in the column of its
// type (a code of neither type has none), then the totals of both columns.
struct CodeTotal {
  std::string name;  // as the table holds it (10 characters)
  bool expense = false, income = false;
  double total = 0;  // over the range
  double shown = 0;  // the total, or for report 3 its monthly average
};
struct CodeTotals {
  bool averages = false;    // report 3
  int months_in_range = 0;  // what the averages divide by (none when 0: they are 0)
  std::vector<CodeTotal> codes;
  double expense_total = 0, income_total = 0;  // sums of the codes' totals
  double shown_expense = 0, shown_income = 0;  // the same, or their averages
};
CodeTotals code_totals(const Run& run, bool averages, ReadProgress* progress = nullptr);

// Report 2: the marked codes in table order with their months, in groups. The first group is
// the expense group, unless the first marked code is an income code. The income group begins
// at the first income code when no code of another type than expense came before it (the code
// list sorts the expense codes first); a later expense code is printed among the income codes
// and its amounts go into the income grand totals.
struct MonthlyCode {
  std::string name;
  bool expense = false;
  MonthAmounts amounts{};
};
struct MonthlyGroup {
  bool income = false;  // "Income", else "Expense"
  std::vector<MonthlyCode> codes;
  MonthAmounts totals{};  // the grand totals: [0] of the codes' totals, [m] of the span's months
  // The grand totals are printed for two codes or more of the group's kind; without them an
  // expense group ends with three blank lines, an income group with nothing.
  bool totals_shown = false;
};
struct MonthlySummary {
  MonthSpan span;
  // One group, or an expense group followed by the income group (which begins a new page).
  std::vector<MonthlyGroup> groups;
};
MonthlySummary monthly_summary(const Run& run, ReadProgress* progress = nullptr);

// What a code's row gives the export: the amount shown in the column of its type (none for a
// code of neither type); or its twelve months, January to December (none outside the span).
ExportValue export_value(const CodeTotal& code);
std::array<ExportValue, 12> export_months(const MonthSpan& span, const MonthAmounts& amounts);

// The reports in the catalogue: computed and printed through the pager, the export beside the
// text (summary_text.cpp); computed into the table's rows and the export (summary_table.cpp).
void print_code_totals(const Run& run, bool averages, Pager& pager, ReportSteps& steps);
void print_monthly_summary(const Run& run, Pager& pager, ReportSteps& steps);
void tabulate_code_totals(const Run& run, bool averages, const IsoDates& dates, TableRows* table,
                          ExportTarget* export_target);
void tabulate_monthly_summary(const Run& run, const IsoDates& dates, TableRows* table,
                              ExportTarget* export_target);
std::vector<Column> code_totals_table_columns();
std::vector<Column> monthly_table_columns();

}  // namespace reports
