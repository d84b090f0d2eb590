// Colour, fill-character, clear-character and frame-style choices.
#include "setup/choices.h"

#include <array>

#include "platform/basic_text.h"
#include "setup/field_input.h"

namespace setup {
namespace {

constexpr std::uint8_t kPanelAttr = 0x07;
// A digit's position here is its value less one, so fill_code and fill_digit undo each other; the
// order must also match the digits and glyphs printed in fill_prompt.
constexpr std::array<int, 8> kFillCodes = {250, 95, 45, 42, 176, 177, 178, 219};
constexpr char kHorizontalLine = '\xC4';

}  // namespace

void draw_color_panel(const formats::Profile& p) {
  show_at(p, 4, 63, "Available Colors", kPanelAttr);
  show_at(p, 6, 62, "foregrnd  backgrnd", kPanelAttr);
  show_at(p, 7, 62, std::string(8, kHorizontalLine) + "  " + std::string(8, kHorizontalLine),
          kPanelAttr);
  // Rows 8 to 23. A name below index 8 is padded to ten characters and repeated, which puts its
  // second copy in column 73; such a name may not be longer than ten characters.
  for (int i = 0; i < 16; ++i) {
    std::string line(formats::color_names[i]);
    // The first eight are backgrounds as well.
    if (i < 8)
      line = line + std::string(10 - line.size(), ' ') + std::string(formats::color_names[i]);
    show_at(p, 8 + i, 63, line, kPanelAttr);
  }
}

std::uint8_t typed_color(std::string_view typed) {
  return formats::text_to_color(plat::upper_ascii(formats::trim_blanks(typed)));
}

int fill_code(char digit) {
  if (digit < '1' || digit > '8') return 0;
  // '5' gives index 4 and so code 176.
  return kFillCodes[digit - '1'];
}

char fill_digit(int code, char shown) {
  if (code == 0) return '2';
  for (std::size_t i = 0; i < kFillCodes.size(); ++i) {
    if (kFillCodes[i] == code) return static_cast<char>('1' + i);
  }
  return shown;
}

// The dots bring this prompt to 60 characters (15 + 19 + 26), as in the two prompts below: drawn
// from column 3 it ends in column 62, just short of the value in column 64.
const std::string& fill_prompt() {
  static const std::string text =
      "Space Character" + std::string(19, '.') + " 1\xFA 2_ 3- 4* 5\xB0 6\xB1 7\xB2 8\xDB :";
  return text;
}

const std::string& clear_prompt() {
  static const std::string text =
      "Character to clear screen" + std::string(18, '.') + " 1\xB0 2\xB1 3\xB2 4 none:";
  return text;
}

const std::string& line_style_prompt() {
  static const std::string text = "Line characters for windows" + std::string(10, '.') +
                                  " 1\xDB\xDF\xDB 2\xC9\xCD\xBB 3\xDA\xC4\xBF 4 none:";
  return text;
}

}  // namespace setup
