// The last screen of the run as plain text.
#include "install/screen_echo.h"

#include "platform/cp437.h"
#include "platform/text_screen.h"

namespace install {

std::string screen_echo_text() {
  std::string rows[plat::kRows];
  int first = -1, last = -1;
  for (int row = 0; row < plat::kRows; ++row) {
    for (int col = 0; col < plat::kCols; ++col) {
      rows[row].push_back(static_cast<char>(plat::get_cell(0, row, col).ch));
    }
    rows[row].erase(rows[row].find_last_not_of(' ') + 1);
    if (rows[row].empty()) continue;
    if (first < 0) first = row;
    last = row;
  }
  std::string text;
  for (int row = first; first >= 0 && row <= last; ++row) {
    text += plat::cp437_to_utf8(rows[row]) + "\n";
  }
  return text;
}

}  // namespace install
