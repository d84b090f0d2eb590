// Number reading, integer text and upper-casing of the run time.
#include "platform/basic_text.h"

#include <cmath>
#include <cstdint>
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
  // Digits are gathered as an integer mantissa and a decimal exponent. A mantissa of at most
  // 15 digits with at most 22 decimals is exact in a double, and so is the power of ten: one
  // division then gives the double nearest to the text. Longer numbers go through strtod.
  std::string digits;
  std::uint64_t mantissa = 0;
  int exponent = 0;
  bool seen_point = false;
  bool any_digit = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c >= '0' && c <= '9') {
      any_digit = true;
      if (digits.size() < 40) {
        if (!(digits.empty() && c == '0')) digits.push_back(c);  // leading zeros add nothing
        if (digits.size() <= 15 && !digits.empty())
          mantissa = mantissa * 10 + static_cast<unsigned>(c - '0');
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
  if (!any_digit) return 0.0;
  if (digits.empty()) return negative ? -0.0 : 0.0;
  double value = 0.0;
  if (digits.size() <= 15 && exponent >= -22 && exponent <= 0) {
    static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                         1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                         1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    value = static_cast<double>(mantissa) / kPowers[-exponent];
  } else {
    const std::string literal = digits + "e" + std::to_string(exponent);
    value = std::strtod(literal.c_str(), nullptr);
    if (!std::isfinite(value)) value = 0.0;
  }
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
