// The system date (BRACK_TODAY=YYYY-MM-DD fixes it for tests and reproducible runs), and
// pauses of the program.
#pragma once

namespace plat {

struct Date {
  int year = 0;   // four digits
  int month = 0;  // 1-12
  int day = 0;    // 1-31
};

Date today();

// A pause (a window explosion and the like): the display is brought up to date and the
// program sleeps; headless, it does not sleep.
void pause_ms(int milliseconds);

}  // namespace plat
