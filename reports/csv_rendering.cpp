// The records of CSV and TSV.
#include "reports/csv_rendering.h"

#include <algorithm>
#include <cmath>

#include "formats/money.h"

namespace reports {

// Appends a table to one growing string, record by record. The header and the rows take the same
// path: a separator before each field but the first, then the line end of the chosen kind. Text
// passes through the escaping in field, other cells are written as they are.
std::string cell_text(const Cell& cell) {
  switch (cell.kind) {
    case Cell::Kind::kText:
      return cell.text;
    case Cell::Kind::kAmount:  // no number is infinite
      // An infinite or NaN amount leaves its field empty, yet the separators around it keep later
      // columns in place.
      return std::isfinite(cell.amount) ? formats::plain_amount(cell.amount) : "";
    case Cell::Kind::kFlag:
      return cell.flag ? "x" : "";
    case Cell::Kind::kEmpty:
      break;
  }
  return "";
}

namespace {

// The first characters by which a spreadsheet takes a cell for a formula (OWASP's list).
bool reads_as_formula(std::string_view text) {
  return !text.empty() && std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos;
}

}  // namespace

void SeparatedValues::field(std::string_view value) {
  if (kind_ == Kind::kTsv) {
    for (const char c : value) record_ += c == '\t' || c == '\r' || c == '\n' ? ' ' : c;
  } else if (std::none_of(value.begin(), value.end(), [](char c) {
               return c == ',' || c == '"' || c == '\r' || c == '\n';  // no search per character
             })) {
    record_ += value;
  } else {
    record_ += '"';
    for (const char c : value) {
      if (c == '"') record_ += '"';
      record_ += c;
    }
    record_ += '"';
  }
}

void SeparatedValues::end_record() {
  record_ += '\n';
  out_(record_);
  record_.clear();
}

void SeparatedValues::columns(const std::vector<Column>& columns) {
  const char separator = kind_ == Kind::kCsv ? ',' : '\t';
  for (std::size_t i = 0; i < columns.size(); ++i) {
    if (i > 0) record_ += separator;
    field(columns[i].name);
  }
  end_record();
}

void SeparatedValues::row(const std::vector<Cell>& cells) {
  const char separator = kind_ == Kind::kCsv ? ',' : '\t';
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (i > 0) record_ += separator;
    // Only a text can hold a separator or a quote, or be taken for a formula.
    if (cells[i].kind == Cell::Kind::kAmount && std::isfinite(cells[i].amount)) {
      formats::append_plain_amount(record_, cells[i].amount);  // as cell_text writes it
    } else if (cells[i].kind != Cell::Kind::kText) {
      record_ += cell_text(cells[i]);
    } else if (reads_as_formula(cells[i].text)) {
      field("'" + cells[i].text);
    } else {
      field(cells[i].text);
    }
  }
  end_record();
}

}  // namespace reports
