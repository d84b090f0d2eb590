// The shared columns of the transaction reports.
#include "report/columns.h"

namespace rpt {

// Cuts longer text and pads shorter text with blanks, so the result always has exactly the width
// asked for.
std::string fitted(std::string_view text, std::size_t width) {
  std::string out(text.substr(0, width));
  out.resize(width, ' ');
  return out;
}

std::string blanks(std::size_t count) { return std::string(count, ' '); }

// Always 48 characters (5, 8 and 32, each with a blank after it), so whatever follows starts in
// the same column.
std::string line_start(const formats::Record& t) {
  std::string line = fitted(t.date(), 5);
  line += ' ';
  line += fitted(t.number(), 8);
  line += ' ';
  line += fitted(t.payee(), 32);
  line += ' ';
  return line;
}

std::string cleared_mark(const formats::Record& t) { return t.is_cleared() ? "x" : " "; }

}  // namespace rpt
