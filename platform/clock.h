// The system date; BRACK_TODAY=YYYY-MM-DD fixes it for tests and reproducible runs.
#pragma once

namespace plat {

struct Date {
  int year = 0;   // four digits
  int month = 0;  // 1-12
  int day = 0;    // 1-31
};

Date today();

}  // namespace plat
