// The key poll: the keyboard without waiting, the control keys that stand for cursor and
// function keys, the pending keys of the hand-over (oldest first; an extended key is code 0
// and its scan code), the Esc that flushes them, and the hot-key step.
#include "report/key_poll.h"

#include <array>
#include <cstdint>
#include <string>
#include <utility>

#include "platform/keyboard.h"

namespace rpt {
namespace {

constexpr int kNoKey = 255;  // a character code the keyboard gives for no real key

HotKeyServer hot_key_server;
std::string pending;              // pending_keys()
int tab_code = 9, esc_code = 27;  // set_translated_keys

// Control keys and the keys they stand for: Ctrl-A Shift-Tab, Ctrl-D Right, Ctrl-E Up, Ctrl-G
// Del, Ctrl-J and Ctrl-W F10, Ctrl-S Left, Ctrl-T Ctrl-End, Ctrl-V Ins, Ctrl-X Down, Ctrl-Y
// Ctrl-Home; Ctrl-F and Ctrl-Q give the Tab and Esc codes of the hand-over.
constexpr std::array<std::pair<int, int>, 11> kControlKeys{{{1, plat::key::kShiftTab},
                                                            {4, plat::key::kRight},
                                                            {5, plat::key::kUp},
                                                            {7, plat::key::kDel},
                                                            {10, plat::key::kF10},
                                                            {19, plat::key::kLeft},
                                                            {20, plat::key::kCtrlEnd},
                                                            {22, plat::key::kIns},
                                                            {23, plat::key::kF10},
                                                            {24, plat::key::kDown},
                                                            {25, plat::key::kCtrlHome}}};
constexpr int kCtrlF = 6, kCtrlQ = 17;

int translate_control_key(int code) {
  if (code == kCtrlF) return tab_code;
  if (code == kCtrlQ) return esc_code;
  for (const auto& [typed, delivered] : kControlKeys) {
    if (typed == code) return delivered;
  }
  return code;
}

void append_pending(int code) {
  const plat::Key key = plat::key_of_number(code);
  pending.push_back(static_cast<char>(key.ch));
  if (key.ch == 0) pending.push_back(static_cast<char>(key.scan));
}

// The oldest pending key; 0 for a code 0 without its scan code (a damaged text).
int take_pending() {
  std::string& keys = pending;
  const int first = static_cast<unsigned char>(keys[0]);
  if (first != 0) {
    keys.erase(0, 1);
    return first;
  }
  if (keys.size() < 2) {
    keys.clear();
    return 0;
  }
  const plat::Key extended{0, static_cast<std::uint8_t>(keys[1])};
  keys.erase(0, 2);
  return plat::key_number(extended);
}

}  // namespace

HotKeyServer serve_hot_keys_with(HotKeyServer server) {
  return std::exchange(hot_key_server, std::move(server));
}

void set_translated_keys(int tab_key, int esc_key) {
  tab_code = tab_key;
  esc_code = esc_key;
}

void set_pending_keys(std::string keys) { pending = std::move(keys); }

const std::string& pending_keys() { return pending; }

int poll_key() {
  if (plat::key_waiting()) {
    const plat::Key typed = plat::read_key();
    if (typed.ch != kNoKey) {
      const int code = translate_control_key(plat::key_number(typed));
      if (code == esc_code && !pending.empty()) {
        pending.clear();
        return 0;
      }
      append_pending(code);
    }
  }
  if (pending.empty()) return 0;
  const int key = take_pending();
  if (key == 0 || hot_key_server == nullptr) return key;
  return hot_key_server(key);
}

}  // namespace rpt
