// Number reading, integer text and upper-casing of the run time.
#include "platform/basic_text.h"

#include <cmath>
#include <cstdlib>

namespace plat {

double read_number(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  // Digits are gathered as an integer mantissa and a decimal exponent, then converted once,
  // so that "12.34" reads as exactly the double nearest to 12.34.
  std::string digits;
  int exponent = 0;
  bool seen_point = false;
  for (; i < text.size(); ++i) {
    char c = text[i];
    if (c >= '0' && c <= '9') {
      if (digits.size() < 40) {
        digits.push_back(c);
        if (seen_point) --exponent;
      } else if (!seen_point) {
        ++exponent;
      }
    } else if (c == '.' && !seen_point) {
      seen_point = true;
    } else {
      break;
    }
  }
  if (digits.empty()) return 0.0;
  std::string literal = digits + "e" + std::to_string(exponent);
  double value = std::strtod(literal.c_str(), nullptr);
  if (!std::isfinite(value)) value = 0.0;
  return negative ? -value : value;
}

std::string int_text(long long value) {
  if (value < 0) return std::to_string(value);
  return " " + std::to_string(value);
}

char upper_ascii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

std::string upper_ascii(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = upper_ascii(c);
  return out;
}

}  // namespace plat
