// A report's table (report_table.h) as comma-separated values (RFC 4180: a header of the
// column names, CR LF after each record, a field in double quotes when it holds a comma, a
// double quote or a line end) or as tab-separated values (LF after each record; a tab or line
// end inside a field becomes a blank). Amounts are plain decimals (none for a number too large
// to be one), flags "x" or nothing.
#pragma once

#include <string>
#include <vector>

#include "reports/report_table.h"

namespace reports {

class SeparatedValues : public TableRows {
 public:
  enum class Kind { kCsv, kTsv };
  explicit SeparatedValues(Kind kind) : kind_(kind) {}
  void columns(const std::vector<Column>& columns) override;
  void row(const std::vector<Cell>& cells) override;

  std::string text;  // the records so far

 private:
  void field(std::string_view value);
  void end_record();
  Kind kind_;
};

// A cell as CSV, TSV and the web page show it.
std::string cell_text(const Cell& cell);

}  // namespace reports
