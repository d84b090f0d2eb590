// The columns of the reports' tables (report_table.h), each its heading and its cell defined
// together: a report's table is a list of them over the rows it computes, so that a column is
// added, moved or taken away in one place. With the cells' shared forms: a field's text without
// its padding in UTF-8, dates as ISO dates, amounts, flags.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "reports/report_table.h"

namespace reports {

// A field's text without its padding, in UTF-8.
std::string text_of(std::string_view cp437);
inline Cell text_cell(std::string_view cp437) { return Cell::of_text(text_of(cp437)); }
// An amount field's number, none when the field holds no text.
Cell amount_field_cell(std::string_view amount);
// The account's file name without directory and extension, in UTF-8: "CHECKING".
std::string file_base(const std::string& dos_name);

// Turns date texts into ISO dates: the two-digit year in its century by this_year
// (formats::year_with_century).
class IsoDates {
 public:
  IsoDates(bool day_first, int this_year) : day_first_(day_first), this_year_(this_year) {}
  // A date text that is no date stays as it stands.
  std::string iso(std::string_view date) const;
  Cell cell(std::string_view date) const { return Cell::of_text(iso(date)); }

 private:
  bool day_first_;
  int this_year_;
};

// A column of a table of Row: its heading, and its cell in a row.
template <class Row>
struct TableColumn {
  Column heading;
  std::function<Cell(const Row& row, const IsoDates& dates)> cell;
};

template <class Row>
TableColumn<Row> text_column(const char* name, const char* label,
                             std::function<Cell(const Row&, const IsoDates&)> cell) {
  return {{name, label, false}, std::move(cell)};
}
template <class Row>
TableColumn<Row> amount_column(const char* name, const char* label,
                               std::function<Cell(const Row&, const IsoDates&)> cell) {
  return {{name, label, true}, std::move(cell)};
}
// The first column of every table: what the row is ("code", "total", "transaction"...), the
// row's kind.
template <class Row>
TableColumn<Row> kind_column() {
  return text_column<Row>("row", "Row",
                          [](const Row& r, const IsoDates&) { return Cell::of_text(r.kind); });
}

// The headings of a table's columns, in their order.
template <class Row>
std::vector<Column> headings_of(const std::vector<TableColumn<Row>>& columns) {
  std::vector<Column> headings;
  headings.reserve(columns.size());
  for (const TableColumn<Row>& c : columns) headings.push_back(c.heading);
  return headings;
}

// A report's table into its rows: the headings at once, then each row's cells.
template <class Row>
class TableOf {
 public:
  // The columns must outlive the table, as must the dates and the rows.
  TableOf(const std::vector<TableColumn<Row>>& columns, const IsoDates& dates, TableRows& out)
      : columns_(columns), dates_(dates), out_(out) {
    out_.columns(headings_of(columns_));
  }
  // The row's cells made into the ones of the row before (a table of thousands of rows takes
  // no vector for each).
  void row(const Row& row) {
    cells_.resize(columns_.size());
    for (std::size_t i = 0; i < columns_.size(); ++i) cells_[i] = columns_[i].cell(row, dates_);
    out_.row(cells_);
  }

 private:
  const std::vector<TableColumn<Row>>& columns_;
  const IsoDates& dates_;
  TableRows& out_;
  std::vector<Cell> cells_;
};

}  // namespace reports
