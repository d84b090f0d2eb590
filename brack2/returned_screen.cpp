// What came back from the report program.
#include "brack2/returned_screen.h"

#include <cstdint>
#include <string>

#include "platform/keyboard.h"
#include "platform/speaker.h"
#include "platform/text_screen.h"

namespace brack2 {
namespace {

// Draws the screen shown when the reports hand control back, then waits for one of two choices.
// show_returned blanks the screen and writes labels and hand-over values through write_at, which
// cuts a text at the right edge instead of carrying it to the next row. ask_return_choice draws
// nothing, so show_returned has to run before it.
void write_at(int row, int col, const std::string& text, int attr) {
  for (std::size_t i = 0; i < text.size() && col + static_cast<int>(i) < plat::kCols; ++i) {
    plat::put_cell(0, row, col + static_cast<int>(i), static_cast<std::uint8_t>(text[i]),
                   static_cast<std::uint8_t>(attr));
  }
}

std::string or_none(const std::string& s) { return s.empty() ? "(none)" : s; }

}  // namespace

void show_returned(const formats::HandOver& b) {
  for (int row = 0; row < plat::kRows; ++row)
    write_at(row, 0, std::string(plat::kCols, ' '), b.colours.general_color);
  int marked = 0;
  // Stops at kMaxCodes as well, so a larger code_count in the block cannot make code_marked look
  // up a code beyond that limit.
  for (int c = 1; c <= b.account.code_count && c <= formats::kMaxCodes; ++c) {
    if (formats::code_marked(b.session, c)) ++marked;
  }
  const int text = b.colours.general_color, value = b.colours.general_highlite_color;
  write_at(1, 2, "Brackenfolio Main Menu - back from the reports", value);
  write_at(3, 2, "Account:", text);
  write_at(3, 22, b.account.account_title, value);
  write_at(5, 2, "Codes marked:", text);
  write_at(5, 22, std::to_string(marked) + " of " + std::to_string(b.account.code_count), value);
  write_at(6, 2, "Last destination:", text);
  write_at(6, 22, or_none(b.session.last_destination), value);
  write_at(7, 2, "Last date range:", text);
  write_at(7, 22, or_none(b.session.last_low_date) + " to " + or_none(b.session.last_high_date),
           value);
  write_at(8, 2, "Activity log:", text);
  write_at(8, 22, b.session.log_open ? "open" : "closed", value);
  write_at(11, 2, "R", value);
  write_at(11, 8, "Reports again", text);
  write_at(12, 2, "Esc Q", value);
  write_at(12, 8, "Leave Brackenfolio", text);
  plat::set_cursor(14, 2);
  plat::set_cursor_visible(true);
}

// Returns only on an accepted key. Letters count in either case, and any other key sounds a tone
// before the next one is read.
ReturnChoice ask_return_choice() {
  for (;;) {
    const plat::Key key = plat::read_key();
    if (key.ch == 'R' || key.ch == 'r') return ReturnChoice::kReportsAgain;
    if (key.ch == plat::key::kEsc || key.ch == 'Q' || key.ch == 'q') return ReturnChoice::kLeave;
    plat::tone(1000, plat::kClockTickMs);
  }
}

}  // namespace brack2
