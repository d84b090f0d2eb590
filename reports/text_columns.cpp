// The shared columns of the reports' text.
#include "reports/text_columns.h"

#include "formats/money.h"

namespace reports {

std::string fitted(std::string_view text, std::size_t width) {
  std::string out(text.substr(0, width));
  out.resize(width, ' ');
  return out;
}

std::string blanks(std::size_t count) { return std::string(count, ' '); }

std::string line_start(std::string_view date, std::string_view number, std::string_view payee) {
  std::string line = fitted(date, 5);
  line += ' ';
  line += fitted(number, 8);
  line += ' ';
  line += fitted(payee, 32);
  line += ' ';
  return line;
}

std::string right_justified(std::string_view text, int width) {
  std::string out(text);
  formats::right_justify(out, width);
  return out;
}

}  // namespace reports
