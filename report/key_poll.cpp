// The key poll: the keyboard without waiting, the control keys that stand for cursor and
// function keys, the pending keys of the hand-over (oldest first; an extended key is code 0
// and its scan code), the Esc that flushes them, and the hot-key step.
#include "report/key_poll.h"

#include "platform/keyboard.h"
#include "report/block.h"
#include "report/hot_keys.h"

namespace rpt {
namespace {

constexpr int kNoKey = 255;  // a character code the keyboard gives for no real key

// Control keys and the keys they stand for.
int translate_control_key(int code) {
  switch (code) {
    case 1:        // Ctrl-A
      return 271;  // Shift-Tab
    case 4:        // Ctrl-D
      return 333;  // Right
    case 5:        // Ctrl-E
      return 328;  // Up
    case 6:        // Ctrl-F
      return block.tab_key;
    case 7:        // Ctrl-G
      return 339;  // Del
    case 10:       // Ctrl-J
    case 23:       // Ctrl-W
      return 324;  // F10
    case 17:       // Ctrl-Q
      return block.esc_key;
    case 19:       // Ctrl-S
      return 331;  // Left
    case 20:       // Ctrl-T
      return 373;  // Ctrl-End
    case 22:       // Ctrl-V
      return 338;  // Ins
    case 24:       // Ctrl-X
      return 336;  // Down
    case 25:       // Ctrl-Y
      return 375;  // Ctrl-Home
    default:
      return code;
  }
}

void append_pending(int code) {
  if (code > 255) {
    block.pending_keys.push_back('\0');
    block.pending_keys.push_back(static_cast<char>(code - 256));
  } else {
    block.pending_keys.push_back(static_cast<char>(code));
  }
}

// The oldest pending key; 0 for a code 0 without its scan code (a damaged text).
int take_pending() {
  std::string& keys = block.pending_keys;
  const int first = static_cast<unsigned char>(keys[0]);
  if (first != 0) {
    keys.erase(0, 1);
    return first;
  }
  if (keys.size() < 2) {
    keys.clear();
    return 0;
  }
  const int scan = static_cast<unsigned char>(keys[1]);
  keys.erase(0, 2);
  return 256 + scan;
}

}  // namespace

int poll_key() {
  if (plat::key_waiting()) {
    const plat::Key typed = plat::read_key();
    if (typed.ch != kNoKey) {
      const int code = translate_control_key(typed.ch != 0 ? typed.ch : 256 + typed.scan);
      if (code == block.esc_key && !block.pending_keys.empty()) {
        block.pending_keys.clear();
        return 0;
      }
      append_pending(code);
    }
  }
  if (block.pending_keys.empty()) return 0;
  const int key = take_pending();
  return key == 0 ? 0 : serve_hot_key(key);
}

}  // namespace rpt
