// The payees asked: the texts, their keywords, and the test of a payee against them.
#include "reports/payees.h"

#include "platform/basic_text.h"

namespace reports {
namespace {

// Collects payee texts in upper case and tests a payee by prefix against them. A text equal to a
// whole entry of the keyword table also sets the keyword, which matches() does not consult.
struct Keyword {
  std::string_view text;
  int value;
};
constexpr Keyword kKeywords[] = {
    {"ALL", 1}, {"CHECK", 2}, {"CHECKS", 2},      {"DEPOSIT", 3},      {"DEPOSITS", 3},
    {"ATM", 4}, {"ATMS", 4},  {"ATM DEPOSIT", 5}, {"ATM DEPOSITS", 5},
};

}  // namespace

int payee_keyword(std::string_view text) {
  for (const Keyword& k : kKeywords) {
    if (k.text == text) return k.value;
  }
  return 0;
}

void Payees::add(std::string_view typed) {
  texts.push_back(plat::upper_ascii(typed));
  // A text that is no keyword leaves an earlier one standing: ATM, then SMITH, keeps 4.
  if (const int k = payee_keyword(texts.back()); k != 0) keyword = k;
}

bool Payees::matches(std::string_view payee) const {
  if (texts.empty()) return true;
  const std::string upper = plat::upper_ascii(payee);
  for (const std::string& text : texts) {
    if (upper.starts_with(text)) return true;
  }
  return false;
}

}  // namespace reports
