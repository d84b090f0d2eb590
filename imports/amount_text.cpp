/*
 * Reads one amount by narrowing the text: signs, parentheses and a currency symbol are peeled off
 * the ends, the decimal mark is settled, and the remaining digits are copied without group marks.
 * The cents are then built as an integer, so no floating-point rounding enters. A text with
 * nothing left after its signs comes back as empty, while anything else that cannot be read
 * carries a phrase saying why.
 */
#include "imports/amount_text.h"

#include <algorithm>

namespace imports {

namespace {

constexpr std::size_t kMaxWholeDigits = 13;  // far above any account's field

bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_blank(char c) { return c == ' ' || c == '\t'; }

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && is_blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && is_blank(s.back())) s.remove_suffix(1);
  return s;
}

// Signs and parentheses around the text, each flipping `negative`.
std::string_view without_signs(std::string_view s, bool& negative) {
  // One sign or pair goes per pass, with blanks trimmed between: "(-5)" flips twice and ends
  // positive.
  for (;;) {
    s = trimmed(s);
    if (s.starts_with('+')) {
      s.remove_prefix(1);
    } else if (s.starts_with('-')) {
      negative = !negative;
      s.remove_prefix(1);
    } else if (s.size() >= 2 && s.front() == '(' && s.back() == ')') {
      negative = !negative;
      s = s.substr(1, s.size() - 2);
    } else {
      return s;
    }
  }
}

// A currency symbol or code: anything but digits, marks, signs and blanks.
bool is_symbol(char c) {
  return !is_digit(c) && c != '.' && c != ',' && c != '-' && c != '+' && !is_blank(c);
}

AmountReading bad(std::string problem) {
  AmountReading r;
  r.kind = AmountReading::bad;
  r.problem = std::move(problem);
  return r;
}

}  // namespace

AmountReading read_amount(std::string_view text, char decimal_mark) {
  bool negative = false;
  std::string_view s = without_signs(text, negative);
  if (s.empty()) return {};
  while (!s.empty() && is_symbol(s.front())) s.remove_prefix(1);  // "$12", "EUR 12"
  // The same flag goes on flipping, so "-$-12" comes out as plus 12.00.
  s = without_signs(s, negative);                                 // "$-12"
  while (!s.empty() && is_symbol(s.back())) s.remove_suffix(1);   // "12 EUR"
  s = trimmed(s);
  if (s.empty() || !std::any_of(s.begin(), s.end(), is_digit)) return bad("is no amount");
  std::string digits;  // the number without group marks, the decimal mark as '.'
  const std::size_t last_dot = s.rfind('.'), last_comma = s.rfind(',');
  char mark = decimal_mark;
  if (mark == 0) {
    if (last_dot != std::string_view::npos && last_comma != std::string_view::npos) {
      mark = last_dot > last_comma ? '.' : ',';
    } else if (last_dot != std::string_view::npos) {
      // A lone dot is the decimal mark; with several, mark stays 0 and they all group digits, so
      // "1.234.567" is a whole number.
      mark = s.find('.') == last_dot ? '.' : 0;
    } else if (last_comma != std::string_view::npos) {
      mark = s.find(',') == last_comma ? ',' : 0;
    }
  }
  bool point_seen = false;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    if (is_digit(c)) {
      digits += c;
    } else if (c == mark) {
      if (point_seen) return bad("is no amount (two decimal marks)");
      point_seen = true;
      digits += '.';
    } else if (c == '.' || c == ',' ||
               (is_blank(c) && i > 0 && is_digit(s[i - 1]) && i + 1 < s.size() &&
                is_digit(s[i + 1]))) {
      // a digit group mark
    } else {
      return bad("is no amount");
    }
  }
  const std::size_t point = digits.find('.');
  std::string whole = digits.substr(0, point);
  std::string decimals = point == std::string::npos ? "" : digits.substr(point + 1);
  while (decimals.size() > 2 && decimals.back() == '0') decimals.pop_back();
  // Trailing zeros are gone by now: "12.500" passes as 12.50, while "12.345" is refused rather
  // than rounded.
  if (decimals.size() > 2) {
    return bad(decimal_mark ? "has more than two decimals"
                            : "has more than two decimals (a digit group mark? say the "
                              "decimal mark with decimal-mark)");
  }
  // For a whole part of zeros the search gives npos; the min turns that into erasing everything,
  // which counts as zero.
  whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size()));
  // Thirteen digits and two decimals make at most fifteen, which long long holds without overflow
  // in the sum below.
  if (whole.size() > kMaxWholeDigits) return bad("is too large an amount");
  // Pads to exactly two places: "12.5" becomes "12" and "50", so 1250 cents.
  decimals.resize(2, '0');
  long long cents = 0;
  for (const char c : whole + decimals) cents = cents * 10 + (c - '0');
  AmountReading r;
  r.kind = AmountReading::value;
  r.cents = negative ? -cents : cents;
  return r;
}

}  // namespace imports
