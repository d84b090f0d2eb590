// What a journal brings an account, decided from values alone: each of the account's
// transactions is held already, new, or refused with its line. A transaction with a record's
// mark is the account's own, held when the record it gives back is the record the account holds
// under that number, refused as changed otherwise. One without a mark (written by hand, by
// hledger or by ledger) is new unless a record of the account that no mark claims holds the same
// bytes (its cleared mark aside): so a journal imported twice adds nothing the second time.
// Transactions without a posting to the account are another account's.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "formats/budget_codes.h"
#include "imports/journal_reader.h"
#include "imports/journal_records.h"

namespace imports {

struct HeldAccount {
  RecordTarget target;
  std::string name;                        // for messages: "CHECKING"
  std::vector<std::string_view> records;   // the .DTA's whole records, record 1 first
  int count = 0;                           // of them, the transactions
  std::vector<formats::BudgetCode> codes;  // its code list, names padded to 10
};

struct MatchOptions {
  bool add_codes = false;  // a code the list lacks is added with its posting's type
};

struct AddedRecord {
  int line = 0;
  std::string bytes;
};

struct ImportPlan {
  std::vector<AddedRecord> added;
  std::vector<formats::BudgetCode> new_codes;  // names as they are written to the code file
  int held = 0;                                // the account has them already
  int elsewhere = 0;                           // transactions of other accounts
  std::vector<RecordProblem> problems;         // in line order; with any, nothing is to be written
};

ImportPlan plan_import(const Journal& journal, const HeldAccount& account,
                       const MatchOptions& options);

// The record a marked transaction stands for: the bytes it carries, when its fields are as its
// digest says, else the bytes its fields give; a problem when they were changed.
struct MarkedRecord {
  std::optional<RecordProblem> problem;
  std::string bytes;
};
MarkedRecord marked_record(const JournalTransaction& t, const RecordTarget& target);

}  // namespace imports
