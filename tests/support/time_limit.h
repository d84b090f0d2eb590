// Time limits of the performance tests. They hold for an optimised build; sanitizer and
// unoptimised builds run several times slower, so their limits grow with them.
#pragma once

#include <chrono>

namespace testing_support {

constexpr std::chrono::milliseconds time_limit(std::chrono::milliseconds optimised) {
#if defined(BRACK_SANITIZED) || !defined(NDEBUG)
  return optimised * 20;
#else
  return optimised;
#endif
}

}  // namespace testing_support
