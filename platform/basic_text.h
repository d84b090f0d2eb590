// Text conventions of the platform's run time: the number reading that takes the number at the
// start of a text, the way an integer is written (a blank or "-" in front of the digits), and
// upper-casing that changes only a-z. Texts are bytes in code page 437.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace plat {

// Blanks (and tabs) before the number skipped, an optional sign, digits with an optional
// decimal point and digits; reading stops at the first character that cannot continue the
// number; no digits give 0.
double read_number(std::string_view text);

// " 5", "-5", " 0".
std::string int_text(long long value);
// The same written into the buffer, for a text written again and again (a counter on the
// screen); the view is the buffer's.
using IntTextBuffer = std::array<char, 24>;
std::string_view int_text(long long value, IntTextBuffer& buffer);

// a-z to A-Z, nothing else changed.
std::string upper_ascii(std::string_view text);
char upper_ascii(char c);

}  // namespace plat
