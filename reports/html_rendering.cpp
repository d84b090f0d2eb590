// The page: its style sheet inline, the headings, the chart, the table.
#include "reports/html_rendering.h"

#include <utility>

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
figure.chart svg { max-width: 100%; height: auto; }
table { border-collapse: collapse; margin-top: 12px; }
div.table { max-width: 100%; overflow-x: auto; }
th, td { padding: 3px 6px; border-bottom: 1px solid #dddddd; text-align: left; white-space: nowrap; }
thead th { background: #dde4ee; border-bottom: 2px solid #556677; }
th.amount, td.amount { text-align: right; font-variant-numeric: tabular-nums; }
tr.total td, tr.subtotal td, tr.opening td { font-weight: bold; }
tr.total td { border-top: 2px solid #333333; }
tr.total td:first-child:empty::before { content: "Total"; }
tr.subtotal td:first-child:empty::before { content: "Subtotal"; }
tr.opening td:first-child:empty::before { content: "Beginning balance"; }
)css";

// An empty text gives no element at all, so no blank line is left under the heading. Only the text
// is escaped; cls goes into the attribute as it is and has to be a plain class name.
std::string paragraph(const char* cls, const std::string& text) {
  return text.empty() ? ""
                      : "<p class=\"" + std::string(cls) + "\">" + xml_escaped(text) + "</p>\n";
}

}  // namespace

// Leaves the body and the table's box open: columns() must follow, then the rows, then finish(),
// which closes them.
HtmlPage::HtmlPage(const ReportHeading& h, const std::string& chart, ByteSink out)
    : out_(std::move(out)) {
  std::string page = "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n";
  page += "<title>" + xml_escaped(h.title + (h.account_line.empty() ? "" : ": " + h.account_line)) +
          "</title>\n<style>" + kStyle + "</style>\n</head>\n<body>\n";
  page += "<h1>" + xml_escaped(h.title) + "</h1>\n";
  page += paragraph("subtitle", h.subtitle) + paragraph("accounts", h.account_line);
  // The chart is markup already and goes in unescaped, unlike the heading's texts; escaping it
  // would show its tags as text.
  if (!chart.empty()) page += "<figure class=\"chart\">\n" + chart + "</figure>\n";
  out_(page + "<div class=\"table\">\n");
}

// The first column, the row's kind, is its table row's class instead.
void HtmlPage::columns(const std::vector<Column>& columns) {
  amount_.clear();
  std::string page = "<table>\n<thead><tr>";
  for (std::size_t c = 0; c < columns.size(); ++c) {
    // Recorded for column 0 too, before it is skipped, so that amount_ has the same index as the
    // cells of a row.
    amount_.push_back(columns[c].amount);
    if (c == 0) continue;
    page += std::string(columns[c].amount ? "<th class=\"amount\">" : "<th>") +
            xml_escaped(columns[c].label) + "</th>";
  }
  page += "</tr></thead>\n<tbody>\n";
  out_(page);
}

void HtmlPage::row(const std::vector<Cell>& cells) {
  // The kind becomes the class by which the style sheet picks out total, subtotal and opening
  // rows. A row without cells throws std::out_of_range here.
  std::string page = "<tr class=\"" + xml_escaped(cell_text(cells.at(0))) + "\">";
  for (std::size_t c = 1; c < cells.size(); ++c) {
    // A cell beyond the columns announced is written as a plain one instead of reading past
    // amount_.
    page += c < amount_.size() && amount_[c] ? "<td class=\"amount\">" : "<td>";
    // Nothing else may stand between the tags, not even a blank: the style sheet writes "Total"
    // and the like only into a first cell that is :empty.
    page += xml_escaped(cell_text(cells[c]));
    page += "</td>";
  }
  page += "</tr>\n";
  out_(page);
}

// Closes the table that columns() opened as well as the constructor's elements, so columns() must
// have run even when there are no rows.
void HtmlPage::finish() { out_("</tbody>\n</table>\n</div>\n</body>\n</html>\n"); }

}  // namespace reports
