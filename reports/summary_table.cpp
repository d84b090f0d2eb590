// The table and the export of reports 1, 2 and 3, from one computation: a row for each code
// and the totals as rows of their own; the export's rows from the same codes.
#include <array>
#include <optional>
#include <span>

#include "platform/basic_text.h"
#include "reports/summary.h"

namespace reports {
namespace {

// Reports 1 and 3: a code's amount in the column of its type, then the totals of both.
struct TotalsRow {
  const char* kind;
  const CodeTotal* code;  // none for the totals
  // Empty when the code is not of that type, so its cell stays blank instead of showing 0.00.
  std::optional<double> expense, income;
};

// Both the headings and the rows come from this one list, built on the first call, so a column
// added here appears in both at the same place.
const std::vector<TableColumn<TotalsRow>>& totals_columns() {
  using R = TotalsRow;
  static const std::vector<TableColumn<R>> columns = {
      kind_column<R>(),
      text_column<R>(
          "code", "Budget Code",
          [](const R& r, const IsoDates&) { return r.code ? text_cell(r.code->name) : Cell{}; }),
      text_column<R>(
          "type", "Type",
          [](const R& r, const IsoDates&) {
            // The totals row gets an empty cell, while a code of neither type gets a text cell
            // holding an empty string.
            if (!r.code) return Cell{};
            return Cell::of_text(r.code->expense ? "expense" : r.code->income ? "income" : "");
          }),
      amount_column<R>("expense", "Expense",
                       [](const R& r, const IsoDates&) {
                         return r.expense ? Cell::of_amount(*r.expense) : Cell{};
                       }),
      amount_column<R>("income", "Income",
                       [](const R& r, const IsoDates&) {
                         return r.income ? Cell::of_amount(*r.income) : Cell{};
                       }),
  };
  return columns;
}

// Report 2: each code's total and the months of the range, and a group's grand totals where
// the text prints them.
struct MonthlyRow {
  const char* kind;
  bool income;
  std::string_view code;  // empty for the grand totals
  // This and the span are references, and the code is a view, so a row is valid only while the
  // summary it was made from lives.
  const MonthAmounts& amounts;
  const MonthSpan& span;
};

const std::vector<TableColumn<MonthlyRow>>& monthly_columns() {
  using R = MonthlyRow;
  static const std::vector<TableColumn<R>> columns = [] {
    std::vector<TableColumn<R>> c = {
        kind_column<R>(),
        text_column<R>("group", "Group",
                       [](const R& r, const IsoDates&) {
                         return Cell::of_text(r.income ? "income" : "expense");
                       }),
        text_column<R>("code", "Budget Code",
                       [](const R& r, const IsoDates&) {
                         return r.code.empty() ? Cell{} : text_cell(r.code);
                       }),
        amount_column<R>("total", "Total",
                         [](const R& r, const IsoDates&) { return Cell::of_amount(r.amounts[0]); }),
    };
    constexpr std::array<const char*, 12> kMonths = {"jan", "feb", "mar", "apr", "may", "jun",
                                                     "jul", "aug", "sep", "oct", "nov", "dec"};
    // The columns run January to December whatever the range: for November to February, jan and
    // feb stand before nov and dec.
    for (int m = 1; m <= 12; ++m) {
      std::string label = kMonths[static_cast<std::size_t>(m - 1)];
      label[0] = plat::upper_ascii(label[0]);
      // The lambda copies m, because it is called long after the loop has ended.
      c.push_back({{kMonths[static_cast<std::size_t>(m - 1)], label, true},
                   [m](const R& r, const IsoDates&) {
                     // A month inside the span without any splits shows 0, one outside it an empty
                     // cell. With low 11 and 4 columns, month 1 gives (1 - 11 + 12) % 12 = 2 and
                     // is held; month 3 gives 4 and is not.
                     return r.span.holds(m) ? Cell::of_amount(r.amounts[m]) : Cell{};
                   }});
    }
    return c;
  }();
  return columns;
}

}  // namespace

std::vector<Column> code_totals_table_columns() { return headings_of(totals_columns()); }
std::vector<Column> monthly_table_columns() { return headings_of(monthly_columns()); }

void tabulate_code_totals(const Run& run, bool averages, const IsoDates& dates, TableRows* table,
                          ExportTarget* export_target) {
  const CodeTotals totals = code_totals(run, averages);
  if (export_target) {
    for (const CodeTotal& c : totals.codes) {
      export_target->row_start(c.name);
      // The value needs a name because the span points at it. A code of neither type still gets
      // its row, with no value in it.
      const ExportValue value = export_value(c);
      export_target->row_values(std::span(&value, 1));
    }
  }
  // The export has its rows by now, so a run without a table can end here.
  if (!table) return;
  TableOf<TotalsRow> rows(totals_columns(), dates, *table);
  for (const CodeTotal& c : totals.codes) {
    rows.row({"code", &c, c.expense ? std::optional(c.shown) : std::nullopt,
              c.income ? std::optional(c.shown) : std::nullopt});
  }
  // Written even when no code is marked, then with 0 in both columns. For averages these are the
  // summed totals divided by the months: 300 over 3 months gives 100.
  rows.row({"total", nullptr, totals.shown_expense, totals.shown_income});
}

void tabulate_monthly_summary(const Run& run, const IsoDates& dates, TableRows* table,
                              ExportTarget* export_target) {
  const MonthlySummary summary = monthly_summary(run);
  if (export_target) {
    for (const MonthlyGroup& g : summary.groups) {
      // The groups run on into one list of codes; the export takes no grand totals from here.
      for (const MonthlyCode& c : g.codes) {
        export_target->row_start(c.name);
        export_target->row_values(export_months(summary.span, c.amounts));
      }
    }
  }
  if (!table) return;
  TableOf<MonthlyRow> rows(monthly_columns(), dates, *table);
  for (const MonthlyGroup& g : summary.groups) {
    for (const MonthlyCode& c : g.codes) {
      // The group is the one the code is listed in, not its own type: an expense code that follows
      // the first code of the income group says "income", matching the grand total its amounts go
      // into.
      rows.row({"code", g.income, c.name, c.amounts, summary.span});
    }
    // The empty code text leaves that cell blank. A group with fewer than two codes of its kind
    // has no total row.
    if (g.totals_shown) rows.row({"total", g.income, "", g.totals, summary.span});
  }
}

}  // namespace reports
