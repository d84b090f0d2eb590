// The key readers every screen of report uses, and the two sounds.
#pragma once

#include "formats/handover.h"

namespace rpt {

// A key as a wait gives it: its number (1-254 an ordinary key, 256 + scan code an extended one)
// and, for an ordinary key, its character.
struct Key {
  int code = 0;
  char ch = 0;  // the character; 1 for an extended key

  bool extended() const { return code > 254; }
  // The ordinary key of that character.
  bool is(char c) const { return !extended() && ch == c; }
};

// Asks poll_key until it gives a key (sleeping on input readiness between polls).
Key wait_key();
// wait_key, with a-z given as A-Z (the number stays the typed key's).
Key wait_key_upper();
// Silent unless the settings have the sound on.
void key_click(const formats::HandOver::Options& options);
void error_tone(const formats::HandOver::Options& options);

}  // namespace rpt
