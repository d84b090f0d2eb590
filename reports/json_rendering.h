// A report as one JSON object: its number and title, the other title lines, the account or
// accounts, the date range (ISO dates; null for a report without one), the codes and payees
// asked (null for a report that asks none), and the rows of its table (report_table.h), one
// object each with a field per column: amounts as numbers, flags as true or false, an empty cell
// (an empty text too) as null. Each row goes into the sink as it comes.
#pragma once

#include <string>
#include <vector>

#include "reports/byte_sink.h"
#include "reports/report_table.h"

namespace reports {

class JsonText : public TableRows {
 public:
  // The object begun with the heading's fields.
  JsonText(const ReportHeading& heading, ByteSink out);
  void columns(const std::vector<Column>& columns) override;
  void row(const std::vector<Cell>& cells) override;
  // The end of the object, once every row is in (once only).
  void finish();

 private:
  ByteSink out_;
  std::vector<std::string> names_;  // the columns' names as JSON strings
  bool any_row_ = false;
};

}  // namespace reports
