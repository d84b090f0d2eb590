// The screen as plain text.
#include "platform/backend/screen_echo.h"

#include "platform/cp437.h"
#include "platform/text_screen.h"

namespace plat {
namespace {

// Row `row` of page 0 without its trailing blanks, in code page 437.
std::string row_text(int row) {
  std::string text;
  for (int col = 0; col < kCols; ++col) text.push_back(static_cast<char>(get_cell(0, row, col).ch));
  // In a blank row nothing is found, and npos + 1 wraps to 0, so the whole row is erased.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

}  // namespace

std::string screen_echo_text() {
  std::string rows[kRows];
  int first = -1, last = -1;
  for (int row = 0; row < kRows; ++row) {
    rows[row] = row_text(row);
    if (rows[row].empty()) continue;
    if (first < 0) first = row;
    last = row;
  }
  std::string text;
  // Blank rows between first and last stay as empty lines; on a blank screen first is still -1 and
  // the loop does not run.
  for (int row = first; first >= 0 && row <= last; ++row) {
    text += cp437_to_utf8(rows[row]) + "\n";
  }
  return text;
}

std::string screen_echo_to_cursor() {
  std::string text = screen_echo_text();
  int last = kRows - 1;
  while (last >= 0 && row_text(last).empty()) --last;
  if (last < 0 || cursor_row() <= last) return text;
  // The text already ends with a line end, which leaves the terminal on row last + 1: from last 3
  // to cursor row 6 takes two more.
  text.append(cursor_row() - last - 1, '\n');
  text.append(cursor_col(), ' ');
  return text;
}

}  // namespace plat
