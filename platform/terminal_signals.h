// The terminal's signals: every signal whose default action ends the process (SIGTERM, SIGHUP,
// SIGINT, SIGQUIT, SIGUSR1, SIGALRM and the rest from outside, and the crash signals) puts the
// terminal back before the process dies of it, as does exit() without a shutdown (an end
// action, at_end.h); a change of the window size wakes the input wait.
#pragma once

#include <termios.h>

#include <string>

namespace plat::terminal_signals {

// Installs the handlers. `original` holds the terminal modes to put back; `leave` the bytes
// that take the terminal out of full-screen mode (written only while the display is active).
void install(const termios& original, const std::string& leave);
// Whether the display holds the terminal (false while a child runs and after the end).
void set_active(bool active);
// Puts the terminal back now: the leave bytes if still active, then the original modes.
void restore();

// A descriptor that turns readable when the window size changed (for poll).
int resize_fd();
// True once after each change of the window size.
bool take_resize();

}  // namespace plat::terminal_signals
