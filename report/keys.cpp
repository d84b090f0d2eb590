// The key readers over the key poll, and the two sounds of the speaker.
#include "report/keys.h"

#include "platform/basic_text.h"
#include "platform/keyboard.h"
#include "platform/speaker.h"
#include "report/block.h"
#include "report/key_poll.h"

namespace rpt {

int key_code = 0;
std::string key_text;
bool extended_key = false;

void wait_key() {
  key_text.clear();
  extended_key = false;
  int key = poll_key();
  while (key == 0) {
    // Keys still pending are served without the keyboard; otherwise sleep until one is typed.
    if (block.pending_keys.empty()) plat::wait_for_key();
    key = poll_key();
  }
  key_code = key;
  extended_key = key > 254;
  key_text = std::string(1, static_cast<char>(extended_key ? 1 : key));
}

void wait_key_upper() {
  wait_key();
  key_text = plat::upper_ascii(key_text);
}

void key_click() {
  if (block.sound_on) plat::tone(1000, plat::kClockTickMs / 4);
}

void error_tone() {
  if (!block.sound_on) return;
  plat::tone(1000, plat::kClockTickMs);
  plat::tone(700, plat::kClockTickMs);
}

}  // namespace rpt
