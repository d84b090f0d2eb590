// The installer's console: its screens go straight into text-mode video memory, rows 0-24
// and columns 0-79; the cursor is placed and shaped; keys come through a push-back stack;
// one-line fields are edited; the break keys are switched off for the run; free space is
// asked of the system.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace install {

// Cursor shapes.
constexpr int cursor_normal = 1, cursor_insert = 2, cursor_end = 3, cursor_hidden = 4;

// The attribute roles of the selected set; the plain attribute is the same in both.
struct Attributes {
  std::uint8_t normal, highlight, input, error;
};
const Attributes& attrs();
constexpr std::uint8_t attr_plain() { return 0x07; }
inline std::uint8_t attr_normal() { return attrs().normal; }
inline std::uint8_t attr_highlight() { return attrs().highlight; }
inline std::uint8_t attr_input() { return attrs().input; }
inline std::uint8_t attr_error() { return attrs().error; }

// Detects the display (monochrome in video mode 7) and resets the console state. Called once,
// first.
void video_start();
bool display_is_monochrome();
void set_colour_scheme();
void set_mono_scheme();
bool mono_mapping_on();
// The attribute put_text writes for the given one while the monochrome mapping is on.
std::uint8_t mono_mapped(std::uint8_t attribute);

// Writes the characters (code page 437) into consecutive cells from (row, column), running on
// into the next row past column 79.
void put_text(int row, int column, std::string_view text, std::uint8_t attribute);
void clear_screen(std::uint8_t attribute);
void clear_row(int row, std::uint8_t attribute);
void fill_blank(int top, int left, int bottom, int right, std::uint8_t attribute);

void set_cursor(int row, int column);
void set_cursor_shape(int shape);

// Keys as plat::key_number numbers them, with the push-back stack of ten (the last key
// pushed is read first).
int get_key();
int get_key_upper();
void push_key(int code);

// Edits text in a field of width cells; returns the key that ended the edit (Enter or Esc).
// The text comes back padded with blanks to width characters.
int edit_field(int row, int column, std::string& text, int width, std::uint8_t attribute);

// The keyboard's break keys do nothing from break_keys_off until break_keys_restore, which
// puts the earlier handling back and ends the program with exit code 0.
void break_keys_off();
[[noreturn]] void break_keys_restore();

// Free bytes of a drive (1 = A:) as a signed 32-bit figure; -1 when the query fails.
std::int32_t free_bytes(int drive);

// Removes trailing blanks in place.
void trim_right(std::string& text);
// A text of n blanks, n capped at 250.
std::string spaces(int n);
// Upper case of the letters a-z only.
std::string upper(std::string_view text);

}  // namespace install
