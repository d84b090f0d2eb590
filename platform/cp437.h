// Code page 437 and Unicode: the glyph of every byte, and the byte of a typed character.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace plat {

// Unicode code point shown for a CP437 byte (0 shows as a blank; 1-31 and 127 as their
// graphic glyphs).
char32_t cp437_to_unicode(std::uint8_t byte);
// The CP437 byte of a Unicode character, when CP437 has it (ASCII maps to itself).
std::optional<std::uint8_t> unicode_to_cp437(char32_t code_point);
// UTF-8 of a CP437 text.
std::string cp437_to_utf8(std::string_view cp437);
// CP437 of a UTF-8 text; characters CP437 lacks are dropped.
std::string utf8_to_cp437(std::string_view utf8);
// The text with each byte that starts no well-formed UTF-8 character replaced by U+FFFD.
std::string well_formed_utf8(std::string_view utf8);
// CP437 of a UTF-8 text in which every character is ASCII or one of CP437's characters above
// 127; nothing for any other text (a malformed sequence, a character CP437 lacks or draws
// only as a control code's glyph).
std::optional<std::string> utf8_to_cp437_upper_half(std::string_view utf8);

}  // namespace plat
