// The settings chosen rather than typed: the colours with the panel of available colours, the
// fill character of input fields (chosen by digit), the character that clears the screen, the
// frame style of windows, and the prompts that show those choices with their glyphs.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "formats/profile.h"

namespace setup {

// The list of colour names beside the colour fields of page 1.
void draw_color_panel(const formats::Profile& p);

// A typed colour: trimmed, upper-cased and read as a colour text.
std::uint8_t typed_color(std::string_view typed);

// The fill character's code for a digit "1" to "8" (0 for any other character).
int fill_code(char digit);
// The digit shown for a fill character: its digit in the table, "2" for code 0, otherwise the
// digit shown until now.
char fill_digit(int code, char shown);

// The page-3 prompts of the fill character, the clear character and the frame style.
const std::string& fill_prompt();
const std::string& clear_prompt();
const std::string& line_style_prompt();

}  // namespace setup
