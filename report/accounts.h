// Account files: the current account (handed over) and an optional second account named in
// the menu; fetching the i-th transaction in date order.
#pragma once

#include <string>

#include "formats/account_format.h"

namespace rpt {

struct SecondAccount {
  int account_count = 1;  // 1 current only, 2 combined
  std::string second_name, second_description;
  std::string second_dta, second_def, second_sor, second_bgt;
  int second_layout = 0;
  int second_count = 0;
};
// The second account as the menu's combine question named it; account_count 1 while none is.
const SecondAccount& second_account();
// No second account, as at start-up; its files closed.
void forget_second_account();
// The name alone forgotten, while the combine question asks for a new one: what was loaded
// stays until a name is given.
void drop_second_name();

// Opens the current account's transaction file (from the hand-over); raises on damage.
void open_current_account();
// Names the second account (a name without drive or directory lies in the data path); only a
// definition that can be read changes it. An empty name leaves report with one account.
void name_second_account(const std::string& typed);
// Reads the second account's definition, index and transaction count; raises on damage.
void load_second_account();
// Number of transactions of an account (1: record_count, 2: second_count).
int transaction_count(int account);
// The i-th transaction in date order of account 1 (current) or 2 (second). The record's bytes
// stay valid until the next fetch.
formats::Record fetch_transaction(int account, int i);
void close_second_account();  // files 5 and 6
void close_current_account();

}  // namespace rpt
