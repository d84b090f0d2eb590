// The records of CSV and TSV.
#include "reports/csv_rendering.h"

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

void SeparatedValues::field(std::string_view value) {
  if (kind_ == Kind::kTsv) {
    for (const char c : value) text += c == '\t' || c == '\r' || c == '\n' ? ' ' : c;
  } else if (value.find_first_of(",\"\r\n") == std::string_view::npos) {
    text += value;
  } else {
    text += '"';
    for (const char c : value) {
      // A quote inside a quoted field is doubled: 5" pipe becomes "5"" pipe".
      if (c == '"') text += '"';
      text += c;
    }
    text += '"';
  }
}

void SeparatedValues::end_record() { text += kind_ == Kind::kCsv ? "\r\n" : "\n"; }

void SeparatedValues::columns(const std::vector<Column>& columns) {
  const char separator = kind_ == Kind::kCsv ? ',' : '\t';
  for (std::size_t i = 0; i < columns.size(); ++i) {
    if (i > 0) text += separator;
    field(columns[i].name);
  }
  end_record();
}

void SeparatedValues::row(const std::vector<Cell>& cells) {
  const char separator = kind_ == Kind::kCsv ? ',' : '\t';
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (i > 0) text += separator;
    // Only a text can hold a separator or a quote.
    if (cells[i].kind == Cell::Kind::kText) {
      field(cells[i].text);
    } else {
      text += cell_text(cells[i]);
    }
  }
  end_record();
}

}  // namespace reports
