// The page: its style sheet inline, the headings, the chart, the table.
#include "reports/html_rendering.h"

#include "reports/csv_rendering.h"
#include "reports/xml_text.h"

namespace reports {
namespace {

// The words a summing row shows in its first column come from the style sheet, so that the
// table's text is the rows' own.
constexpr const char* kStyle = R"css(
body { font-family: "DejaVu Sans", Arial, sans-serif; font-size: 14px; margin: 24px; color: #111111; background: #ffffff; }
h1 { font-size: 20px; margin: 0 0 6px; }
p.subtitle, p.accounts { margin: 0 0 4px; }
figure.chart { margin: 16px 0; }
table { border-collapse: collapse; margin-top: 12px; }
th, td { padding: 3px 10px; border-bottom: 1px solid #dddddd; text-align: left; white-space: nowrap; }
thead th { background: #dde4ee; border-bottom: 2px solid #556677; }
th.amount, td.amount { text-align: right; font-variant-numeric: tabular-nums; }
tr.total td, tr.subtotal td, tr.opening td { font-weight: bold; }
tr.total td { border-top: 2px solid #333333; }
tr.total td:first-child:empty::before { content: "Total"; }
tr.subtotal td:first-child:empty::before { content: "Subtotal"; }
tr.opening td:first-child:empty::before { content: "Beginning balance"; }
)css";

std::string paragraph(const char* cls, const std::string& text) {
  return text.empty() ? ""
                      : "<p class=\"" + std::string(cls) + "\">" + xml_escaped(text) + "</p>\n";
}

}  // namespace

std::string html_page(const ReportHeading& h, const ReportTable& table, const std::string& chart) {
  std::string page = "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n";
  page += "<title>" + xml_escaped(h.title + (h.account_line.empty() ? "" : ": " + h.account_line)) +
          "</title>\n<style>" + kStyle + "</style>\n</head>\n<body>\n";
  page += "<h1>" + xml_escaped(h.title) + "</h1>\n";
  page += paragraph("subtitle", h.subtitle) + paragraph("accounts", h.account_line);
  if (!chart.empty()) page += "<figure class=\"chart\">\n" + chart + "</figure>\n";
  page += "<table>\n<thead><tr>";
  // The first column, the row's kind, is its table row's class instead.
  for (std::size_t c = 1; c < table.columns.size(); ++c) {
    page += std::string(table.columns[c].amount ? "<th class=\"amount\">" : "<th>") +
            xml_escaped(table.columns[c].label) + "</th>";
  }
  page += "</tr></thead>\n<tbody>\n";
  for (const std::vector<Cell>& row : table.rows) {
    page += "<tr class=\"" + xml_escaped(cell_text(row[0])) + "\">";
    for (std::size_t c = 1; c < row.size(); ++c) {
      page += std::string(table.columns[c].amount ? "<td class=\"amount\">" : "<td>") +
              xml_escaped(cell_text(row[c])) + "</td>";
    }
    page += "</tr>\n";
  }
  return page + "</tbody>\n</table>\n</body>\n</html>\n";
}

}  // namespace reports
