// The installer's text helpers: trailing blanks, runs of blanks, upper case.
#include "install/console.h"

namespace install {

void trim_right(std::string& text) {
  const auto end = text.find_last_not_of(' ');
  text.erase(end == std::string::npos ? 0 : end + 1);
}

std::string spaces(int n) {
  constexpr int kMost = 250;
  return std::string(n < 0 ? 0 : (n > kMost ? kMost : n), ' ');
}

std::string upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - ('a' - 'A'));
  }
  return out;
}

}  // namespace install
