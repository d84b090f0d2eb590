// When the terminal shows page 0. The display is brought up to date by itself when the program
// waits for a key or pauses, when a child process takes the terminal and when the program
// ends; code that waits on anything else brings it up to date with these calls first.
#pragma once

namespace plat {

// Now: before a wait that is not a wait for a key, so that the user sees the screen while it
// lasts (a write to a device or pipe that takes nothing for the moment, a child process whose
// output has not come yet). Cheap when nothing changed since the last update.
void update_display();
// When a frame's time has passed since the last update: during long output that does not look
// at the keyboard, so it stays visible without a terminal update per line.
void update_display_if_due();

}  // namespace plat
