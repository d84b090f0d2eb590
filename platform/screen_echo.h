// The last screen of the run as plain text. In a terminal the full-screen display is left
// when the program ends, so the closing screen would vanish with it; its text is written to
// the normal screen instead, where DOS would have left it standing.
#pragma once

#include <string>

namespace install {

// Rows 0-24 of the screen from the first row with text to the last, each without its
// trailing blanks, as UTF-8 lines; empty when the screen is blank.
std::string screen_echo_text();

}  // namespace install
