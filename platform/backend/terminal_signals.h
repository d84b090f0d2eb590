// The terminal's signals: every signal whose default action ends the process (SIGTERM, SIGHUP,
// SIGINT, SIGQUIT, SIGUSR1, SIGALRM and the rest from outside, and the crash signals) first ends
// the child that holds the terminal (the interactive shell) and waits for it, then puts the
// terminal back before the process dies of it, as does exit() without a shutdown (end actions,
// at_end.h); a change of the window size wakes the input wait. SIGTSTP from outside asks the
// display to stop the program as a job at its next update (at once, when a child holds the
// terminal).
#pragma once

#include <sys/types.h>
#include <termios.h>

#include <string>

namespace plat::terminal_signals {

// Installs the handlers. `original` holds the terminal modes to put back; `leave` the bytes
// that take the terminal out of full-screen mode (written only while the display is active).
void install(const termios& original, const std::string& leave);
// Headless runs have no terminal: the signals from outside end the child, then last_words
// runs (it must be async-signal-safe), then the process dies of the signal.
void install_headless(void (*last_words)());
// The child process that holds the terminal now (the interactive shell); 0 for none. An
// ending signal hands it on to the child with a hang-up (interactive shells ignore SIGTERM),
// waits for it a moment and kills it when it is still there. Start it under
// EndingSignalsHeld (at_end.h), so that no signal finds it running and unknown.
void set_child(pid_t pid);
// Makes this process's group the terminal's foreground group again when the program had the
// terminal at its start and a child (a shell with job control) took it.
void take_terminal_back();
// Whether the display holds the terminal (false while a child runs and after the end).
void set_active(bool active);
// Puts the terminal back now: the leave bytes if still active, then the original modes.
void restore();

// True once after each SIGTSTP from outside that arrived while the display was active.
bool take_stop_request();
// Stops the program as a job stops (the terminal's original modes put back first, the
// display left by the caller); returns once it is continued. The whole process group stops,
// as with the terminal's own Ctrl-Z, or only this process, as asked by a signal to it.
void stop(bool whole_group);

// A descriptor that turns readable when the window size changed or a stop was asked for (for
// poll).
int resize_fd();
// True once after each change of the window size (and after a stop asked for, which draws the
// screen anew in any case).
bool take_resize();

}  // namespace plat::terminal_signals
