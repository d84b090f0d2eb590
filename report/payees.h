// The payee question of reports 7 and 8: up to 20 texts that payees may begin with, and the
// keywords among them that name a kind of transaction instead.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace rpt {

constexpr int kMostPayees = 20;

// The texts typed, upper-cased, in the order typed (payee_count of them).
extern std::vector<std::string> payee_list;
extern int payee_count;
// 0 no keyword; the last keyword typed: 1 ALL, 2 CHECK(S), 3 DEPOSIT(S), 4 ATM(S),
// 5 ATM DEPOSIT(S). A keyword stays in the list as an ordinary text too.
extern int payee_keyword;

// Asks for the payees; false when the user gave up with Esc.
bool ask_payees();
// On when the payee, upper-cased, begins with one of the texts, or when there are none.
bool payee_matches(std::string_view payee);

}  // namespace rpt
