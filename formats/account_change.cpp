// The steps of a change, its record, its recovery and the backups it leaves.
#include "formats/account_change.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <optional>

#include "platform/dos_names.h"
#include "platform/fd.h"
#include "platform/files.h"
#include "platform/whole_file.h"

namespace formats {

const char* const kChangeRecord = ".brackenfolio-change";

namespace {

constexpr std::string_view kStagedSuffix = ".brackenfolio-new";
constexpr std::string_view kRecordHead = "Brackenfolio change";

std::string staged_path(const std::string& directory, std::string_view name) {
  return directory + "/" + staged_name(name);
}

bool entry_there(const std::string& path) {
  struct stat st;
  if (lstat(path.c_str(), &st) == 0) return true;
  if (errno != ENOENT) plat::raise_errno(errno, std::source_location::current());
  return false;
}

void check(bool ok, std::source_location where = std::source_location::current()) {
  if (!ok) plat::raise_errno(errno, where);
}

// What the file or directory holds is on the disk.
void sync_path(const std::string& path) {
  const plat::UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  check(static_cast<bool>(fd) && fsync(fd.get()) == 0);
}

// Every file of a change is written through the platform's one whole-file routine: whole
// beside the name, synced, then given the name, which is none of the files' own (the record,
// a file beside its name, a copy in a pending backup): one that is there already is refused.
void write_whole(const std::string& path, std::string_view bytes) {
  plat::SafeReplace out = plat::SafeReplace::begin_host(path);
  out.write(bytes);
  out.commit(plat::Existing::kKeep);
}

std::string read_whole(const std::string& path) {
  const plat::UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  check(static_cast<bool>(fd));
  std::string bytes;
  if (const int failure = plat::read_all(fd.get(), bytes); failure != 0) {
    plat::raise_errno(failure, std::source_location::current());
  }
  return bytes;
}

void rename_into(const std::string& from, const std::string& to) {
  check(rename(from.c_str(), to.c_str()) == 0);
}

// A name inside the directory written so that the record reads back line by line.
std::string escaped(std::string_view name) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const char c : name) {
    const auto b = static_cast<unsigned char>(c);
    if (b > ' ' && b < 127 && b != '%') {
      out += c;
    } else {
      out += {'%', kHex[b >> 4], kHex[b & 15]};
    }
  }
  return out;
}

std::optional<std::string> unescaped(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out += text[i];
      continue;
    }
    if (i + 2 >= text.size()) return std::nullopt;
    int value = 0;
    for (const char h : text.substr(i + 1, 2)) {
      const int digit = h >= '0' && h <= '9' ? h - '0' : h >= 'A' && h <= 'F' ? h - 'A' + 10 : -1;
      if (digit < 0) return std::nullopt;
      value = value * 16 + digit;
    }
    out += static_cast<char>(value);
    i += 2;
  }
  return out;
}

struct Record {
  std::string backup;
  std::vector<std::string> files;
};

std::string record_text(const DirectoryChange& change) {
  std::string text = std::string(kRecordHead) + "\nbackup " + escaped(change.backup) + "\n";
  for (const FileChange& f : change.files) text += "file " + escaped(f.name) + "\n";
  return text + "end\n";
}

// A name of the directory's own: no path, no "." or "..".
bool plain_name(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
         name.find('\0') == std::string::npos;
}

std::optional<Record> parse_record(const std::string& text) {
  Record r;
  std::size_t at = 0;
  bool ended = false;
  for (int line_number = 0; at < text.size() && !ended; ++line_number) {
    const std::size_t end = text.find('\n', at);
    if (end == std::string::npos) return std::nullopt;
    const std::string_view line(text.data() + at, end - at);
    at = end + 1;
    if (line_number == 0) {
      if (line != kRecordHead) return std::nullopt;
    } else if (line == "end") {
      ended = true;
    } else {
      const bool is_backup = line.starts_with("backup "), is_file = line.starts_with("file ");
      if (!is_backup && !is_file) return std::nullopt;
      std::optional<std::string> name = unescaped(line.substr(is_backup ? 7 : 5));
      if (!name || !plain_name(*name)) return std::nullopt;
      (is_backup ? r.backup : r.files.emplace_back()) = std::move(*name);
    }
  }
  if (!ended || at != text.size() || r.backup.empty()) return std::nullopt;
  return r;
}

// The backups of an account: directories named 1, 2, ... inside its backup directory.
std::vector<long> backup_numbers(const std::string& backups) {
  std::vector<long> numbers;
  DIR* d = opendir(backups.c_str());
  if (d == nullptr) return numbers;
  while (const dirent* e = readdir(d)) {
    const std::string_view name = e->d_name;
    if (name.empty() || name.size() > 9 ||
        !std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; })) {
      continue;
    }
    numbers.push_back(std::stol(std::string(name)));
  }
  closedir(d);
  std::sort(numbers.begin(), numbers.end());
  return numbers;
}

// The pending backup becomes the newest; the oldest beyond kBackupsKept go.
void file_backup(const std::string& directory, const std::string& backup) {
  const std::string pending = staged_path(directory, backup);
  if (!entry_there(pending)) return;
  const std::string backups = directory + "/" + backup;
  check(mkdir(backups.c_str(), 0777) == 0 || errno == EEXIST);
  std::vector<long> numbers = backup_numbers(backups);
  const long next = numbers.empty() ? 1 : numbers.back() + 1;
  rename_into(pending, backups + "/" + std::to_string(next));
  numbers.push_back(next);
  sync_path(backups);
  sync_path(directory);
  for (std::size_t i = 0; i + kBackupsKept < numbers.size(); ++i) {
    std::error_code ignored;
    std::filesystem::remove_all(backups + "/" + std::to_string(numbers[i]), ignored);
  }
  plat::forget_listing(backups);
}

void finish(const std::string& directory, const Record& record) {
  for (const std::string& name : record.files) {
    const std::string staged = staged_path(directory, name);
    if (entry_there(staged)) rename_into(staged, directory + "/" + name);
  }
  plat::forget_listing(directory);
  sync_path(directory);
  file_backup(directory, record.backup);
  check(unlink((directory + "/" + kChangeRecord).c_str()) == 0 || errno == ENOENT);
  sync_path(directory);
}

// A name of the writer's own beside the files: a file written beside its name, or a pending
// backup.
bool staged(std::string_view name) {
  return name.starts_with('.') && name.ends_with(kStagedSuffix);
}

// Removes what an unrecorded change wrote beside the files (only names of the writer's own),
// and the whole-file routine's temporaries that a killed writer left.
void drop(const std::string& directory) noexcept {
  DIR* d = opendir(directory.c_str());
  if (d == nullptr) return;
  std::vector<std::string> ours;
  while (const dirent* e = readdir(d)) {
    if (staged(e->d_name)) ours.emplace_back(e->d_name);
  }
  closedir(d);
  for (const std::string& name : ours) {
    const std::string path = directory + "/" + name;
    struct stat st;
    if (lstat(path.c_str(), &st) != 0) continue;
    if (S_ISDIR(st.st_mode)) {
      // A pending backup: the links or copies it was given, then itself.
      std::error_code ignored;
      for (const auto& entry : std::filesystem::directory_iterator(path, ignored)) {
        if (!entry.is_directory(ignored)) std::filesystem::remove(entry.path(), ignored);
      }
      rmdir(path.c_str());
    } else {
      unlink(path.c_str());
    }
  }
  if (!ours.empty()) plat::forget_listing(directory);
  plat::sweep_temporaries(directory);
}

// The file as it stands, kept in the pending backup: a second name for it where the file system
// allows one, else a copy.
void keep(const std::string& file, const std::string& kept) {
  if (link(file.c_str(), kept.c_str()) == 0) return;
  write_whole(kept, read_whole(file));
}

}  // namespace

std::string staged_name(std::string_view name) {
  return "." + std::string(name) + std::string(kStagedSuffix);
}

bool change_recorded(const std::string& directory) {
  return entry_there(directory + "/" + kChangeRecord);
}

bool change_left(const std::string& directory) {
  if (change_recorded(directory)) return true;
  DIR* d = opendir(directory.c_str());
  if (d == nullptr) return false;
  bool left = false;
  while (const dirent* e = readdir(d)) {
    // What a change wrote beside the files, and the temporaries of its names.
    const std::string_view name = e->d_name;
    if (name.starts_with('.') && (name.find(kStagedSuffix) != std::string_view::npos ||
                                  name.find(kChangeRecord) != std::string_view::npos)) {
      left = true;
      break;
    }
  }
  closedir(d);
  return left;
}

void make_change(const DirectoryChange& change) {
  const std::string& dir = change.directory;
  try {
    bool replaces = false;
    for (const FileChange& f : change.files) {
      const std::string staged = staged_path(dir, f.name);
      if (entry_there(staged)) check(unlink(staged.c_str()) == 0);
      write_whole(staged, f.bytes);
      struct stat st;
      if (stat((dir + "/" + f.name).c_str(), &st) == 0) {
        check(chmod(staged.c_str(), st.st_mode & 07777) == 0);
        replaces = true;
      }
    }
    if (replaces) {
      const std::string pending = staged_path(dir, change.backup);
      check(mkdir(pending.c_str(), 0777) == 0);
      for (const FileChange& f : change.files) {
        const std::string file = dir + "/" + f.name;
        if (entry_there(file)) keep(file, pending + "/" + f.name);
      }
      sync_path(pending);
    }
    write_whole(dir + "/" + kChangeRecord, record_text(change));  // the commit point
  } catch (const plat::DosError&) {
    drop(dir);
    throw;
  }
  finish(dir, Record{change.backup, [&] {
                       std::vector<std::string> names;
                       for (const FileChange& f : change.files) names.push_back(f.name);
                       return names;
                     }()});
}

void recover_directory(const std::string& directory) {
  const std::string record_path = directory + "/" + kChangeRecord;
  if (!entry_there(record_path)) {
    drop(directory);
    return;
  }
  const std::optional<Record> record = parse_record(read_whole(record_path));
  if (!record) throw plat::DosError(plat::err::kInputPastEnd);
  finish(directory, *record);
  drop(directory);
}

}  // namespace formats
