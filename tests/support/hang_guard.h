// A hang ends the test binary instead of holding the run: SIGALRM, whose default action ends
// the process, arrives when the guarded part takes longer than its seconds.
#pragma once

#include <unistd.h>

namespace testing_support {

class HangGuard {
 public:
  explicit HangGuard(unsigned seconds) { alarm(seconds); }
  ~HangGuard() { alarm(0); }
  HangGuard(const HangGuard&) = delete;
  HangGuard& operator=(const HangGuard&) = delete;
};

}  // namespace testing_support
