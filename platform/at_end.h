// What is undone however the program ends: at exit (the end of main, exit()) and when a signal
// whose default action ends the process arrives, from outside (SIGTERM, SIGHUP, SIGINT ...) or
// brought on by the program itself (the crash signals). Not when the program starts another in
// its place: exec takes the actions with it.
#pragma once

#include <signal.h>

namespace plat {

// Runs once, at the end, in the order the actions were added. An action runs inside a signal
// handler, so it may only use async-signal-safe calls and data set up beforehand.
using EndAction = void (*)();
void at_end(EndAction action);
// Runs only when an ending signal ends the program, after the actions of at_end (a normal end
// has its own way of doing the same).
void at_ending_signal(EndAction action);

// While one lives, the ending signals wait: a child is started and made known under it, so
// that no signal finds it running and unknown.
class EndingSignalsHeld {
 public:
  EndingSignalsHeld();
  ~EndingSignalsHeld();
  EndingSignalsHeld(const EndingSignalsHeld&) = delete;
  EndingSignalsHeld& operator=(const EndingSignalsHeld&) = delete;

 private:
  sigset_t saved_;
};

// While one lives, the interrupt and quit keys belong to the child that has the terminal (the
// interactive shell): SIGINT and SIGQUIT that the terminal sends, to its whole foreground group,
// are ignored here, as system() ignores them; the same signals sent by another process end the
// program as at any other time.
class KeyboardSignalsLeftToChild {
 public:
  KeyboardSignalsLeftToChild();
  ~KeyboardSignalsLeftToChild();
  KeyboardSignalsLeftToChild(const KeyboardSignalsLeftToChild&) = delete;
  KeyboardSignalsLeftToChild& operator=(const KeyboardSignalsLeftToChild&) = delete;

 private:
  struct sigaction saved_[2];
};

}  // namespace plat
