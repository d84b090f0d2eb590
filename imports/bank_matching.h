// What an import does with each bank item, decided from values alone: an item whose identity
// an earlier import took (or an earlier file of this one) is already imported; one that
// matches a record the account holds (the same direction and cents, a date within a few days,
// check numbers not different; each record matched once) clears that record, or finds it
// cleared already; any other is added.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "formats/dates.h"
#include "imports/bank_item.h"

namespace imports {

// Days that a bank's date may lie from the date typed.
constexpr int kMatchDays = 4;

// A record of the account as the matcher sees it.
struct AccountEntry {
  int record = 0;           // its number in the transaction file
  formats::DateParts date;  // the year with its century
  long long cents = 0;      // signed from the account's side
  std::string number;       // as typed; blank: none
  bool cleared = false;
};

struct Decision {
  enum Kind { add, clear, already_cleared, already_imported } kind = add;
  int record = 0;  // the record matched (clear, already_cleared)
};

// One decision per item, in the items' order. `taken` holds the identities earlier imports
// took; `records` the account's records that may be matched (not the voided ones).
std::vector<Decision> decide(const std::vector<BankItem>& items, const std::set<std::string>& taken,
                             const std::vector<AccountEntry>& records, int days = kMatchDays);

// Whether two check numbers differ: both given and not the same (leading zeros and blanks
// aside).
bool numbers_differ(std::string_view a, std::string_view b);

}  // namespace imports
