// A report as one self-contained web page: nothing fetched from elsewhere and no script, so any
// browser shows it as it is (and keeps showing it from a mail or a file). The titles of the
// report's pages, the chart (reports 1 to 3, the graph program's drawing of the report's graph
// file) above the table, and the rows of the report's table (report_table.h) with the amounts
// right-aligned; each row's kind is the class of its table row (a total, a subtotal, the
// opening balance set in bold and named in the first column) rather than a column of its own.
// The page fits a window 1,280 pixels wide: the chart is drawn to fit it, and a table wider than
// the window scrolls sideways inside its own box.
#pragma once

#include <string>
#include <vector>

#include "reports/byte_sink.h"
#include "reports/report_table.h"

namespace reports {

class HtmlPage : public TableRows {
 public:
  // The page begun with the heading and the chart: an <svg> element (svg_chart.h), or empty for
  // none. Each row goes into the sink as it comes.
  HtmlPage(const ReportHeading& heading, const std::string& chart, ByteSink out);
  void columns(const std::vector<Column>& columns) override;
  void row(const std::vector<Cell>& cells) override;
  // The end of the page, once every row is in (once only).
  void finish();

 private:
  ByteSink out_;
  std::vector<bool> amount_;  // the columns that hold amounts
};

}  // namespace reports
