// Reading and writing the budget-code file.
#include "formats/budget_codes.h"

#include <optional>

#include "platform/basic_text.h"

namespace formats {

// Turns the lines of a budget-code file into name and type pairs and back. Reading stops at the
// first damaged line or at one code too many and keeps the codes read until then; writing checks
// nothing.
std::string code_field(std::string_view name) {
  std::string out(name.substr(0, 10));
  out.resize(10, ' ');
  return out;
}

namespace {

// The codes of the lines next() gives (none: the end).
template <class NextLine>
BudgetCodes read_codes(NextLine next) {
  BudgetCodes read;
  int line_number = 0;
  while (const std::optional<std::string> line = next()) {
    ++line_number;
    if (line->find_first_not_of(' ') == std::string::npos) continue;
    const std::size_t comma = line->rfind(',');
    const double value =
        comma == std::string::npos ? 0 : plat::read_number(line->substr(comma + 1));
    // Only 1 and 2 are types; a huge value must not reach the conversion.
    const int type = value > 0 && value < 3 ? static_cast<int>(value) : 0;
    if (type != 1 && type != 2) {
      read.damaged_line = line_number;
      break;
    }
    if (read.codes.size() == kMaxCodes) {
      read.too_many = true;
      break;
    }
    read.codes.push_back({code_field(std::string_view(*line).substr(0, comma)), type});
  }
  return read;
}

}  // namespace

BudgetCodes read_budget_codes(plat::TextInput& bgt) {
  return read_codes([&]() -> std::optional<std::string> {
    if (bgt.eof()) return std::nullopt;
    return bgt.read_line();
  });
}

BudgetCodes read_budget_codes(std::string_view bytes) {
  bytes = bytes.substr(0, bytes.find('\x1a'));  // the end-of-file mark ends the data
  std::size_t at = 0;
  return read_codes([&]() -> std::optional<std::string> {
    if (at >= bytes.size()) return std::nullopt;
    std::size_t end = bytes.find_first_of("\r\n", at);
    if (end == std::string_view::npos) end = bytes.size();
    std::string line(bytes.substr(at, end - at));
    at = end;  // CR LF, CR alone or LF alone ends the line
    if (at < bytes.size() && bytes[at] == '\r') ++at;
    if (at < bytes.size() && bytes[at] == '\n' && (at == end || bytes[end] == '\r')) ++at;
    return line;
  });
}

std::string budget_codes_bytes(const std::vector<BudgetCode>& codes) {
  std::string out;
  for (const BudgetCode& c : codes) out += c.name + "," + std::to_string(c.type) + "\r\n";
  return out;
}

}  // namespace formats
