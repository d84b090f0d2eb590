// Environment variables changed inside a test process: the change, then the platform's
// settings read again, as a program that started with them would see them.
#pragma once

#include <cstdlib>
#include <map>
#include <optional>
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

// Variables set (or with nullopt removed) for one test; the old values are put back at its end.
class ScopedVariables {
 public:
  ScopedVariables() = default;
  ScopedVariables(const ScopedVariables&) = delete;
  ScopedVariables& operator=(const ScopedVariables&) = delete;
  ~ScopedVariables() {
    for (const auto& [name, value] : saved_) put(name, value);
  }

  void set(const std::string& name, const std::optional<std::string>& value) {
    if (!saved_.count(name)) {
      const char* old = std::getenv(name.c_str());
      saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
    }
    put(name, value);
  }

 private:
  static void put(const std::string& name, const std::optional<std::string>& value) {
    if (value) {
      set_variable(name, *value);
    } else {
      unset_variable(name);
    }
  }

  std::map<std::string, std::optional<std::string>> saved_;
};

}  // namespace testing_support
