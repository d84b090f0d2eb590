// File descriptors: an owning descriptor that closes itself, the one loop that writes a whole
// buffer, and the one that reads a descriptor to its end. The first two are safe to use from a
// signal handler (no allocation, only system calls).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

namespace plat {

// Owns one descriptor (-1: none) and closes it when it goes; moves hand the ownership on.
class UniqueFd {
 public:
  UniqueFd() = default;
  explicit UniqueFd(int fd) : fd_(fd) {}
  UniqueFd(UniqueFd&& other) noexcept : fd_(other.release()) {}
  UniqueFd& operator=(UniqueFd&& other) noexcept {
    reset(other.release());
    return *this;
  }
  UniqueFd(const UniqueFd&) = delete;
  UniqueFd& operator=(const UniqueFd&) = delete;
  ~UniqueFd() { reset(); }

  int get() const { return fd_; }
  explicit operator bool() const { return fd_ >= 0; }
  // Gives the descriptor up without closing it.
  int release() { return std::exchange(fd_, -1); }
  // Closes what is held (errors ignored) and holds fd instead.
  void reset(int fd = -1);
  // Closes what is held; 0, or the errno of a failed close (EINTR counts as closed).
  int close();

 private:
  int fd_ = -1;
};

// Writes all of bytes, again after an interruption. 0 when everything went out, else the errno
// of the failure (EAGAIN from a non-blocking descriptor that is full); `written` receives how
// many bytes went out before it.
int write_all(int fd, std::string_view bytes, std::size_t* written = nullptr);

// Appends what fd gives up to its end to out, again after an interruption. 0 at the end, else
// the errno of the failure (out then holds what was read before it).
int read_all(int fd, std::string& out);

}  // namespace plat
