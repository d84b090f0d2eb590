// The screen as plain text: what a terminal too small for the page keeps of a screen that is to
// stay in it when the program ends or hands the terminal to a shell.
#pragma once

#include <string>

namespace plat {

// Rows 0-24 of the screen from the first row with text to the last, each without its
// trailing blanks, as UTF-8 lines; empty when the screen is blank.
std::string screen_echo_text();
// The same text followed by the line ends and blanks that bring the terminal's cursor to where
// the program left its cursor below that text, so that whatever is written next (the shell's
// prompt) stands where it stood on DOS. A cursor within the text adds nothing.
std::string screen_echo_to_cursor();

}  // namespace plat
