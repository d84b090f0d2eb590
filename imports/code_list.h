// An account's budget codes as an import finds them: a name is the code the list spells so, else
// the one code whose name differs from it only in the case of a-z; a code the list lacks is
// refused, or, when codes may be added, added with its type (up to formats::kMaxCodes).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "formats/budget_codes.h"
#include "imports/journal_records.h"

namespace imports {

struct CodeFound {
  std::string field;  // the code's split field, padded to 10; empty when refused
  ProblemKind kind = ProblemKind::kBadInput;
  std::string problem;  // empty when found
};

class CodeList {
 public:
  // codes: the account's list; account: its name for messages ("CHECKING").
  CodeList(const std::vector<formats::BudgetCode>& codes, std::string account, bool add_codes);

  // The code of the name. type: 1 an expense, 2 an income (a code of the other type is refused),
  // 0 either; added_type: the type a code added gets. posting: how the source names it, for
  // messages ("Expenses:FOOD").
  CodeFound find(const std::string& name, int type, int added_type, std::string_view posting);

  // The codes added, names as they are written to the code file.
  const std::vector<formats::BudgetCode>& added() const { return added_; }

 private:
  const std::vector<formats::BudgetCode>& codes_;
  std::string account_;
  bool add_codes_;
  std::vector<formats::BudgetCode> added_;
};

}  // namespace imports
