// A report as a table for other programs (the CSV, TSV, JSON and web page renderers): named
// columns and one row for each data line the text report shows, handed on as it is computed,
// with no titles, rules or page furniture, the totals as rows of their own. The first column,
// "row", says what a row is ("code", "total", "transaction", ...). Texts are UTF-8 without the
// fields' padding, dates ISO 8601 where they are dates, amounts the figures the text prints
// (money taken out with a minus sign where the text tells it by its column or a mark), flags the
// cleared marks. Beside it, the heading: what the report was asked and over what. Each report's
// columns are its family's (table_columns.h); report_files.h makes a report's table.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace reports {

struct Cell {
  enum class Kind { kEmpty, kText, kAmount, kFlag };
  Kind kind = Kind::kEmpty;
  std::string text;   // kText
  double amount = 0;  // kAmount: rounded to cents when it is written (formats::plain_amount)
  bool flag = false;  // kFlag

  static Cell of_text(std::string text) { return {Kind::kText, std::move(text), 0, false}; }
  static Cell of_amount(double amount) { return {Kind::kAmount, {}, amount, false}; }
  static Cell of_flag(bool flag) { return {Kind::kFlag, {}, 0, flag}; }
};

struct Column {
  std::string name;   // for CSV's header and JSON's fields: "expense"
  std::string label;  // for a reader: "Expense"
  bool amount = false;
};

// Where a report's table goes: its columns first, then each row as the report computes it, as
// many cells as there are columns.
class TableRows {
 public:
  virtual ~TableRows() = default;
  virtual void columns(const std::vector<Column>& columns) = 0;
  virtual void row(const std::vector<Cell>& cells) = 0;
};

// A table kept whole, to be handed on later (a web page takes its chart before its rows).
class KeptTable : public TableRows {
 public:
  void columns(const std::vector<Column>& columns) override { columns_ = columns; }
  void row(const std::vector<Cell>& cells) override { rows_.push_back(cells); }
  void hand_on(TableRows& out) const {
    out.columns(columns_);
    for (const std::vector<Cell>& cells : rows_) out.row(cells);
  }

 private:
  std::vector<Column> columns_;
  std::vector<std::vector<Cell>> rows_;
};

struct AccountHeading {
  std::string name;   // the account's file name without extension: "CHECKING"
  std::string title;  // its description
};

// The report's titles, its account or accounts and what its questions were answered, in UTF-8.
struct ReportHeading {
  int report = 0;
  std::string title, subtitle, account_line;  // the three title lines of its pages
  std::vector<AccountHeading> accounts;
  std::optional<std::string> from, to;             // ISO dates; none without a range
  std::optional<std::vector<std::string>> codes;   // the marked codes, when it asks codes
  std::optional<std::vector<std::string>> payees;  // when it asks payees
};

}  // namespace reports
