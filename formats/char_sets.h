// The character sets that the editor's fields accept: each a text whose characters (code
// page 437 bytes) are its members. No set holds the comma or the double quote.
#pragma once

#include <string>

namespace formats {

const std::string& letter_chars();
const std::string& digit_chars();     // "1234567890-"
const std::string& national_chars();  // accented and Greek letters, math signs
const std::string& symbol_chars();
const std::string& text_chars();       // letters, digits, symbols and national characters
const std::string& file_name_chars();  // letters, digits and the signs DOS allows in names
const std::string& color_chars();      // the letters of the colour names and ON, and the blank

}  // namespace formats
