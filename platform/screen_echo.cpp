// The screen as plain text.
#include "platform/screen_echo.h"

#include "platform/cp437.h"
#include "platform/text_screen.h"

namespace plat {

// Trims the rows first, then converts only the span that holds text.
std::string screen_echo_text() {
  std::string rows[kRows];
  int first = -1, last = -1;
  for (int row = 0; row < kRows; ++row) {
    for (int col = 0; col < kCols; ++col) {
      rows[row].push_back(static_cast<char>(get_cell(0, row, col).ch));
    }
    // On a blank row npos + 1 wraps to 0, which erases it all.
    rows[row].erase(rows[row].find_last_not_of(' ') + 1);
    if (rows[row].empty()) continue;
    if (first < 0) first = row;
    last = row;
  }
  std::string text;
  // Blank rows inside the span stay as empty lines; on a blank screen first is still -1 and
  // nothing is read.
  for (int row = first; first >= 0 && row <= last; ++row) {
    text += cp437_to_utf8(rows[row]) + "\n";
  }
  return text;
}

}  // namespace plat
