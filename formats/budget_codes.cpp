// Reading and writing the budget-code file.
#include "formats/budget_codes.h"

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

BudgetCodes read_budget_codes(plat::TextInput& bgt) {
  BudgetCodes read;
  int line_number = 0;
  while (!bgt.eof()) {
    const std::string line = bgt.read_line();
    ++line_number;
    if (line.find_first_not_of(' ') == std::string::npos) continue;
    // The last comma splits the line, so a name may hold commas: "A,B,2" gives "A,B" and type 2.
    const std::size_t comma = line.rfind(',');
    const double value = comma == std::string::npos ? 0 : plat::read_number(line.substr(comma + 1));
    // Only 1 and 2 are types; a huge value must not reach the conversion.
    const int type = value > 0 && value < 3 ? static_cast<int>(value) : 0;
    if (type != 1 && type != 2) {
      read.damaged_line = line_number;
      break;
    }
    // Tested after the type, so a damaged line is reported as damaged even when the table is full.
    if (read.codes.size() == kMaxCodes) {
      read.too_many = true;
      break;
    }
    read.codes.push_back({code_field(std::string_view(line).substr(0, comma)), type});
  }
  return read;
}

std::string budget_codes_bytes(const std::vector<BudgetCode>& codes) {
  std::string out;
  for (const BudgetCode& c : codes) out += c.name + "," + std::to_string(c.type) + "\r\n";
  return out;
}

}  // namespace formats
