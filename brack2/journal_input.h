// The account's transaction records as the journal export takes them, in date order (the
// .SOR order). The rest of the account (title, opening balance, layout, index, codes) comes
// from read_account; this is the one place where the export reads records.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "brack2/account.h"

namespace brack2 {

struct JournalRecord {
  int record = 0;  // its number in the .DTA
  char kind = 'C';
  std::string number, date, payee, memo;  // the fields' bytes, trailing blanks kept
  double amount = 0;
  bool cleared = false;
  std::vector<std::pair<std::string, double>> splits;  // code (10 characters) and amount
  std::string bytes;                                   // the record whole
};

// Raises AccountError when the records cannot be read, AccountDamaged when the account's files
// disagree.
std::vector<JournalRecord> records_in_date_order(const AccountData& account);

}  // namespace brack2
