// The JSON object, a row a line.
#include "reports/json_rendering.h"

#include <cmath>
#include <cstdio>

#include "formats/money.h"

namespace reports {
namespace {

// A JSON string of UTF-8 text.
std::string quoted(const std::string& text) {
  std::string out = "\"";
  for (const char c : text) {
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

std::string text_list(const std::optional<std::vector<std::string>>& texts) {
  if (!texts) return "null";
  std::string out = "[";
  for (std::size_t i = 0; i < texts->size(); ++i) out += (i ? ", " : "") + quoted((*texts)[i]);
  return out + "]";
}

}  // namespace

std::string json_text(const ReportHeading& h, const ReportTable& table) {
  std::string out = "{\n";
  out += "  \"report\": " + std::to_string(h.report) + ",\n";
  out += "  \"title\": " + quoted(h.title) + ",\n";
  out += "  \"subtitle\": " + quoted(h.subtitle) + ",\n";
  out += "  \"account_line\": " + quoted(h.account_line) + ",\n";
  out += "  \"accounts\": [";
  for (std::size_t i = 0; i < h.accounts.size(); ++i) {
    out += std::string(i ? ", " : "") + "{\"name\": " + quoted(h.accounts[i].name) +
           ", \"title\": " + quoted(h.accounts[i].title) + "}";
  }
  out += "],\n";
  out += "  \"from\": " + optional_text(h.from) + ",\n";
  out += "  \"to\": " + optional_text(h.to) + ",\n";
  out += "  \"codes\": " + text_list(h.codes) + ",\n";
  out += "  \"payees\": " + text_list(h.payees) + ",\n";
  out += "  \"rows\": [";
  for (std::size_t r = 0; r < table.rows.size(); ++r) {
    out += r ? ",\n    {" : "\n    {";
    for (std::size_t c = 0; c < table.columns.size(); ++c) {
      out += (c ? ", " : "") + quoted(table.columns[c].name) + ": " + value(table.rows[r][c]);
    }
    out += "}";
  }
  out += table.rows.empty() ? "]\n}\n" : "\n  ]\n}\n";
  return out;
}

}  // namespace reports
