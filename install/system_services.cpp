// The system services the console wraps: the keyboard's break keys and the free-space query.
#include <limits>

#include "install/console.h"
#include "platform/dos_names.h"
#include "platform/program.h"

namespace install {

// In the terminal's raw mode Ctrl-Break and Ctrl-C are keys, which the installer ignores, so
// there is nothing to switch off: an interrupt or quit signal can only come from outside, and
// it ends the installer cleanly, as any ending signal does. Ctrl-Z stops the installer as it
// stops every program here, with the terminal given back (platform/terminal_display.cpp).
void break_keys_off() {}

void break_keys_restore() { plat::end_program(0); }

std::int32_t free_bytes(int drive) {
  if (drive < 1 || drive > 26) return -1;
  const std::int64_t bytes = plat::free_bytes(static_cast<char>('A' + drive - 1));
  if (bytes < 0) return -1;
  // The query's answer is a 32-bit figure: larger disks report the largest one.
  constexpr std::int64_t kLargest = std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(bytes < kLargest ? bytes : kLargest);
}

}  // namespace install
