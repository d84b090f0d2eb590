// The work directory and its removal. The removal runs in a signal handler too, so it uses only
// async-signal-safe calls, and the path it removes is copied beforehand into plain storage.
#include "platform/work_directory.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/at_end.h"

namespace plat {
namespace {

constexpr int kMaxDepth = 8;    // directories within directories that are removed
constexpr int kMaxPasses = 16;  // readings of one directory while its entries go
char g_path[4096];              // the work directory alive, if any
volatile sig_atomic_t g_alive = 0;

bool is_dot_or_dot_dot(const char* name) {
  return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

// Removes what the open directory holds, subdirectories down to depth levels. Entries are
// removed while the directory is read, so it is read again until a reading removes nothing.
void empty_directory(int dir_fd, int depth) {
  alignas(dirent64) char entries[2048];
  bool removed = true;
  for (int pass = 0; removed && pass < kMaxPasses; ++pass) {
    removed = false;
    ::lseek(dir_fd, 0, SEEK_SET);
    for (;;) {
      const ssize_t got = ::getdents64(dir_fd, entries, sizeof entries);
      if (got <= 0) break;
      for (ssize_t at = 0; at < got;) {
        const auto* entry = reinterpret_cast<const dirent64*>(entries + at);
        at += entry->d_reclen;
        const char* name = entry->d_name;
        if (is_dot_or_dot_dot(name)) continue;
        if (::unlinkat(dir_fd, name, 0) == 0) {
          removed = true;
          continue;
        }
        if ((errno != EISDIR && errno != EPERM) || depth == 0) continue;
        const int sub = ::openat(dir_fd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (sub < 0) continue;
        empty_directory(sub, depth - 1);
        ::close(sub);
        if (::unlinkat(dir_fd, name, AT_REMOVEDIR) == 0) removed = true;
      }
    }
  }
}

void remove_tree(const char* path) {
  const int fd = ::open(path, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return;
  empty_directory(fd, kMaxDepth);
  ::close(fd);
  ::rmdir(path);
}

// The end action: for a program ended by a signal while its work directory lives.
void remove_work_directory() {
  if (!g_alive) return;
  const int saved = errno;
  remove_tree(g_path);
  g_alive = 0;  // only now: a signal during the removal does it again, whole
  errno = saved;
}

}  // namespace

WorkDirectory::WorkDirectory(const std::string& parent, const std::string& prefix) {
  std::string pattern = parent + "/" + prefix + "XXXXXX";
  if (g_alive) std::abort();  // a second one at a time is a program error
  if (pattern.size() >= sizeof g_path) return;
  const EndingSignalsHeld held;
  at_ending_signal(remove_work_directory);
  if (::mkdtemp(pattern.data()) == nullptr) return;
  std::memcpy(g_path, pattern.c_str(), pattern.size() + 1);
  g_alive = 1;
  path_ = pattern;
}

WorkDirectory::~WorkDirectory() {
  if (!path_.empty()) remove_work_directory();
}

}  // namespace plat
