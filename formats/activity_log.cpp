// Activity log entries as the main program writes them.
#include "formats/activity_log.h"

#include <algorithm>

namespace formats {
namespace {

// Yields width + 2 characters whatever the text: the cut comes before the padding, so the
// subtraction cannot wrap below zero.
std::string quoted(std::string_view text, std::size_t width, bool right_aligned) {
  std::string item(text.substr(0, width));
  std::replace(item.begin(), item.end(), '"', '\'');
  const std::string pad(width - item.size(), ' ');
  return "\"" + (right_aligned ? pad + item : item + pad) + "\"";
}

// Strips blanks only, no tabs; a text of nothing but blanks becomes empty, so such an amount is
// logged as ten blanks.
std::string_view trimmed(std::string_view text) {
  const std::size_t a = text.find_first_not_of(' ');
  if (a == std::string_view::npos) return {};
  return text.substr(a, text.find_last_not_of(' ') - a + 1);
}

}  // namespace

int log_type(char kind) {
  switch (kind) {
    case 'A':
      return 3;
    case 'D':
      return 2;
    case 'E':
      return 4;
    default:
      // Compared by character code: 'C' and 'B' give 1, 'F' or a small letter gives 2.
      return kind <= 'C' ? 1 : 2;
  }
}

std::string activity_entry_bytes(const ActivityEntry& e) {
  return std::to_string(log_type(e.kind)) + "," + quoted(e.number, 8, false) + "," +
         quoted(e.date, 8, false) + "," + quoted(e.payee, 32, false) + "," +
         quoted(trimmed(e.amount), 10, true) + "," + std::to_string(static_cast<int>(e.action)) +
         "\r\n";
}

}  // namespace formats
