// The JSON object, a row a line, each line into the sink as it is made.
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
    // Where char is signed, the bytes of a non-ASCII character are negative and would pass the
    // test for control characters below; as unsigned they are 0x80 or more and are copied
    // unchanged.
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
    case Cell::Kind::kText:  // an empty field is none
      return cell.text.empty() ? "null" : quoted(cell.text);
    case Cell::Kind::kAmount:
      // JSON has no notation for infinity or NaN, so such an amount becomes null.
      return std::isfinite(cell.amount) ? formats::plain_amount(cell.amount) : "null";
    case Cell::Kind::kFlag:
      return cell.flag ? "true" : "false";
    case Cell::Kind::kEmpty:
      break;
  }
  return "null";
}

// Unlike a cell's text, a text that is set but empty stays "" here; null means that it is not set.
std::string optional_text(const std::optional<std::string>& text) {
  return text ? quoted(*text) : "null";
}

// An absent list is null and an empty one is [], so a reader can tell the two apart.
std::string text_list(const std::optional<std::vector<std::string>>& texts) {
  if (!texts) return "null";
  std::string out = "[";
  for (std::size_t i = 0; i < texts->size(); ++i) out += (i ? ", " : "") + quoted((*texts)[i]);
  return out + "]";
}

}  // namespace

// Ends inside the open "rows" array, which finish() closes; the text is no valid JSON until then.
JsonText::JsonText(const ReportHeading& h, ByteSink out) : out_(std::move(out)) {
  std::string text = "{\n";
  text += "  \"report\": " + std::to_string(h.report) + ",\n";
  text += "  \"title\": " + quoted(h.title) + ",\n";
  text += "  \"subtitle\": " + quoted(h.subtitle) + ",\n";
  text += "  \"account_line\": " + quoted(h.account_line) + ",\n";
  text += "  \"accounts\": [";
  for (std::size_t i = 0; i < h.accounts.size(); ++i) {
    text += std::string(i ? ", " : "") + "{\"name\": " + quoted(h.accounts[i].name) +
            ", \"title\": " + quoted(h.accounts[i].title) + "}";
  }
  text += "],\n";
  text += "  \"from\": " + optional_text(h.from) + ",\n";
  text += "  \"to\": " + optional_text(h.to) + ",\n";
  text += "  \"codes\": " + text_list(h.codes) + ",\n";
  text += "  \"payees\": " + text_list(h.payees) + ",\n";
  text += "  \"rows\": [";
  out_(text);
}

// The names are quoted once here, each with its colon, and reused by every row. Rows written
// before this call would come out as empty objects.
void JsonText::columns(const std::vector<Column>& columns) {
  names_.clear();
  for (const Column& c : columns) names_.push_back(quoted(c.name) + ": ");
}

void JsonText::row(const std::vector<Cell>& cells) {
  // The comma goes before each row but the first, because a row already in the sink cannot be
  // given one later and JSON allows none after the last.
  std::string text = any_row_ ? ",\n    {" : "\n    {";
  any_row_ = true;
  // Cells and names pair by position; the longer of the two is cut to the shorter.
  for (std::size_t c = 0; c < cells.size() && c < names_.size(); ++c) {
    if (c > 0) text += ", ";
    text += names_[c];
    text += value(cells[c]);
  }
  text += "}";
  out_(text);
}

// With no rows the bracket closes on the same line, giving "rows": [].
void JsonText::finish() { out_(any_row_ ? "\n  ]\n}\n" : "]\n}\n"); }

}  // namespace reports
