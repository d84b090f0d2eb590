// A change of several files of one directory, made whole or not at all, the way a database
// journal commits: every new file is written whole beside its name (".NAME.brackenfolio-new"),
// the files it replaces are linked (or copied) into a pending backup beside them, then the
// change record ".brackenfolio-change" is written: that is the commit point. Then the new files
// take their names, the pending backup becomes the newest of the account's backups (NAME.BACKUP/1,
// 2, ...; the last kBackupsKept are kept) and the record goes. Whoever takes the directory's
// lock next finishes a recorded change or drops an unrecorded one, so that a kill at any step
// leaves the old files or the new ones, never a mix. Every file written is synced, and so is
// the directory after each step that renames.
//
// The change record is text, one item a line, names written with %XX for a byte outside "!" to
// "~" and for "%":
//   Brackenfolio change
//   backup CHECKING.BACKUP
//   file CHECKING.DTA
//   file ACTIVITY.LOG
//   end
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/run_error.h"

namespace formats {

constexpr int kBackupsKept = 5;

struct FileChange {
  std::string name;  // the file's host name inside the directory
  std::string bytes;
};

struct DirectoryChange {
  std::string directory;  // host path
  std::vector<FileChange> files;
  std::string backup;  // host name, inside the directory, of the backup directory
};

// The steps below need the directory's lock held exclusively (account_lock.h).

// Makes the change. A failure before the commit point raises its DosError and leaves the old
// files (what it wrote beside them is dropped); one after it raises too, and the next recovery
// finishes the change.
void make_change(const DirectoryChange& change);
// A change recorded and not finished (its writer was killed after the commit point).
bool change_recorded(const std::string& directory);
// A change recorded, or what a writer wrote beside the files without recording it (its writer
// was killed before the commit point, or is still writing).
bool change_left(const std::string& directory);
// Finishes a recorded change, or drops what an unrecorded one wrote. A record that cannot be
// read raises 62 (a damaged account), and nothing is touched.
void recover_directory(const std::string& directory);

// The name of the change record, and the names written beside the files, for tests and
// readers.
extern const char* const kChangeRecord;
std::string staged_name(std::string_view name);

}  // namespace formats
