// The hot keys, served from one table: the calculator, the memory figures, the screen dump,
// the command interpreter. The program hands serve_hot_key to the key poll at start-up
// (serve_hot_keys_with), so that the key readers below never know what a hot key does.
#pragma once

namespace rpt {

// Gives back the code to deliver: the key itself when it is no hot key, 0 after the
// calculator and the shell (the waiting screen goes on waiting), 1 after Alt-S and Alt-M.
int serve_hot_key(int key);
// Appends the characters of the screen to SCREEN.DMP in the data directory, under a dated
// line of minus signs. A dump that cannot be written is skipped; nothing is shown either way.
void screen_dump();
// The user's shell over a cleared screen; the screen and the cursor come back after it.
void dos_shell();

}  // namespace rpt
