// The editor's keyboard, text output and one-line field input: keys as one number each,
// text written on either display path, the two beeps, and get_field, which edits a text of
// fixed width accepting only the characters of a given set and ends on a navigation key.
// Rows and columns are counted from 1.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "formats/profile.h"

namespace setup {

// A key as its number (plat::key_number), and whether it is an extended key.
struct KeyPress {
  int code = 0;
  bool extended = false;
};

// Waits for a key; a key whose character code is 255 is passed over.
KeyPress read_key();

// Puts the cursor at row, column.
void locate(int row, int col);
// Writes the text from the cursor in the attribute and leaves the cursor behind it; an empty
// text is one blank. With display_slow on it goes through the console, otherwise straight
// into screen memory (the retrace wait of snow_check costs nothing on this display).
void show_text(const formats::Profile& p, std::string_view text, std::uint8_t attr);
void show_at(const formats::Profile& p, int row, int col, std::string_view text, std::uint8_t attr);

void error_beep(const formats::Profile& p);   // 700 Hz then 400 Hz, one clock tick each
void leave_click(const formats::Profile& p);  // 500 Hz, a quarter tick

struct FieldLayout {
  int row = 1;
  int col = 1;
  int width = 1;
  std::string_view accepted;
};

struct FieldResult {
  std::string value;  // the text without its fill characters
  int key = 0;        // the key that ended the field (Tab comes back as Down, Shift-Tab as Up)
  double number = 0;  // the value read as a number, when asked for
};

constexpr std::uint8_t kFieldAttr = 0x70;

// Edits the field. keep: start from text (the caller has shown it padded); otherwise from an
// empty field. number: a blank that is not accepted clears the rest of the field, and the
// value is read as a number. page (1-3) decides whether PgUp and PgDn may end the field.
// The fill character is the profile's space_char; beeps follow its sound_on.
FieldResult get_field(const formats::Profile& p, const FieldLayout& field, std::string text,
                      bool keep, bool number, int page);

}  // namespace setup
