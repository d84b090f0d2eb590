// Amounts as bank files write them, to cents, the way hledger reads a CSV's amounts: a sign
// ("+" dropped, "-" and parentheses negate, two of them cancel, a sign alone leaves nothing),
// a currency symbol or code before or after the number, digit group marks (".", "," or a
// blank) and a decimal mark that is given or, when not, guessed: of two different marks the
// last, a mark that stands once; a mark that repeats groups digits.
#pragma once

#include <string>
#include <string_view>

namespace imports {

struct AmountReading {
  enum Kind { empty, value, bad } kind = empty;
  long long cents = 0;
  std::string problem;  // for bad: why, as a phrase after the text ("is no amount")
};

// decimal_mark: '.' or ','; 0 to guess it.
AmountReading read_amount(std::string_view text, char decimal_mark = 0);

}  // namespace imports
