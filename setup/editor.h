// The settings editor: loads BRACK.PRO, lets the user step through the fields of its three
// pages, saves on F10 and leaves on Esc, leaving the screen cleared in the exit colours.
#pragma once

#include "platform/run_error.h"

namespace setup {

// The whole program; gives its exit code. A run-time failure other than a device failure
// of the profile shows the general failure message and ends with exit code 1.
int run_setup();

// The general failure message: the failure's number and the program line where it arose, on
// row 23; the screen is left as it is (in a terminal its text stays on the normal screen).
void show_general_failure(const plat::DosError& e);

}  // namespace setup
