// A plain-text accounting journal (the ledger and hledger format, UTF-8) read into values: its
// transactions with their dates, marks, codes, descriptions, comments and postings, the marks of
// Brackenfolio accounts (journal_marks.h), and the lines it cannot take, each with its line
// number. What the journal means must be what its lines say, so a directive that changes the
// meaning of other lines (include, alias, apply, Y/year, automated transactions) is refused;
// declarations (account, commodity, payee, tag, P, D, decimal-mark) and periodic transactions
// are passed over. A date must have its year.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "imports/journal_marks.h"

namespace imports {

struct JournalPosting {
  int line = 0;
  std::string account;             // UTF-8, as written
  std::optional<long long> cents;  // none: the amount the others leave
  std::string commodity;           // UTF-8; empty: none written
};

struct JournalTransaction {
  int line = 0;  // of its date
  int year = 0, month = 0, day = 0;
  bool cleared = false;               // "*"
  bool pending = false;               // "!"
  std::optional<std::string> code;    // the text in parentheses
  std::string description;            // UTF-8, blanks at its ends dropped
  std::vector<std::string> comments;  // the transaction's own comments, marks left out
  std::vector<JournalPosting> postings;
  TransactionMark mark;
};

struct JournalProblem {
  int line = 0;
  std::string message;
};

struct Journal {
  std::vector<AccountMarks> accounts;
  std::vector<JournalTransaction> transactions;
  std::vector<JournalProblem> problems;  // in line order
};

Journal read_journal(std::string_view text);

// A digest of what a transaction says (date, marks, code, description, comments, postings),
// marks of its record left out, as 16 hexadecimal digits.
std::string transaction_digest(const JournalTransaction& t);

}  // namespace imports
