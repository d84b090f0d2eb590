// The hand-over block as the main program fills it for the report program: the current
// account, the profile's settings, the key codes, the frame and clear characters of the chosen
// styles, the character sets of the fields and today's date.
#pragma once

#include <array>

#include "brack2/account.h"
#include "formats/handover.h"
#include "formats/profile.h"

namespace brack2 {

// The account is taken over: its sort index (up to 32,767 entries) moves into the block.
formats::HandOver build_handover(const formats::Profile& profile, AccountData account);

// The seven frame characters of a line style (1 block, 2 double, 3 single, 4 none; other
// values draw as 1).
std::array<int, 7> frame_characters(int line_style);
// The character that clears the screen: shades 176-178 for choices 1-3, a blank otherwise.
int clear_character(int clear_choice);

}  // namespace brack2
