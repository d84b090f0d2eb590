// What is undone however the program ends: at exit (the end of main, exit()) and when a signal
// whose default action ends the process arrives, from outside (SIGTERM, SIGHUP, SIGINT ...) or
// brought on by the program itself (the crash signals). Not when the program starts another in
// its place: exec takes the actions with it.
#pragma once

namespace plat {

// Runs once, at the end, in the order the actions were added. An action runs inside a signal
// handler, so it may only use async-signal-safe calls and data set up beforehand.
using EndAction = void (*)();
void at_end(EndAction action);

}  // namespace plat
