// The character sets of the editor's fields.
#include "formats/char_sets.h"

namespace formats {
namespace {

// Builds each set on the first call of its function and returns that same string from then on; the
// larger sets are joined from the smaller ones, so a change to one reaches them too.
std::string code_range(int first, int last) {
  std::string out;
  for (int code = first; code <= last; ++code) out.push_back(static_cast<char>(code));
  return out;
}

}  // namespace

const std::string& letter_chars() {
  static const std::string set = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  return set;
}

const std::string& digit_chars() {
  static const std::string set = "1234567890-";
  return set;
}

const std::string& national_chars() {
  // Both ends of a range count: 171 to 172 gives two characters, while 226 stays out.
  static const std::string set = code_range(152, 165) + code_range(168, 168) +
                                 code_range(171, 172) + code_range(225, 225) + code_range(227, 253);
  return set;
}

const std::string& symbol_chars() {
  static const std::string set = code_range(129, 151) + "%><!@#$^&*()_+/{}[]='" + ";:?|-." + "`";
  return set;
}

const std::string& text_chars() {
  // The minus sign is in both the digits and the symbols, so this text holds it twice.
  static const std::string set = letter_chars() + digit_chars() + symbol_chars() + national_chars();
  return set;
}

const std::string& file_name_chars() {
  static const std::string set = letter_chars() + digit_chars() + "!@#$%^&()_-{}'~";
  return set;
}

const std::string& color_chars() {
  static const std::string set = "ABCDEGHIKLMNORTUWYabcdeghiklmnortuwy ";
  return set;
}

}  // namespace formats
