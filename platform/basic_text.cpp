// Number reading, integer text and upper-casing of the run time.
#include "platform/basic_text.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace plat {

namespace {

// The number of a mantissa of more than 15 significant digits, or of a large exponent: the
// first 40 significant digits of the number's text read by strtod.
double long_number(std::string_view number, int exponent) {
  std::string digits;
  for (const char c : number) {
    if (c < '0' || c > '9' || digits.size() == 40) continue;
    if (!(digits.empty() && c == '0')) digits.push_back(c);  // leading zeros add nothing
  }
  const std::string literal = digits + "e" + std::to_string(exponent);
  const double value = std::strtod(literal.c_str(), nullptr);
  return std::isfinite(value) ? value : 0.0;
}

constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                   1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                   1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The number of the digits and point at the start of the text (after the sign). Digits are
// gathered as an integer mantissa and a decimal exponent. A mantissa of at most 15 digits with
// at most 22 decimals is exact in a double, and so is the power of ten: one division then gives
// the double nearest to the text. Longer numbers go through strtod.
double unsigned_number(std::string_view text, bool negative) {
  int significant = 0;  // digits after the leading zeros, at most 40 counted
  std::uint64_t mantissa = 0;
  int exponent = 0;
  bool seen_point = false;
  bool any_digit = false;
  std::size_t i = 0;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (is_digit(c)) {
      any_digit = true;
      if (significant < 40) {
        if (!(significant == 0 && c == '0') && ++significant <= 15) {
          mantissa = mantissa * 10 + static_cast<unsigned>(c - '0');
        }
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
  if (significant == 0) return negative ? -0.0 : 0.0;
  double value = 0.0;
  if (significant <= 15 && exponent >= -22 && exponent <= 0) {
    value = static_cast<double>(mantissa) / kPowersOfTen[-exponent];
  } else {
    value = long_number(text.substr(0, i), exponent);
  }
  return negative ? -value : value;
}

}  // namespace

double read_number(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  // The amounts of the account files: at most 15 digits in all, read at once.
  const std::size_t start = i;
  const char* p = text.data() + i;
  const char* const end = text.data() + text.size();
  std::uint64_t mantissa = 0;
  const auto digit_run = [&] {
    const char* const first = p;
    for (unsigned d; p < end && (d = static_cast<unsigned char>(*p) - unsigned{'0'}) < 10; ++p) {
      mantissa = mantissa * 10 + d;
    }
    return p - first;
  };
  std::ptrdiff_t digits = digit_run(), decimals = 0;
  if (p < end && *p == '.') {
    ++p;
    decimals = digit_run();
    digits += decimals;
  }
  if (digits == 0 || digits > 15) return unsigned_number(text.substr(start), negative);
  const double value = static_cast<double>(mantissa) / kPowersOfTen[decimals];
  return negative ? -value : value;
}

std::string_view int_text(long long value, IntTextBuffer& buffer) {
  buffer[0] = ' ';
  char* const end = std::to_chars(buffer.data() + 1, buffer.data() + buffer.size(), value).ptr;
  char* const start = value < 0 ? buffer.data() + 1 : buffer.data();
  return {start, static_cast<std::size_t>(end - start)};
}

std::string int_text(long long value) {
  IntTextBuffer buffer;
  return std::string(int_text(value, buffer));
}

char upper_ascii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

std::string upper_ascii(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = upper_ascii(c);
  return out;
}

}  // namespace plat
