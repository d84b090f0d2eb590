// The budget codes of an account, NAME.BGT (the main program's own file): text with CR LF line
// ends, one code a line: the code name, a comma, its type (1 expense, 2 income). Split codes
// are compared as 10-character fields, so a name is read padded with blanks (or cut) to 10.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"

namespace formats {

// The most codes an account holds; the code tables have room for elements 0 to kMaxCodes.
constexpr int kMaxCodes = 201;

struct BudgetCode {
  std::string name;  // read padded to 10 characters (code_field), written as it stands
  int type = 1;      // 1 expense, 2 income
};

// A code name as split codes hold it: padded with blanks (or cut) to 10 characters.
std::string code_field(std::string_view name);

// What a budget-code file holds, up to where it stops being one.
struct BudgetCodes {
  std::vector<BudgetCode> codes;
  int damaged_line = 0;   // the first line (from 1) that is no name, comma and type 1 or 2
  bool too_many = false;  // a code beyond kMaxCodes
};
// Reads the codes; blank lines are passed over.
BudgetCodes read_budget_codes(plat::TextInput& bgt);
// The same of the file's bytes, read as the text input reads them.
BudgetCodes read_budget_codes(std::string_view bytes);
// The file's bytes for the codes, their names as they are given.
std::string budget_codes_bytes(const std::vector<BudgetCode>& codes);

}  // namespace formats
