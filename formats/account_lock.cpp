// The directory lock.
#include "formats/account_lock.h"

#include <fcntl.h>
#include <sys/file.h>

#include <cerrno>

namespace formats {

DirectoryLock DirectoryLock::try_take(const std::string& host_directory, Mode mode) {
  DirectoryLock lock;
  plat::UniqueFd fd(::open(host_directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!fd) plat::raise_errno(errno, std::source_location::current());
  const int operation = (mode == Mode::kExclusive ? LOCK_EX : LOCK_SH) | LOCK_NB;
  // A signal only repeats the try. When the directory is locked the other way, the empty lock is
  // returned and fd closes on the way out; on success the open descriptor itself is what holds the
  // lock.
  while (flock(fd.get(), operation) != 0) {
    if (errno == EWOULDBLOCK) return lock;
    if (errno != EINTR) plat::raise_errno(errno, std::source_location::current());
  }
  lock.fd_ = std::move(fd);
  return lock;
}

}  // namespace formats
