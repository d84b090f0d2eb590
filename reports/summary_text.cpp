// The text of reports 1, 2 and 3, with the export's rows at their places: reports 1 and 3 a
// line per code and the totals on one page; report 2 each code's total and its months in
// newspaper columns, the group totals, the income codes on a new page.
#include <array>
#include <span>
#include <string>

#include "formats/money.h"
#include "reports/summary.h"
#include "reports/text_columns.h"

namespace reports {
namespace {

// The labels of report 2's month pieces, indexed 1-12 ("   Jan ").
const std::array<std::string, 13> kMonthLabel{"",        "   Jan ", "   Feb ", "   Mar ", "   Apr ",
                                              "   May ", "   Jun ", "   Jul ", "   Aug ", "   Sep ",
                                              "   Oct ", "   Nov ", "   Dec "};

// Reports 1 and 3: the first page header, a line per code, the rule and the totals; the
// export gets each code's row before its line and the trailer after the totals.
void print_totals(const CodeTotals& totals, Pager& pager, ExportTarget* export_target) {
  pager.print_page_header();
  for (const CodeTotal& code : totals.codes) {
    if (export_target) {
      export_target->row_start(code.name);
      const ExportValue value = export_value(code);
      export_target->row_values(std::span(&value, 1));
    }
    const std::string expense_column =
        code.expense ? formats::format_amount(code.shown, 12) : blanks(12);
    const std::string income_column =
        code.income ? formats::format_amount(code.shown, 12) : blanks(12);
    if (!pager.print_line(blanks(19) + code.name + "    " + expense_column + "   " +
                          income_column)) {
      return;
    }
  }
  pager.keep_together(true);
  const bool complete =
      pager.print_line(blanks(32) + "-------------  -------------") &&
      pager.print_line(blanks(25) + "Total: " + formats::format_amount(totals.shown_expense, 13) +
                       "  " + formats::format_amount(totals.shown_income, 13));
  pager.keep_together(false);
  if (complete && export_target) {
    export_target->table_end(ExportShape::kOneValue, pager.titles().title_1);
  }
}

// Report 2: each code's total and its months, a group's grand totals, the income group on a
// new page; the export gets each code's row start before its line, its twelve months after
// them, and the trailer after the last grand totals.
class MonthlyText {
 public:
  MonthlyText(const MonthlySummary& summary, Pager& pager, ExportTarget* export_target)
      : summary_(summary),
        currency_symbol_(pager.pages().currency_symbol),
        pager_(pager),
        export_(export_target) {}

  void print() {
    const std::vector<MonthlyGroup>& groups = summary_.groups;
    for (std::size_t g = 0; g < groups.size(); ++g) {
      if (groups[g].income) {
        if (g > 0 && !print_grand_totals(groups[g - 1])) return;
        pager_.set_heading_1(std::string(17, ' ') + "Income");
        if (g > 0) pager_.print_page_header();  // the income codes begin a new page
      }
      for (const MonthlyCode& code : groups[g].codes) {
        if (!print_code(code)) return;
      }
    }
    if (print_grand_totals(groups.back()) && export_) {
      export_->table_end(ExportShape::kTwelveMonths, pager_.titles().title_1);
    }
  }

 private:
  const MonthlySummary& summary_;
  const std::string& currency_symbol_;
  Pager& pager_;
  ExportTarget* export_;
  // The month texts of the code or the group totals being printed (1-12).
  std::array<std::string, 13> month_cell_;

  // A code's lines stay on one page.
  void keep_block_on_page() {
    if (!pager_.fits(summary_.span.block_lines())) pager_.print_page_header();
  }

  bool print_code(const MonthlyCode& code) {
    keep_block_on_page();
    if (export_) export_->row_start(code.name);
    if (!pager_.print_line("   " + code.name + "     " + currency_symbol_ +
                           formats::format_amount(code.amounts[0], 13))) {
      return false;
    }
    fill_month_cells(code.amounts);
    if (!print_month_block()) return false;
    if (export_) export_->row_values(export_months(summary_.span, code.amounts));
    return true;
  }

  void fill_month_cells(const MonthAmounts& amounts) {
    for (std::string& cell : month_cell_) cell.assign(13, ' ');
    for (int offset = 0; offset < summary_.span.month_columns; ++offset) {
      const int m = summary_.span.month(offset);
      month_cell_[m] = formats::format_amount(amounts[m], 13);
    }
  }

  // Up to three months a line; from four months on the line r holds the months r, r + s and
  // r + 2s after the low month, s being the number of lines.
  bool print_month_block() {
    const int columns = summary_.span.month_columns;
    const int lines = columns < 4 ? 1 : (columns + 2) / 3;
    for (int r = 0; r < lines; ++r) {
      std::string text = "   ";
      for (int offset = r; offset < columns; offset += lines) {
        const int m = summary_.span.month(offset);
        text += kMonthLabel[m] + currency_symbol_ + "  " + month_cell_[m];
      }
      if (!pager_.print_line(std::move(text))) return false;
    }
    pager_.print_blank_line();
    return true;
  }

  // The group's grand totals; without them an expense group ends with three blank lines.
  bool print_grand_totals(const MonthlyGroup& group) {
    keep_block_on_page();
    if (!group.totals_shown) {
      if (!group.income) {
        for (int i = 0; i < 3; ++i) pager_.print_blank_line();
      }
      return true;
    }
    const char* group_word = group.income ? "Income" : "Expense";
    if (!pager_.print_line("   " + std::string(69, '=')) ||
        !pager_.print_line("   " + std::string(group_word) + " Grand totals:  " + currency_symbol_ +
                           formats::format_amount(group.totals[0], 13))) {
      return false;
    }
    fill_month_cells(group.totals);
    return print_month_block();
  }
};

// The reading first, then the pages: the screen's steps around both.
template <class Value, class Compute>
Value read_before_printing(const Run& run, ReportSteps& steps, Compute compute) {
  steps.reading_begins();
  Value value = compute(run, &steps);
  steps.pages_begin();
  steps.lines_begin();
  return value;
}

}  // namespace

void print_code_totals(const Run& run, bool averages, Pager& pager, ReportSteps& steps) {
  const CodeTotals totals = read_before_printing<CodeTotals>(
      run, steps, [&](const Run& r, ReadProgress* p) { return code_totals(r, averages, p); });
  print_totals(totals, pager, steps.export_target());
}

void print_monthly_summary(const Run& run, Pager& pager, ReportSteps& steps) {
  const MonthlySummary summary = read_before_printing<MonthlySummary>(
      run, steps, [](const Run& r, ReadProgress* p) { return monthly_summary(r, p); });
  MonthlyText(summary, pager, steps.export_target()).print();
}

}  // namespace reports
