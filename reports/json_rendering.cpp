// The JSON object, a row a line.
#include "reports/json_rendering.h"

#include <cmath>
#include <cstdio>
#include <utility>

#include "formats/money.h"

namespace reports {
namespace {

// A JSON string of UTF-8 text.
std::string quoted(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    // Where char is signed, the bytes of a multi-byte UTF-8 character are negative and would pass
    // the test for control characters below; as unsigned values they are copied unchanged.
    const unsigned char u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (u < 0x20) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", u);
      out += escape;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

std::string value(const Cell& cell) {
  switch (cell.kind) {
    case Cell::Kind::kText:
      return quoted(cell.text);
    case Cell::Kind::kAmount:
      // JSON has no notation for infinity or a NaN, so such an amount becomes null and the object
      // stays parsable.
      return std::isfinite(cell.amount) ? formats::plain_amount(cell.amount) : "null";
    case Cell::Kind::kFlag:
      return cell.flag ? "true" : "false";
    case Cell::Kind::kEmpty:
      break;
  }
  return "null";
}

std::string optional_text(const std::optional<std::string>& text) {
  return text ? quoted(*text) : "null";
}

// An absent list is null but a present, empty one is [], so a reader can tell the two apart.
std::string text_list(const std::optional<std::vector<std::string>>& texts) {
  if (!texts) return "null";
  std::string out = "[";
  for (std::size_t i = 0; i < texts->size(); ++i) out += (i ? ", " : "") + quoted((*texts)[i]);
  return out + "]";
}

}  // namespace

// Ends inside the open rows array, which row() fills and finish() closes.
JsonText::JsonText(const ReportHeading& h) {
  text_ = "{\n";
  text_ += "  \"report\": " + std::to_string(h.report) + ",\n";
  text_ += "  \"title\": " + quoted(h.title) + ",\n";
  text_ += "  \"subtitle\": " + quoted(h.subtitle) + ",\n";
  text_ += "  \"account_line\": " + quoted(h.account_line) + ",\n";
  text_ += "  \"accounts\": [";
  for (std::size_t i = 0; i < h.accounts.size(); ++i) {
    text_ += std::string(i ? ", " : "") + "{\"name\": " + quoted(h.accounts[i].name) +
             ", \"title\": " + quoted(h.accounts[i].title) + "}";
  }
  text_ += "],\n";
  text_ += "  \"from\": " + optional_text(h.from) + ",\n";
  text_ += "  \"to\": " + optional_text(h.to) + ",\n";
  text_ += "  \"codes\": " + text_list(h.codes) + ",\n";
  text_ += "  \"payees\": " + text_list(h.payees) + ",\n";
  text_ += "  \"rows\": [";
}

void JsonText::columns(const std::vector<Column>& columns) {
  names_.clear();
  // Each name is escaped once here with its colon, so a column called date is stored as "date":
  // and row() only has to append it.
  for (const Column& c : columns) names_.push_back(quoted(c.name) + ": ");
}

void JsonText::row(const std::vector<Cell>& cells) {
  // The comma goes before every row but the first, because the row being written cannot know
  // whether another follows and JSON allows no trailing comma.
  text_ += any_row_ ? ",\n    {" : "\n    {";
  any_row_ = true;
  // Cells beyond the named columns are dropped, and before columns() has run every row would come
  // out as {}.
  for (std::size_t c = 0; c < cells.size() && c < names_.size(); ++c) {
    if (c > 0) text_ += ", ";
    text_ += names_[c];
    text_ += value(cells[c]);
  }
  text_ += "}";
}

std::string JsonText::finish() {
  // Without rows the bracket closes on its own line's opening, giving "rows": [].
  text_ += any_row_ ? "\n  ]\n}\n" : "]\n}\n";
  return std::move(text_);
}

}  // namespace reports
