// The columns the reports' text shares: texts fitted to a width, blanks, and the start of
// every listed transaction (month and day, number and payee).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace reports {

// The text cut or padded with blanks to the width.
std::string fitted(std::string_view text, std::size_t width);
void append_fitted(std::string& line, std::string_view text, std::size_t width);
std::string blanks(std::size_t count);
// Columns 1-48: the date's month and day, the number and the payee, each followed by a blank.
std::string line_start(std::string_view date, std::string_view number, std::string_view payee);
// The same begun in line, which it empties first (a line built for every transaction reuses
// one text).
void begin_line(std::string& line, std::string_view date, std::string_view number,
                std::string_view payee);
// "x" for a cleared transaction, else a blank.
inline const char* cleared_mark(bool cleared) { return cleared ? "x" : " "; }
// A field's text as the reports show it right-aligned: trailing blanks dropped, then exactly
// width characters.
std::string right_justified(std::string_view text, int width);
void append_right_justified(std::string& line, std::string_view text, int width);

}  // namespace reports
