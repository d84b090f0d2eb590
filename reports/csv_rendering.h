// A report's table (report_table.h) as comma-separated values (RFC 4180's fields: a header of
// the column names, a field in double quotes when it holds a comma, a double quote or a line
// end; LF after each record, as the Unix tools and hledger write it) or as tab-separated values
// (LF after each record; a tab or line end inside a field becomes a blank), each record into
// the sink as it is made. Amounts are
// plain decimals (none for a number too large to be one), flags "x" or nothing. A text that
// begins with "=", "+", "-", "@", a tab or a carriage return is written with an apostrophe
// before it, so that a spreadsheet shows it as the text it is rather than taking it for a
// formula (a payee "=HYPERLINK(...)"); numbers never are.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "reports/byte_sink.h"
#include "reports/report_table.h"

namespace reports {

class SeparatedValues : public TableRows {
 public:
  enum class Kind { kCsv, kTsv };
  SeparatedValues(Kind kind, ByteSink out) : kind_(kind), out_(std::move(out)) {}
  void columns(const std::vector<Column>& columns) override;
  void row(const std::vector<Cell>& cells) override;

 private:
  void field(std::string_view value);
  void end_record();
  Kind kind_;
  ByteSink out_;
  std::string record_;  // the record being made
};

// A cell as CSV, TSV and the web page show it.
std::string cell_text(const Cell& cell);

}  // namespace reports
