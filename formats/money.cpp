// Amounts to text for every report: rounded to cents, two decimals, no "0" before the point,
// right-aligned in the column; and the blank-stripping helpers the reports share.
#include "formats/money.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace formats {
namespace {

// The largest amounts the 8- and 10-character amount fields of a record hold.
constexpr double kLargestShortAmount = 99999.99;
constexpr double kLargestLongAmount = 9999999.99;

// The number as the platform writes it, short of its "0" rule: a blank in front of a positive
// number or zero, "-" in front of a negative one, then the shortest decimal digits that read
// back to the same double, without exponent, trailing zeros or a point without a fraction.
std::string number_text(double value) {
  if (value == 0.0) return " 0";  // negative zero too
  // The longest fixed-notation text of a double, that of the smallest denormal, has 326 characters.
  char digits[400];
  char* end =
      std::to_chars(digits, digits + sizeof digits, std::fabs(value), std::chars_format::fixed).ptr;
  return (value < 0 ? "-" : " ") + std::string(digits, end);
}

// Whole cents, halves away from zero.
double cents_of(double value) { return std::trunc(value * 100 + (value > 0 ? 0.5 : -0.5)); }

}  // namespace

std::string format_amount(double amount_value, int amount_width) {
  std::string text;
  append_amount(text, amount_value, amount_width);
  return text;
}

void append_amount(std::string& line, double amount_value, int amount_width) {
  if (amount_width == 8 && amount_value > kLargestShortAmount) amount_value = kLargestShortAmount;
  if (amount_width == 10 && amount_value > kLargestLongAmount) amount_value = kLargestLongAmount;
  const std::size_t width = amount_width > 0 ? static_cast<std::size_t>(amount_width) : 0;

  // Whole cents that a double holds exactly: their digits are the shortest text of cents / 100
  // as well, written from the integer ("-" only before a figure that is not zero), right-aligned
  // in the width (or its first characters when it is wider).
  const double cents = cents_of(amount_value);
  if (std::fabs(cents) < 1e15) {
    const long long c = static_cast<long long>(std::fabs(cents));
    char digits[24];
    char* const end = digits + sizeof digits;
    char* p = end;
    *--p = static_cast<char>('0' + c % 10);
    *--p = static_cast<char>('0' + c / 10 % 10);
    *--p = '.';
    for (long long whole = c / 100; whole > 0; whole /= 10) {
      *--p = static_cast<char>('0' + whole % 10);
    }
    if (cents < 0 && c != 0) *--p = '-';
    const std::size_t length = static_cast<std::size_t>(end - p);
    if (length > width) {
      line.append(p, width);
    } else {
      const std::size_t at = line.size();
      line.resize(at + width, ' ');
      std::copy(p, end, line.begin() + static_cast<std::ptrdiff_t>(at + width - length));
    }
    return;
  }
  std::string text = number_text(cents / 100);
  std::size_t point = text.find('.');
  if (point == std::string::npos) {
    point = text.size();
    text += '.';
  }
  text += "0000";
  text.resize(point + 3);
  // No "0" before the point (zero comes out as ".00").
  if (text.starts_with("-0.")) text.erase(1, 1);
  if (text.starts_with(" 0.")) text.erase(0, 2);

  strip_spaces(text, text);
  right_justify(text, amount_width);
  line += text;
}

std::string plain_amount(double amount_value) {
  std::string text;
  append_plain_amount(text, amount_value);
  return text;
}

void append_plain_amount(std::string& line, double amount_value) {
  const double cents = cents_of(amount_value);
  if (cents == 0.0) {  // negative zero too
    line += "0.00";
    return;
  }
  if (!(std::fabs(cents) < 1e15)) {  // beyond whole cents in a double: printf's digits
    char text[400];
    std::snprintf(text, sizeof text, "%.2f", cents / 100);
    line += text;
    return;
  }
  const long long c = static_cast<long long>(std::fabs(cents));
  char digits[24];
  char* const end = digits + sizeof digits;
  char* p = end;
  *--p = static_cast<char>('0' + c % 10);
  *--p = static_cast<char>('0' + c % 100 / 10);
  *--p = '.';
  long long whole = c / 100;
  do {
    *--p = static_cast<char>('0' + whole % 10);
    whole /= 10;
  } while (whole > 0);
  if (cents < 0) *--p = '-';
  line.append(p, end);
}

void strip_leading(const std::string& source, std::string& target) {
  const std::size_t first = source.find_first_not_of(' ');
  target = first == std::string::npos ? std::string() : source.substr(first);
}

void strip_trailing(const std::string& source, std::string& target) {
  const std::size_t last = source.find_last_not_of(' ');
  target = last == std::string::npos ? std::string() : source.substr(0, last + 1);
}

void strip_spaces(const std::string& source, std::string& target) {
  strip_leading(source, target);
  strip_trailing(target, target);
}

void right_justify(std::string& text, int width) {
  strip_trailing(text, text);
  const std::size_t w = width > 0 ? static_cast<std::size_t>(width) : 0;
  if (text.size() < w) {
    text.insert(0, w - text.size(), ' ');
  } else {
    text.resize(w);
  }
}

}  // namespace formats
