// The key readers over the key poll, and the two sounds of the speaker.
#include "report/keys.h"

#include "platform/basic_text.h"
#include "platform/keyboard.h"
#include "platform/speaker.h"
#include "report/key_poll.h"

namespace rpt {

Key wait_key() {
  int key = poll_key();
  while (key == 0) {
    // Keys still pending are served without the keyboard; otherwise sleep until one is typed.
    if (pending_keys().empty()) plat::wait_for_key();
    key = poll_key();
  }
  const Key k{key, '\1'};
  return k.extended() ? k : Key{key, static_cast<char>(key)};
}

Key wait_key_upper() {
  Key k = wait_key();
  k.ch = plat::upper_ascii(k.ch);
  return k;
}

void key_click(const formats::HandOver::Options& options) {
  if (options.sound_on) plat::tone(1000, plat::kClockTickMs / 4);
}

void error_tone(const formats::HandOver::Options& options) {
  if (!options.sound_on) return;
  plat::tone(1000, plat::kClockTickMs);
  plat::tone(700, plat::kClockTickMs);
}

}  // namespace rpt
