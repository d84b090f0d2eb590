// The whole-file write: the marked, locked temporary, the sweep, and the rename that replaces
// or does not.
#include "platform/whole_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "platform/at_end.h"
#include "platform/dos_names.h"
#include "platform/fd.h"
#include "platform/run_error.h"

namespace plat {
namespace {

// A temporary's name: "." + the name it is for (cut so that the whole fits a directory entry)
// + the mark + six characters of mkostemp. Only names with the mark are ever swept.
constexpr std::string_view kMark = ".brackenfolio~";
constexpr std::string_view kRandomPart = "XXXXXX";
constexpr std::size_t kMostNameBytes = NAME_MAX;

bool is_marked_temporary(std::string_view name) {
  if (name.size() <= 1 + kMark.size() + kRandomPart.size() || name.front() != '.') return false;
  const std::string_view random = name.substr(name.size() - kRandomPart.size());
  for (const char c : random) {
    if (!std::isalnum(static_cast<unsigned char>(c))) return false;
  }
  return name.substr(0, name.size() - kRandomPart.size()).ends_with(kMark);
}

std::string temporary_pattern(const std::string& directory, const std::string& name) {
  const std::size_t room = kMostNameBytes - 1 - kMark.size() - kRandomPart.size();
  return directory + "/." + name.substr(0, room) + std::string(kMark) + std::string(kRandomPart);
}

bool same_file(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The open file is still the one the path names.
bool still_named(int fd, const std::string& path) {
  struct stat by_fd, by_name;
  return fstat(fd, &by_fd) == 0 && lstat(path.c_str(), &by_name) == 0 && same_file(by_fd, by_name);
}

// The temporaries being written, for the end action that removes them when a signal ends the
// program. Changed only while the ending signals wait.
constexpr int kLiveTemporaries = 16;
char g_live_temporaries[kLiveTemporaries][PATH_MAX];

void remove_live_temporaries() {
  for (char* path : g_live_temporaries) {
    if (path[0] != '\0') unlink(path);
    path[0] = '\0';
  }
}

// Notes a temporary for the end action; its slot, or -1 when it cannot be noted (then a later
// write in its directory sweeps it, should the program be ended meanwhile).
int note_live_temporary(const std::string& path) {
  if (path.size() >= PATH_MAX) return -1;
  at_end(remove_live_temporaries);
  for (int i = 0; i < kLiveTemporaries; ++i) {
    if (g_live_temporaries[i][0] != '\0') continue;
    std::memcpy(g_live_temporaries[i], path.c_str(), path.size() + 1);
    return i;
  }
  return -1;
}

void forget_live_temporary(int slot) {
  if (slot < 0) return;
  const EndingSignalsHeld held;
  g_live_temporaries[slot][0] = '\0';
}

// A fresh temporary of the pattern, made exclusively (mkostemp never opens a name that is
// there, nor follows a link), locked and noted for the end action; raises the error of the
// target's directory when none can be made.
UniqueFd make_temporary(std::string& temp, int& slot, const std::string& target,
                        std::source_location where) {
  const std::string pattern = temp;
  for (;;) {
    temp = pattern;
    const EndingSignalsHeld held;  // a signal finds the file noted, or not yet made
    UniqueFd fd(mkostemp(temp.data(), O_CLOEXEC));
    if (!fd) {
      const int e = errno;
      temp.clear();
      raise_open_error(e, target, where);
    }
    // Waits only while a sweep looks at the file. A file system without locks leaves it
    // unlocked, and sweeps there remove nothing.
    flock(fd.get(), LOCK_EX);
    // A sweep that took the file before it was locked: made again.
    if (still_named(fd.get(), temp)) {
      slot = note_live_temporary(temp);
      return fd;
    }
  }
}

mode_t new_file_mode() {
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

// Moves from to the name to unless a file of that name is there: 0, or the errno (EEXIST when
// it is there). A file system without the rename that does not replace (some network and FUSE
// ones) gets a second name for the file, which link never puts over one that is there, and
// the first name is removed.
int rename_keeping(const std::string& from, const std::string& to) {
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) return errno;
  if (link(from.c_str(), to.c_str()) != 0) return errno;
  unlink(from.c_str());
  return 0;
}

void sync_directory(const std::string& directory) {
  // A directory that cannot be synced is no failure.
  const UniqueFd dir(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir) fsync(dir.get());
}

}  // namespace

bool is_foreign_link(const std::string& host_path) {
  struct stat st;
  return lstat(host_path.c_str(), &st) == 0 && S_ISLNK(st.st_mode) && st.st_uid != geteuid();
}

void sweep_temporaries(const std::string& host_directory) {
  DIR* d = opendir(host_directory.c_str());
  if (d == nullptr) return;
  const int dir_fd = dirfd(d);
  bool removed = false;
  while (const dirent* entry = readdir(d)) {
    if (!is_marked_temporary(entry->d_name)) continue;
    const UniqueFd fd(
        ::openat(dir_fd, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat st, by_name;
    if (!fd || fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != geteuid()) {
      continue;
    }
    // A temporary being written keeps its lock; one renamed into place meanwhile is no longer
    // the file of that name.
    if (flock(fd.get(), LOCK_EX | LOCK_NB) == 0 &&
        fstatat(dir_fd, entry->d_name, &by_name, AT_SYMLINK_NOFOLLOW) == 0 &&
        same_file(st, by_name) && unlinkat(dir_fd, entry->d_name, 0) == 0) {
      removed = true;
    }
  }
  closedir(d);
  if (removed) forget_listing(host_directory);
}

// ---- SafeReplace

SafeReplace SafeReplace::begin(std::string_view dos_name, std::source_location where) {
  return begin_host(host_path_to_create(dos_name, where), where);
}

SafeReplace SafeReplace::begin_host(const std::string& host_path, std::source_location where) {
  SafeReplace r;
  r.target_ = host_path;
  struct stat st;
  if (lstat(host_path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
    if (st.st_uid != geteuid()) throw DosError(err::kPermissionDenied, where);
    // The user's own link is followed, so that the file it names is the one replaced.
    char resolved[PATH_MAX];
    if (realpath(host_path.c_str(), resolved)) r.target_ = resolved;
  }
  r.mode_ = new_file_mode();
  if (stat(r.target_.c_str(), &st) == 0) {
    if (!S_ISREG(st.st_mode)) throw DosError(err::kPathFileAccess, where);
    // The rename would replace a file its owner may not write: asked first.
    if (faccessat(AT_FDCWD, r.target_.c_str(), W_OK, AT_EACCESS) != 0) raise_errno(errno, where);
    r.mode_ = st.st_mode & 07777;
  }
  const std::string directory = host_directory_of(r.target_);
  sweep_temporaries(directory);
  r.temp_ = temporary_pattern(directory, r.target_.substr(r.target_.rfind('/') + 1));
  r.out_ = TextOutput::over(make_temporary(r.temp_, r.slot_, r.target_, where));
  return r;
}

void SafeReplace::write(std::string_view bytes, std::source_location where) {
  if (!out_.is_open()) throw DosError(err::kDeviceIO, where);
  try {
    out_.write(bytes, where);
  } catch (const DosError&) {
    drop();
    throw;
  }
}

void SafeReplace::write_line_out(std::string_view bytes, std::source_location where) {
  if (!out_.is_open()) throw DosError(err::kDeviceIO, where);
  try {
    out_.write_line(bytes, where);
  } catch (const DosError&) {
    drop();
    throw;
  }
}

void SafeReplace::flush(std::source_location where) {
  if (!out_.is_open()) throw DosError(err::kDeviceIO, where);
  try {
    out_.flush(where);
  } catch (const DosError&) {
    drop();
    throw;
  }
}

void SafeReplace::commit(Existing existing, Durability durability, std::source_location where) {
  if (committed_) return;
  flush(where);  // raises too when the write was given up
  const int fd = out_.descriptor();
  int number = 0;   // an error of the platform's own
  int failure = 0;  // or a failed call's errno
  const bool synced = durability == Durability::kSynced;
  if (fchmod(fd, mode_) != 0 || (synced && fsync(fd) != 0)) {
    failure = errno;
  } else if (!still_named(fd, temp_)) {
    number = err::kPathFileAccess;  // the temporary's name was taken from it
  } else if (existing == Existing::kReplace) {
    // Renamed while the lock is held: no sweep takes the file between its last write and then.
    failure = rename(temp_.c_str(), target_.c_str()) == 0 ? 0 : errno;
  } else {
    failure = rename_keeping(temp_, target_);
  }
  if (number != 0 || failure != 0) {
    drop();
    if (number != 0) throw DosError(number, where);
    raise_errno(failure, where);
  }
  temp_.clear();  // the name is the file's now
  drop();
  committed_ = true;
  forget_listing(host_directory_of(target_));
  if (synced) sync_directory(host_directory_of(target_));  // the new name is made durable too
}

void SafeReplace::drop() {
  if (!temp_.empty()) unlink(temp_.c_str());
  temp_.clear();
  forget_live_temporary(std::exchange(slot_, -1));
  out_.abandon();
}

SafeReplace::~SafeReplace() { drop(); }

SafeReplace::SafeReplace(SafeReplace&& other) noexcept
    : target_(std::move(other.target_)),
      temp_(std::exchange(other.temp_, std::string())),
      mode_(other.mode_),
      slot_(std::exchange(other.slot_, -1)),
      committed_(other.committed_),
      out_(std::move(other.out_)) {}

// ---- OutputFile

namespace {

// An output never takes the place of one of the program's own inputs.
void refuse_input(const std::string& path, std::source_location where) {
  struct stat st;
  if (stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && read_by_this_program(st)) {
    throw DosError(err::kFileAlreadyOpen, where);
  }
}

}  // namespace

OutputFile OutputFile::create(std::string_view dos_name, std::source_location where) {
  return create_host(host_path_to_create(dos_name, where), where);
}

OutputFile OutputFile::create_host(const std::string& path, std::source_location where) {
  if (is_foreign_link(path)) throw DosError(err::kPermissionDenied, where);
  OutputFile out;
  struct stat st;
  const bool named = lstat(path.c_str(), &st) == 0;
  const bool leads_somewhere = stat(path.c_str(), &st) == 0;
  if (named && !leads_somewhere) throw DosError(err::kPathFileAccess, where);  // a dangling link
  refuse_input(path, where);
  if (!leads_somewhere || S_ISREG(st.st_mode)) {
    out.replacement_.emplace(SafeReplace::begin_host(path, where));
  } else {
    out.direct_ = TextOutput::create_host(path, where);
  }
  return out;
}

void OutputFile::write(std::string_view bytes, std::source_location where) {
  if (replacement_) {
    replacement_->write(bytes, where);
  } else {
    direct_.write(bytes, where);
  }
}

void OutputFile::flush(std::source_location where) {
  if (replacement_) {
    replacement_->flush(where);
  } else {
    direct_.flush(where);
  }
}

void OutputFile::commit(Existing existing, std::source_location where) {
  if (replacement_) {
    try {
      refuse_input(replacement_->target(), where);  // an input opened since the write began
    } catch (const DosError&) {
      replacement_->drop();
      throw;
    }
    replacement_->commit(existing, Durability::kWholeOnly, where);
  } else {
    direct_.close(where);
  }
}

}  // namespace plat
