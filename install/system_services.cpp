// The system services the console wraps: the keyboard's break keys (on Linux the stop signal a
// terminal's key would send) and the free-space query.
#include <csignal>
#include <limits>

#include "install/console.h"
#include "platform/dos_names.h"
#include "platform/program.h"

namespace install {
namespace {

// In the terminal's raw mode Ctrl-Break and Ctrl-C are keys, which the installer ignores, so an
// interrupt or quit signal can only come from outside: it ends the installer cleanly, as any
// ending signal does. The stop signal a terminal's Ctrl-Z would send is held off for the run:
// a stopped installer would leave the terminal in its full-screen modes.
constexpr int kBreakSignals[] = {SIGTSTP};

struct BreakHandlers {
  bool installed = false;
  struct sigaction saved[std::size(kBreakSignals)];
};

BreakHandlers& handlers() {
  static BreakHandlers h;
  return h;
}

}  // namespace

void break_keys_off() {
  BreakHandlers& h = handlers();
  if (h.installed) return;
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  for (std::size_t i = 0; i < std::size(kBreakSignals); ++i) {
    sigaction(kBreakSignals[i], &ignore, &h.saved[i]);
  }
  h.installed = true;
}

void break_keys_restore() {
  BreakHandlers& h = handlers();
  if (h.installed) {
    for (std::size_t i = 0; i < std::size(kBreakSignals); ++i) {
      sigaction(kBreakSignals[i], &h.saved[i], nullptr);
    }
    h.installed = false;
  }
  plat::end_program(0);
}

std::int32_t free_bytes(int drive) {
  if (drive < 1 || drive > 26) return -1;
  const std::int64_t bytes = plat::free_bytes(static_cast<char>('A' + drive - 1));
  if (bytes < 0) return -1;
  // The query's answer is a 32-bit figure: larger disks report the largest one.
  constexpr std::int64_t kLargest = std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(bytes < kLargest ? bytes : kLargest);
}

}  // namespace install
