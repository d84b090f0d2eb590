// The payees of reports 7 and 8: up to 20 texts that payees may begin with, as typed in the payee
// question, and the keywords among them that name a kind of transaction instead.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace reports {

constexpr int kMostPayees = 20;

struct Payees {
  // The texts typed, upper-cased, in the order typed.
  std::vector<std::string> texts;
  // 0 no keyword; the last keyword typed: 1 ALL, 2 CHECK(S), 3 DEPOSIT(S), 4 ATM(S),
  // 5 ATM DEPOSIT(S). A keyword stays among the texts as an ordinary text too.
  int keyword = 0;

  // A text as the question takes it: upper-cased (a to z) and added, its keyword noted.
  void add(std::string_view typed);
  // On when the payee, upper-cased, begins with one of the texts, or when there are none.
  bool matches(std::string_view payee) const;
};

// The keyword an upper-cased text is (1-5), 0 when it is none.
int payee_keyword(std::string_view text);

}  // namespace reports
