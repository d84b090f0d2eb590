// The records of CSV and TSV.
#include "reports/csv_rendering.h"

#include <cmath>

#include "formats/money.h"

namespace reports {
namespace {

std::string csv_field(const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string quoted = "\"";
  for (const char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

std::string tsv_field(std::string text) {
  for (char& c : text) {
    if (c == '\t' || c == '\r' || c == '\n') c = ' ';
  }
  return text;
}

template <class Field>
std::string records(const ReportTable& table, char separator, const char* line_end, Field field) {
  std::string out;
  const auto record = [&](const auto& cells, auto text_of) {
    for (std::size_t i = 0; i < cells.size(); ++i) {
      if (i > 0) out += separator;
      out += field(text_of(cells[i]));
    }
    out += line_end;
  };
  record(table.columns, [](const Column& c) { return c.name; });
  for (const std::vector<Cell>& row : table.rows) record(row, cell_text);
  return out;
}

}  // namespace

std::string cell_text(const Cell& cell) {
  switch (cell.kind) {
    case Cell::Kind::kText:
      return cell.text;
    case Cell::Kind::kAmount:  // no number is infinite
      return std::isfinite(cell.amount) ? formats::plain_amount(cell.amount) : "";
    case Cell::Kind::kFlag:
      return cell.flag ? "x" : "";
    case Cell::Kind::kEmpty:
      break;
  }
  return "";
}

std::string csv_text(const ReportTable& table) { return records(table, ',', "\r\n", csv_field); }

std::string tsv_text(const ReportTable& table) { return records(table, '\t', "\n", tsv_field); }

}  // namespace reports
