// Account files for tests, from values: an account's settings (its name, layout, definition,
// opening balance) and its records, written through the account writer as the main program
// writes them (the .DTA records in both layouts, the .SOR index in date order, a .DEF as
// versions before the version mark wrote it), and the hand-over's account part as the main
// program fills it for the account.
#pragma once

#include <string>
#include <vector>

#include "formats/handover.h"

namespace testing_support {

struct Split {
  std::string code{};    // padded to 10 when written
  std::string amount{};  // decimal text, padded to the field
};

struct Txn {
  char kind = 'C';  // A, C, D, E, or '\\' for the end mark
  std::string number{}, date{}, payee{}, amount{}, memo{};
  std::vector<Split> splits{};  // up to 3 (short) or 5 (long)
  bool cleared = false;
};

struct Account {
  std::string name = "CHECKING";  // base name inside the data directory
  int layout = 0;                 // 0 short, 1 long
  std::string description = "Household checking";
  std::string subtitle = "First Bank";
  double opening_balance = 0.0;
  std::vector<Txn> txns{};   // in file order
  std::vector<int> order{};  // sort index (record numbers in date order); empty: 1..n
};

// The bytes of one record of the layout.
std::string record_bytes(const Txn& t, int layout);

// Writes NAME.DTA, NAME.SOR and NAME.DEF (description, subtitle, opening balance, next check
// number, layout flag) into the DOS directory directory ("D:\\").
void write_account(const std::string& directory, const Account& a);

// The hand-over's account part for the account whose files lie in the DOS directory
// directory ("D:\"): its transaction file, layout, titles, opening balance, record count and
// index; the data path and the codes as they stand.
void fill_handover_account(formats::HandOver::Account& part, const Account& a,
                           const std::string& directory);

}  // namespace testing_support
