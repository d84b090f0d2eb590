// The installer's key reading: BIOS keys as 16-bit codes, behind a push-back stack of ten.
#include <algorithm>
#include <array>

#include "install/console.h"
#include "platform/keyboard.h"

namespace install {
namespace {

constexpr int kStackSize = 10;

// Top first; 0 marks an empty slot.
std::array<int, kStackSize>& stack() {
  static std::array<int, kStackSize> s{};
  return s;
}

}  // namespace

int get_key() {
  auto& s = stack();
  if (s[0] != 0) {
    const int code = s[0];
    std::move(s.begin() + 1, s.end(), s.begin());
    s[kStackSize - 1] = 0;
    return code;
  }
  for (;;) {
    const plat::Key k = plat::read_key();
    if (k != plat::Key{}) return plat::key_number(k);
  }
}

int get_key_upper() {
  const int code = get_key();
  return code >= 'a' && code <= 'z' ? code - ('a' - 'A') : code;
}

void push_key(int code) {
  auto& s = stack();
  std::move_backward(s.begin(), s.end() - 1, s.end());
  s[0] = code;
}

}  // namespace install
