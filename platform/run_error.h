// Run-time errors: every failure of a platform service is raised as a DosError carrying the
// platform's error number and the program line (source line) of the call that failed. Each
// program has one handler for them.
#pragma once

#include <source_location>
#include <stdexcept>
#include <string>

namespace plat {

namespace err {
constexpr int kOutOfMemory = 7;
constexpr int kInternalError = 51;
constexpr int kFileAlreadyOpen = 55;  // an output named as one of the program's own inputs
constexpr int kFileAlreadyExists = 58;
constexpr int kBadFileName = 64;
constexpr int kFileNotFound = 53;
constexpr int kPathNotFound = 76;
constexpr int kPermissionDenied = 70;
constexpr int kDiskFull = 61;
constexpr int kInputPastEnd = 62;
constexpr int kPathFileAccess = 75;
constexpr int kDeviceIO = 57;
constexpr int kDiskNotReady = 71;
constexpr int kBadRecordNumber = 63;
constexpr int kDeviceUnavailable = 68;
}  // namespace err

class DosError : public std::runtime_error {
 public:
  DosError(int number, std::source_location where = std::source_location::current());
  int number() const { return number_; }
  int line() const { return line_; }
  const char* file() const { return file_; }

 private:
  int number_;
  int line_;
  const char* file_;
};

// An exception other than DosError that reached a program's handler, as the run-time error it
// stands for: memory run out is 7, a failed system or file-system call the error of its errno,
// anything else 51 (internal error); at the handler's line.
DosError run_time_error_of(const std::exception& e,
                           std::source_location where = std::source_location::current());

// What an error number means, in a few words, and the number: "disk full (error 61)".
std::string error_text(int number);

// Raises the error for errno (ENOENT -> 53 or 76, EACCES -> 70, ENOSPC -> 61, ...).
[[noreturn]] void raise_errno(int errno_value, std::source_location where);
int error_number_for_errno(int errno_value, bool is_path_lookup = false);

}  // namespace plat
