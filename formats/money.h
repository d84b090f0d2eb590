// Amounts to text: rounding to cents, two decimals, no "0" before the point of amounts below
// one, right-aligned in a column; and the small blank-stripping helpers.
#pragma once

#include <string>

namespace formats {

// The amount formatted in the width.
std::string format_amount(double amount_value, int amount_width);
// The same appended to a line (a report's line made without a text of its own for the amount).
void append_amount(std::string& line, double amount_value, int amount_width);
// The amount rounded to cents as format_amount rounds it, as a plain decimal for other programs:
// a "-" before a negative amount, digits, the point and two decimals ("-12.50", "0.00").
std::string plain_amount(double amount_value);
// The same appended to a text.
void append_plain_amount(std::string& line, double amount_value);
void strip_leading(const std::string& source, std::string& target);
void strip_trailing(const std::string& source, std::string& target);
void strip_spaces(const std::string& source, std::string& target);
// Trailing blanks stripped, then exactly width characters: blanks in front, or cut.
void right_justify(std::string& text, int width);

}  // namespace formats
