// The spool: memory, then an unnamed file.
#include "platform/spool.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/environment.h"
#include "platform/run_error.h"

namespace plat {
namespace {

// A file of no name in the directory: gone with its descriptor, however the program ends.
UniqueFd unnamed_file(const std::string& directory, std::source_location where) {
  UniqueFd fd(::open(directory.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600));
  if (!fd && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)) {
    // A file system without unnamed files: a named one, its name removed at once.
    std::string name = directory + "/.brackenfolio-spool-XXXXXX";
    fd = UniqueFd(mkostemp(name.data(), O_CLOEXEC));
    if (fd) unlink(name.c_str());
  }
  if (!fd) raise_errno(errno, where);
  return fd;
}

void write_checked(int fd, std::string_view bytes, std::source_location where) {
  if (const int failure = write_all(fd, bytes)) raise_errno(failure, where);
}

}  // namespace

void Spool::write(std::string_view bytes, std::source_location where) {
  memory_.append(bytes);
  if (memory_.size() >= kInMemory) spill(where);
}

void Spool::spill(std::source_location where) {
  if (!file_) file_ = unnamed_file(environment().temporary_directory, where);
  write_checked(file_.get(), memory_, where);
  memory_.clear();
}

void Spool::send_to(int fd, std::source_location where) {
  if (file_) {
    spill(where);
    if (::lseek(file_.get(), 0, SEEK_SET) != 0) raise_errno(errno, where);
    char chunk[65536];
    for (;;) {
      const ssize_t got = ::read(file_.get(), chunk, sizeof chunk);
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) raise_errno(errno, where);
      if (got == 0) break;
      write_checked(fd, std::string_view(chunk, static_cast<std::size_t>(got)), where);
    }
    file_.reset();
  }
  write_checked(fd, memory_, where);
  memory_.clear();
}

}  // namespace plat
