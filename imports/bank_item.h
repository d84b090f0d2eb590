// A transaction as a bank file gives it, whatever the file's format: its date with the
// century, its amount in cents signed from the account's side (below zero: money out), payee,
// memo and number as the bank spells them (code page 437), the kind when the file says it,
// its status, the budget codes it is booked to, the bank's balance after it, where it stands
// (FILE:LINE) and the identity by which a later import knows it again.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "formats/dates.h"
#include "imports/import_errors.h"

namespace imports {

enum class ItemStatus { unmarked, pending, cleared };

// A share of the amount booked to a budget code (empty: no code), in cents signed as the
// item's amount, and the code's type when the file says it (1 expense, 2 income; 0 not said).
struct CodeShare {
  std::string code;
  long long cents = 0;
  int type = 0;
};

struct BankItem {
  formats::DateParts date;  // the year with its century
  long long cents = 0;
  std::string payee, memo, number;
  char kind = 0;  // 'A', 'C', 'D' or 'E' when the file or its rules said; 0: by the direction
  ItemStatus status = ItemStatus::unmarked;
  std::vector<CodeShare> codes;  // none: no budget code
  std::optional<long long> balance;
  Place place;
  std::string identity;
};

// The part of an identity made of any bytes, written so that identities hold no blank, no
// control character and no "|" (each such byte and "%" as "%XX"), and parts join with "|".
std::string identity_part(std::string_view bytes);

// The identity of an item of an OFX statement: its account, the bank's transaction id and the
// amount (banks that give two items one id give them different amounts).
std::string ofx_identity(std::string_view account_id, std::string_view transaction_id,
                         long long cents);
// The identity of an item that carries an id of the bank's (a CSV's id field).
std::string id_identity(std::string_view bank_id);
// The identity of an item without an id: its date, amount and payee.
std::string content_identity(const formats::DateParts& date, long long cents,
                             std::string_view payee);
// Items of one file that share an identity (real twins: two equal payments on one day) are
// told apart by their occurrence: the second gets "|2" behind, the third "|3", in file order.
void number_twins(std::vector<BankItem>& items);

}  // namespace imports
