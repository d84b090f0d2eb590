// The lock by which the writers of the accounts in one directory take turns: the directory
// itself, locked (flock) exclusively by a writer for its whole run and shared by a reader while
// it reads an account's files. The accounts of a directory share its activity log, so one
// writer at a time works there, and readers never see a writer's change half made.
#pragma once

#include <string>

#include "platform/fd.h"
#include "platform/run_error.h"

namespace formats {

// Another program writes the accounts of the directory: error 70 (permission denied), as DOS
// gave it for a file another program held.
struct AccountInUse : plat::DosError {
  explicit AccountInUse(std::string account_name)
      : plat::DosError(plat::err::kPermissionDenied), account(std::move(account_name)) {}
  std::string account;  // as the caller names it
};

class DirectoryLock {
 public:
  enum class Mode { kShared, kExclusive };

  DirectoryLock() = default;
  // One try: the lock is not held when another program holds the directory the other way (or
  // at all, for kExclusive). A directory that cannot be opened raises its DosError.
  static DirectoryLock try_take(const std::string& host_directory, Mode mode);
  bool held() const { return static_cast<bool>(fd_); }
  void release() { fd_.reset(); }

 private:
  plat::UniqueFd fd_;
};

}  // namespace formats
