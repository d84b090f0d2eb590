// The DOS error an action raises, for tests of the errors of files, devices and readers.
#pragma once

#include <functional>

#include "platform/run_error.h"

namespace testing_support {

// The number of the plat::DosError the action throws; 0 when it throws none.
inline int dos_error_of(const std::function<void()>& action) {
  try {
    action();
  } catch (const plat::DosError& e) {
    return e.number();
  }
  return 0;
}

}  // namespace testing_support
