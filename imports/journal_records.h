// A journal's transaction as a transaction record of an account: its date in the account's date
// format, "*" the cleared mark, the code in parentheses the number, the description the payee,
// its comments the memo, each posting to Expenses:CODE or Income:CODE a split (in order; the
// Unbudgeted ones none), and the posting to the account's Assets:NAME the amount, whose sign
// gives the kind: out a check, in a deposit, with the code ATM an ATM withdrawal or deposit.
// What the record cannot hold is refused, each with its line: a bad transaction (a posting
// elsewhere, another commodity, postings that do not balance, a split against the direction)
// or one past a limit of the record (more splits than the layout has, a text or an amount past
// its field, a date its two-digit year would read as another).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "formats/account_format.h"
#include "formats/dates.h"
#include "imports/journal_reader.h"

namespace imports {

enum class ProblemKind { kBadInput, kLimit };

struct RecordProblem {
  int line = 0;
  ProblemKind kind = ProblemKind::kBadInput;
  std::string message;
};

struct RecordTarget {
  std::string asset;  // "Assets:CHECKING", matched ignoring the case of a-z as DOS names are
  int layout = 0;
  bool day_first = false;
  int this_year = 1991;        // a new date must read back in the hundred years about it
  std::string currency = "$";  // UTF-8
};

struct SplitPosting {
  int line = 0;
  int type = 1;  // 1 Expenses, 2 Income
};

struct TransactionRecord {
  std::optional<RecordProblem> problem;  // when there is one, nothing else is filled
  formats::RecordFields fields;          // split codes as the postings name them
  std::vector<SplitPosting> splits;      // for each split
};

// The transaction holds a posting to the target's account.
bool posts_to(const JournalTransaction& t, const std::string& asset);

// kind given: the record a mark names is given back with that kind, its date's two digits as
// they are. None: a new transaction, its kind from its direction and its date checked.
TransactionRecord record_of(const JournalTransaction& t, const RecordTarget& target,
                            std::optional<char> kind);

// "1234.50": the amount text of the records written here.
std::string amount_text(long long cents);

// What keeps an amount out of a field of the width (the amount's text is longer), or nothing.
std::optional<std::string> amount_field_problem(long long cents, int width);
// What keeps a date out of a record (its two-digit year would read as another year, or it is
// 00), or nothing.
std::optional<std::string> date_field_problem(const formats::DateParts& date, int this_year);

}  // namespace imports
