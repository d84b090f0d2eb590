// The text of reports 1, 2 and 3, with the export steps at their places: reports 1 and 3 a
// line per code and the totals on one page; report 2 each code's total and its months in
// newspaper columns, the group totals, the income codes on a new page.
#include <array>
#include <span>
#include <string>

#include "formats/money.h"
#include "reports/columns.h"
#include "reports/report_text.h"

namespace reports {
namespace {

// The labels of report 2's month pieces, indexed 1-12 ("   Jan ").
const std::array<std::string, 13> kMonthLabel{"",        "   Jan ", "   Feb ", "   Mar ", "   Apr ",
                                              "   May ", "   Jun ", "   Jul ", "   Aug ", "   Sep ",
                                              "   Oct ", "   Nov ", "   Dec "};

class MonthlyText {
 public:
  MonthlyText(const MonthlySummary& summary, const formats::HandOver& settings, Pager& pager,
              ExportTarget* export_target)
      : summary_(summary), settings_(settings), pager_(pager), export_(export_target) {}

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
  const formats::HandOver& settings_;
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
    if (!pager_.print_line("   " + code.name + "     " + settings_.pages.currency_symbol +
                           formats::format_amount(code.amounts[0], 13))) {
      return false;
    }
    fill_month_cells(code.amounts);
    return print_month_block(false);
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
  bool print_month_block(bool grand_totals) {
    const int columns = summary_.span.month_columns;
    const int lines = columns < 4 ? 1 : (columns + 2) / 3;
    for (int r = 0; r < lines; ++r) {
      std::string text = "   ";
      for (int offset = r; offset < columns; offset += lines) {
        const int m = summary_.span.month(offset);
        text += kMonthLabel[m] + settings_.pages.currency_symbol + "  " + month_cell_[m];
      }
      if (!pager_.print_line(std::move(text))) return false;
    }
    pager_.print_blank_line();
    if (!grand_totals && export_) export_->row_values(std::span(month_cell_).subspan(1));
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
        !pager_.print_line("   " + std::string(group_word) +
                           " Grand totals:  " + settings_.pages.currency_symbol +
                           formats::format_amount(group.totals[0], 13))) {
      return false;
    }
    fill_month_cells(group.totals);
    return print_month_block(true);
  }
};

}  // namespace

void print_code_totals(const CodeTotals& totals, Pager& pager, ExportTarget* export_target) {
  pager.print_page_header();
  for (const CodeTotal& code : totals.codes) {
    const std::string expense_column =
        code.expense ? formats::format_amount(code.shown, 12) : blanks(12);
    const std::string income_column =
        code.income ? formats::format_amount(code.shown, 12) : blanks(12);
    if (export_target) {
      export_target->row_start(code.name);
      export_target->row_values(std::span(code.expense ? &expense_column : &income_column, 1));
    }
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

void print_monthly_summary(const MonthlySummary& summary, const formats::HandOver& settings,
                           Pager& pager, ExportTarget* export_target) {
  MonthlyText(summary, settings, pager, export_target).print();
}

}  // namespace reports
