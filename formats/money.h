// Amounts to text: rounding to cents, two decimals, no "0" before the point of amounts below
// one, right-aligned in a column; and the small blank-stripping helpers.
#pragma once

#include <string>

namespace formats {

// The amount formatted in the width.
std::string format_amount(double amount_value, int amount_width);
void strip_leading(const std::string& source, std::string& target);
void strip_trailing(const std::string& source, std::string& target);
void strip_spaces(const std::string& source, std::string& target);
// Trailing blanks stripped, then exactly width characters: blanks in front, or cut.
void right_justify(std::string& text, int width);

}  // namespace formats
