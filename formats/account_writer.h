// The one way the programs write an account's files (.DEF, .DTA, .SOR, .BGT) and the entries
// of the activity log beside them: as one change, whole or not at all (account_change.h), while
// the directory's lock is held (account_lock.h), keeping the files it replaces among the
// account's backups (NAME.BACKUP). Readers of an account hold the same lock shared while they
// read it (AccountReading), after finishing or dropping what a writer killed part way left.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formats/account_lock.h"
#include "formats/activity_log.h"
#include "platform/run_error.h"

namespace formats {

// The record of what imports took into an account, beside its four files (imports/import_record.h).
constexpr const char* kImportRecordExtension = ".IMP";

// An account's files as bytes, each absent when there is no such file (as read) or when a change
// leaves it as it stands (as written): the four of kAccountExtensions and the record of imports.
struct AccountFiles {
  std::optional<std::string> def, dta, sor, bgt, imp;
};

// The files of an account as they stand (each absent when there is none). Raises DosError for a
// file that cannot be read, or that is no file (75).
AccountFiles read_account_files(std::string_view dos_base);

// An account to be created is there already (one of its files, in any case): error 58, file
// already exists.
struct AccountExists : plat::DosError {
  explicit AccountExists(std::string dos_name) : plat::DosError(58), file(std::move(dos_name)) {}
  std::string file;  // the DOS name of the file found
};

// The activity log of the accounts of a directory.
constexpr const char* kActivityLogName = "ACTIVITY.LOG";

class AccountWriter {
 public:
  // Takes the lock of the account's directory for the writer's whole life, at once or refused
  // (AccountInUse), then finishes or drops what a writer killed part way left there. Raises
  // DosError for a name that is none or a directory that is missing (76).
  explicit AccountWriter(std::string_view dos_base);
  ~AccountWriter();
  AccountWriter(const AccountWriter&) = delete;
  AccountWriter& operator=(const AccountWriter&) = delete;

  const std::string& base() const { return base_; }
  // The account's files as they stand, and the bytes of the directory's activity log (empty
  // when there is none).
  AccountFiles files() const;
  std::string activity_log() const;
  // The files given replace the account's and the entries are added to the activity log, all
  // in one change. With create none of the account's four files (kAccountExtensions) may be
  // there (AccountExists).
  // A failure raises its DosError; the account's files are then the old ones, or the new ones
  // once the next writer or reader has finished a change recorded before the failure.
  void write(const AccountFiles& files, const std::vector<ActivityEntry>& log = {},
             bool create = false);

 private:
  std::string base_;
  std::string directory_;               // host path
  std::array<std::string, 5> names_;    // host names of .DEF .DTA .SOR .BGT .IMP in the directory
  std::string log_name_, backup_name_;  // host names
  DirectoryLock lock_;
};

// While it lives the account's directory is locked shared, so that no writer changes the files
// under a reader; a change a killed writer left is finished, or what it wrote dropped, first. It
// waits while a writer works, up to kReadWaitMilliseconds, then refuses (AccountInUse). Where there
// is no directory to lock, or this program writes the directory itself, it does nothing.
class AccountReading {
 public:
  static constexpr int kReadWaitMilliseconds = 3000;
  explicit AccountReading(std::string_view dos_base);

 private:
  DirectoryLock lock_;
};

}  // namespace formats
