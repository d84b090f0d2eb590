// The account writer and the readers' lock.
#include "formats/account_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <utility>

#include "formats/account_additions.h"
#include "formats/account_change.h"
#include "formats/account_format.h"
#include "platform/dos_names.h"
#include "platform/fd.h"

namespace formats {
namespace {

constexpr const char* kBackupExtension = ".BACKUP";

std::string parent_of(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  // A file directly under the root needs its own case: "/CHECKING.DTA" would otherwise give an
  // empty path.
  return slash == 0 ? "/" : path.substr(0, slash);
}
std::string name_of(const std::string& path) { return path.substr(path.rfind('/') + 1); }

// The DOS directory of a base name, ending so that a name can follow ("D:\ACCTS\", "D:", "").
std::string dos_directory(std::string_view base) {
  const std::size_t end = base.find_last_of("\\:");
  return end == std::string_view::npos ? std::string() : std::string(base.substr(0, end + 1));
}

bool is_directory(const std::string& host, struct stat& st) {
  return stat(host.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The directories this program writes now: a reader inside the writer needs no lock of its own
// (a second one would wait for the first).
std::vector<std::pair<dev_t, ino_t>>& written_here() {
  // Keyed by device and inode, so the same directory reached by another path is still recognized.
  static std::vector<std::pair<dev_t, ino_t>> directories;
  return directories;
}

// The extensions of the files of AccountFiles, in its order.
const std::array<const char*, 5>& file_extensions() {
  // The order is shared with names_ and with the fields arrays in read_account_files and write,
  // which pair up by position; a change here must be made in those too.
  static const std::array<const char*, 5> extensions = {
      kAccountExtensions[0], kAccountExtensions[1], kAccountExtensions[2], kAccountExtensions[3],
      kImportRecordExtension};
  return extensions;
}

std::optional<std::string> read_if_there(const std::string& path) {
  const plat::UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (!fd) {
    // Only a missing file counts as absent; a file that is there but cannot be opened raises, so
    // it is not mistaken for one the account lacks.
    if (errno == ENOENT) return std::nullopt;
    plat::raise_errno(errno, std::source_location::current());
  }
  struct stat st;
  // Checked on the open descriptor, so the file tested is the one read.
  if (fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) {
    throw plat::DosError(plat::err::kPathFileAccess);
  }
  std::string bytes;
  if (const int failure = plat::read_all(fd.get(), bytes); failure != 0) {
    plat::raise_errno(failure, std::source_location::current());
  }
  return bytes;
}

}  // namespace

AccountWriter::AccountWriter(std::string_view dos_base) : base_(dos_base) {
  for (std::size_t i = 0; i < names_.size(); ++i) {
    const std::string host = plat::host_path_to_create(base_ + file_extensions()[i]);
    // The files of a base lie in one directory, so each turn sets the same value.
    directory_ = parent_of(host);
    names_[i] = name_of(host);
  }
  log_name_ = name_of(plat::host_path_to_create(dos_directory(base_) + kActivityLogName));
  backup_name_ = name_of(plat::host_path_to_create(base_ + kBackupExtension));
  struct stat st;
  if (!is_directory(directory_, st)) throw plat::DosError(plat::err::kPathNotFound);
  // The lock comes before recovery, which needs it exclusively: without it, the staged files of a
  // writer still at work could be dropped. A busy directory raises at once, with no waiting as in
  // AccountReading.
  lock_ = DirectoryLock::try_take(directory_, DirectoryLock::Mode::kExclusive);
  if (!lock_.held()) throw AccountInUse(base_);
  written_here().emplace_back(st.st_dev, st.st_ino);
  recover_directory(directory_);
}

AccountWriter::~AccountWriter() {
  struct stat st;
  auto& held = written_here();
  // This body runs before the member lock_ is destroyed, so the directory leaves the list while it
  // is still locked.
  if (is_directory(directory_, st)) {
    const auto found = std::find(held.begin(), held.end(), std::make_pair(st.st_dev, st.st_ino));
    if (found != held.end()) held.erase(found);
  }
}

AccountFiles read_account_files(std::string_view dos_base) {
  AccountFiles f;
  std::optional<std::string>* fields[] = {&f.def, &f.dta, &f.sor, &f.bgt, &f.imp};
  for (std::size_t i = 0; i < file_extensions().size(); ++i) {
    const std::optional<std::string> host =
        plat::try_host_path(std::string(dos_base) + file_extensions()[i]);
    // A name that leads to no host path leaves its field empty, just as a missing file does.
    if (host) *fields[i] = read_if_there(*host);
  }
  return f;
}

AccountFiles AccountWriter::files() const { return read_account_files(base_); }

std::string AccountWriter::activity_log() const {
  return read_if_there(directory_ + "/" + log_name_).value_or("");
}

void AccountWriter::write(const AccountFiles& files, const std::vector<ActivityEntry>& log,
                          bool create) {
  if (create) {
    for (const char* extension : kAccountExtensions) {
      // entry_exists also counts a link that leads nowhere, so a new account does not take over
      // such a name. The check comes before anything is written.
      if (plat::entry_exists(base_ + extension)) throw AccountExists(base_ + extension);
    }
  }
  DirectoryChange change{directory_, {}, backup_name_};
  const std::optional<std::string>* fields[] = {&files.def, &files.dta, &files.sor, &files.bgt,
                                                &files.imp};
  for (std::size_t i = 0; i < names_.size(); ++i) {
    // A field without a value leaves its file out of the change, and the file on disk stays as it
    // is; an empty string is a value and writes an empty file.
    if (*fields[i]) change.files.push_back({names_[i], **fields[i]});
  }
  if (!log.empty()) {
    std::string entries;
    for (const ActivityEntry& e : log) entries += activity_entry_bytes(e);
    // The log goes in whole, old lines and new, so that it commits together with the account
    // files. It is read under the writer's lock, so no other writer that takes the lock can add
    // lines in between.
    change.files.push_back({log_name_, with_lines_added(activity_log(), entries)});
  }
  if (!change.files.empty()) make_change(change);
}

AccountReading::AccountReading(std::string_view dos_base) {
  const std::optional<std::string> def = plat::try_host_path(std::string(dos_base) + ".DEF");
  if (!def) return;
  const std::string directory = parent_of(*def);
  struct stat st;
  if (!is_directory(directory, st)) return;
  auto& held = written_here();
  // flock treats a second open of the directory as a rival even within one process, so without
  // this return the reader would try until the deadline and raise AccountInUse.
  if (std::find(held.begin(), held.end(), std::make_pair(st.st_dev, st.st_ino)) != held.end()) {
    return;
  }
  // A directory that cannot be opened to be locked is read as it stands.
  const auto lock = [&](DirectoryLock::Mode mode) -> std::optional<DirectoryLock> {
    try {
      return DirectoryLock::try_take(directory, mode);
    } catch (const plat::DosError&) {
      return std::nullopt;
    }
  };
  // The deadline is tested only after a failed try, so at least one try is made however short the
  // wait.
  const auto until =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(kReadWaitMilliseconds);
  bool mended = false;  // once: what cannot be removed is left to the next writer
  for (;;) {
    const bool recorded = change_recorded(directory);
    // A live writer leaves the same traces as a killed one; the exclusive try tells them apart,
    // since it fails while the writer holds its lock. It fails beside another reader too, and then
    // an unrecorded change does not stop this one: the old files still stand, and the shared try
    // below can succeed.
    if (recorded || (!mended && change_left(directory))) {
      // A writer was killed: its change is finished, or what it wrote removed, once no one
      // works in the directory.
      std::optional<DirectoryLock> exclusive = lock(DirectoryLock::Mode::kExclusive);
      if (!exclusive) return;
      if (exclusive->held()) {
        recover_directory(directory);
        mended = true;
        // Leaving the block releases the exclusive lock, so the shared try of the next turn does
        // not meet it.
        continue;
      }
    }
    if (!recorded) {
      std::optional<DirectoryLock> shared = lock(DirectoryLock::Mode::kShared);
      if (!shared) return;
      // Looked at again under the lock, because a writer may have recorded a change and been
      // killed since the first look. The shared lock is then dropped at the end of the block, and
      // the next turn tries to finish the change.
      if (shared->held() && !change_recorded(directory)) {
        lock_ = std::move(*shared);
        return;
      }
    }
    // Reached when the directory is busy, or when a recorded change still waits for the exclusive
    // lock; the files are not read in that state, as they may be a mix of old and new.
    if (std::chrono::steady_clock::now() >= until) throw AccountInUse(std::string(dos_base));
    const timespec step{0, 20'000'000};  // a writer's run is short: a look every 20 ms
    nanosleep(&step, nullptr);
  }
}

}  // namespace formats
