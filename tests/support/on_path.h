// Whether a program of that name can be run from a directory of PATH (a peer a test compares
// with, which the machine may lack).
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <sstream>
#include <string>

namespace support {

inline bool on_path(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::istringstream dirs(path ? path : "");
  for (std::string dir; std::getline(dirs, dir, ':');) {
    if (!dir.empty() && access((dir + "/" + program).c_str(), X_OK) == 0) return true;
  }
  return false;
}

}  // namespace support
