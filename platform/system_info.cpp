// Memory figures of the running system, and the kind of display.
#include "platform/system_info.h"

#include <sys/resource.h>
#include <sys/sysinfo.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/backend/backend.h"

namespace plat {
namespace {

// A "Name:   1234 kB" figure of a /proc file in bytes; -1 when it is not there.
std::int64_t proc_kilobytes(const char* file, const std::string& name) {
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    if (line.compare(0, name.size() + 1, name + ":") != 0) continue;
    return std::strtoll(line.c_str() + name.size() + 1, nullptr, 10) * 1024;
  }
  return -1;
}

}  // namespace

// The machine's available memory: MemAvailable, or the free memory sysinfo reports.
std::int64_t free_memory_bytes() {
  std::int64_t available = proc_kilobytes("/proc/meminfo", "MemAvailable");
  if (available >= 0) return available;
  struct sysinfo info;
  if (sysinfo(&info) != 0) return 0;
  return static_cast<std::int64_t>(info.freeram) * info.mem_unit;
}

// The room the program's data may still grow into: its data limit (RLIMIT_DATA) less the
// data it holds (VmData); without a limit, the machine's available memory.
std::int64_t free_string_space_bytes() {
  rlimit limit;
  std::int64_t used = proc_kilobytes("/proc/self/status", "VmData");
  if (getrlimit(RLIMIT_DATA, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY || used < 0) {
    return free_memory_bytes();
  }
  std::int64_t room = static_cast<std::int64_t>(limit.rlim_cur) - used;
  return room > 0 ? room : 0;
}

bool is_monochrome() { return !backend().has_colors(); }

}  // namespace plat
