// The shared columns of the reports' text.
#include "reports/text_columns.h"

#include <algorithm>
#include <cstring>

namespace reports {

// Lays texts into fixed-width columns, cutting what is too long and filling the rest with blanks.
// The fitting, line-start and right-justifying functions that return a string wrap the ones that
// write into a caller's line, so each column rule stands in one place.
std::string fitted(std::string_view text, std::size_t width) {
  std::string out;
  append_fitted(out, text, width);
  return out;
}

void append_fitted(std::string& line, std::string_view text, std::size_t width) {
  const std::string_view cut = text.substr(0, width);
  line.append(cut);
  // The cut is never longer than width, so this unsigned subtraction cannot wrap.
  line.append(width - cut.size(), ' ');
}

std::string blanks(std::size_t count) { return std::string(count, ' '); }

std::string line_start(std::string_view date, std::string_view number, std::string_view payee) {
  std::string line;
  begin_line(line, date, number, payee);
  return line;
}

void begin_line(std::string& line, std::string_view date, std::string_view number,
                std::string_view payee) {
  // These blanks are the padding and the separators: the fields below cover 0-4, 6-13 and 15-46,
  // leaving 5, 14 and 47 blank.
  line.assign(48, ' ');  // 5 + 1 + 8 + 1 + 32 + 1
  // A record's field fills its width: copied as a block of that size.
  const auto put = [&line]<std::size_t kWidth>(std::size_t at, std::string_view text) {
    if (text.size() >= kWidth) {
      std::memcpy(line.data() + at, text.data(), kWidth);
    } else {
      std::memcpy(line.data() + at, text.data(), text.size());
    }
  };
  put.operator()<5>(0, date);
  put.operator()<8>(6, number);
  put.operator()<32>(15, payee);
}

std::string right_justified(std::string_view text, int width) {
  std::string out;
  append_right_justified(out, text, width);
  return out;
}

void append_right_justified(std::string& line, std::string_view text, int width) {
  std::size_t kept = text.size();
  while (kept > 0 && text[kept - 1] == ' ') --kept;
  // A negative width becomes 0 before the cast could make it huge.
  const std::size_t w = width > 0 ? static_cast<std::size_t>(width) : 0;
  const std::size_t at = line.size();
  line.resize(at + w, ' ');
  const std::size_t shown = std::min(kept, w);
  // Text that is too long keeps its first w characters. "12.50" with two trailing blanks in width
  // 8 has kept 5 and shown 5, so it is copied to at + 3.
  std::copy_n(text.data(), shown, line.begin() + static_cast<std::ptrdiff_t>(at + w - shown));
}

}  // namespace reports
