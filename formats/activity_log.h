// Entries of the activity log, ACTIVITY.LOG beside the accounts: the main program's record of
// what was done to transactions, read back by report 9. An entry is six items on one line:
// the transaction's type (1 check, 2 deposit, 3 ATM withdrawal, 4 ATM deposit), its number,
// date, payee and amount as quoted texts padded to 8, 8, 32 and 10 characters (the amount
// right-aligned), and the action (1 added ... 7 deleted); CR LF ends the line.
#pragma once

#include <string>
#include <string_view>

namespace formats {

enum class LogAction { kAdded = 1, kPrinted, kVoided, kChanged, kCleared, kUncleared, kDeleted };

struct ActivityEntry {
  char kind = 'C';  // the record's kind: A, C, D or E
  std::string number, date, payee;
  std::string amount;  // decimal text as the record holds it
  LogAction action = LogAction::kAdded;
};

// The log's type number of a record's kind (A 3, C 1, D 2, E 4; another kind 1 or 2 by its
// direction).
int log_type(char kind);
// The entry's line. The texts are cut to their widths; a double quote in one, which the item
// reading would take for the end of the item, is written as an apostrophe.
std::string activity_entry_bytes(const ActivityEntry& entry);

}  // namespace formats
