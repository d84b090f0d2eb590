// Stub until this module is written.
#include "report/accounts.h"

namespace rpt {

SecondAccount second;
Transaction current;
int current_account = 1;
int current_layout = 0;
void open_current_account() {}
void name_second_account(const std::string&) {}
void load_second_account() {}
void read_definition() {}
void open_sort_index() {}
void open_transactions() {}
int transaction_count(int) { return 0; }
void fetch_transaction(int, int) {}
int count_splits() { return 1; }
void close_second_account() {}
void close_current_account() {}

}  // namespace rpt
