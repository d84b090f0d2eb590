// The hot keys, served from one table: the calculator, the memory figures, the screen dump,
// the command interpreter. The program's start hands the run's hot keys to the key poll
// (serve_hot_keys_with), so that the key readers below never know what a hot key does.
#pragma once

#include "formats/handover.h"

namespace rpt {

class HotKeys {
 public:
  // The keys and colours of the settings, which must outlive the hot keys.
  explicit HotKeys(const formats::HandOver& settings) : settings_(settings) {}

  // Gives back the code to deliver: the key itself when it is no hot key, 0 after the
  // calculator and the shell (the waiting screen goes on waiting), 1 after Alt-S and Alt-M.
  int serve(int key);
  // True while the calculator runs: its key opens no second one.
  bool calculator_open() const { return calculator_open_; }

 private:
  const formats::HandOver& settings_;
  bool calculator_open_ = false;
};

// Appends the characters of the screen to SCREEN.DMP in the data directory, under a dated
// line of minus signs. A dump that cannot be written is skipped; nothing is shown either way.
void screen_dump(const formats::HandOver& settings);
// The user's shell over a cleared screen; the screen and the cursor come back after it.
void dos_shell(const formats::HandOver& settings);

}  // namespace rpt
