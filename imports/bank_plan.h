// What an import of bank files does to an account, decided from values alone before anything is
// written (bank_matching.h decides each item): an item whose identity an earlier import took, or
// an earlier item of this one, is already imported; one that matches a record no import has
// taken clears that record, or finds it cleared; any other becomes a new record. A record that
// an import took belongs to the item it was taken for, so that two equal payments of days close
// together, in two downloads, stay two.
//
// A new record has the item's date in the account's date format, the kind the file gives (else a
// check for money out and a deposit for money in, an ATM kind when the number is ATM), the
// number, payee and memo cut to their fields, the amount, a split for each budget code the item
// is booked to, and the cleared mark when the file says the bank has the item. What the account
// cannot hold is refused with the item's FILE:LINE: a code its list lacks (unless codes may be
// added), a code of the other type, a split that books money the other way than the item, more
// splits than the layout, an amount past its field, a date its two-digit year would read as
// another, a 32,768th transaction.
//
// The bank's balances (a CSV's balance field, an OFX statement's ledger balance) are compared
// with the account's as the change leaves it, at the end of the balance's day.
#pragma once

#include <string>
#include <vector>

#include "formats/budget_codes.h"
#include "formats/dates.h"
#include "imports/bank_item.h"
#include "imports/bank_matching.h"
#include "imports/import_record.h"
#include "imports/journal_matching.h"

namespace imports {

// The bank's balance at the end of a day.
struct BankBalance {
  Place place;
  formats::DateParts date;
  long long cents = 0;
};

// A bank file's items and balances (bank_files.h reads them).
struct BankFileItems {
  std::vector<BankItem> items;  // in the order of their dates
  std::vector<BankBalance> balances;
};

struct PlannedItem {
  Place place;
  Decision::Kind decision = Decision::add;
  int record = 0;  // the record added, cleared or found cleared; 0: already imported
};

struct BalanceDifference {
  Place place;
  formats::DateParts date;
  long long bank = 0, account = 0;  // cents
};

struct BankProblem {
  Place place;
  ProblemKind kind = ProblemKind::kBadInput;
  std::string message;
};

struct BankPlan {
  std::vector<PlannedItem> items;  // one per item, the files' in order
  std::vector<std::string> added;  // the new records, numbered on from the account's count
  std::vector<int> cleared;        // the records to mark cleared
  std::vector<formats::BudgetCode> new_codes;
  std::vector<TakenItem> taken;  // what the record of imports keeps of this one
  std::vector<BalanceDifference> differences;
  std::vector<BankProblem> problems;  // in the files' order; with any, nothing is to be written
};

// files: in the order given; earlier: the account's record of imports; opening_cents: the
// account's opening balance.
BankPlan plan_bank_import(const std::vector<BankFileItems>& files, const HeldAccount& account,
                          const ImportRecord& earlier, long long opening_cents,
                          const MatchOptions& options);

}  // namespace imports
