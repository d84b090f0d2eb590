// Account files: the current account (handed over) and an optional second account named in
// the menu; fetching the i-th transaction in date order and counting its splits.
#pragma once

#include <string>

namespace rpt {

constexpr int kShortRecord = 145;
constexpr int kLongRecord = 313;

struct SecondAccount {
  int account_count = 1;  // 1 current only, 2 combined
  std::string second_name, second_description;
  std::string second_dta, second_def, second_sor, second_bgt;
  int second_layout = 0;
  int second_count = 0;
};
extern SecondAccount second;

// The current record, as the fields of its layout.
struct Transaction {
  std::string kind, number, date, payee, amount, memo, cleared;
  std::string split_code[6], split_amount[6];  // 1-based: 1-3 short, 1-5 long
};
extern Transaction current;
extern int current_account;  // 1 or 2
extern int current_layout;   // 0 short, 1 long

// Opens the current account's transaction file (from the hand-over); raises on damage.
void open_current_account();
void name_second_account(const std::string& typed);
void load_second_account();
void read_definition();
void open_sort_index();
void open_transactions();
// Number of transactions of an account (1: record_count, 2: second_count).
int transaction_count(int account);
void fetch_transaction(int account, int i);
int count_splits();
void close_second_account();  // files 5 and 6
void close_current_account();

}  // namespace rpt
