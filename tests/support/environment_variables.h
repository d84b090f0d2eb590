// Environment variables changed inside a test process: the change, then the platform's
// settings read again, as a program that started with them would see them.
#pragma once

#include <cstdlib>
#include <string>

#include "platform/environment.h"

namespace testing_support {

inline void set_variable(const std::string& name, const std::string& value) {
  ::setenv(name.c_str(), value.c_str(), 1);
  plat::reread_environment();
}

inline void unset_variable(const std::string& name) {
  ::unsetenv(name.c_str());
  plat::reread_environment();
}

}  // namespace testing_support
