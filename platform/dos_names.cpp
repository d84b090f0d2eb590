// DOS drives, current directories and file names on the host's file system.
#include "platform/dos_names.h"

#include <dirent.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/basic_text.h"
#include "platform/cp437.h"
#include "platform/environment.h"
#include "platform/run_error.h"

namespace plat {
namespace {

constexpr int kDriveCount = 26;

struct Drive {
  std::string root;                // host directory; no trailing "/" except for "/" itself
  std::vector<std::string> parts;  // current directory below the root, as the host spells it
};

struct DriveTable {
  std::array<std::optional<Drive>, kDriveCount> drives;
  int current = 0;
  std::string drives_setting;  // BRACK_DRIVES as it was read
};

int drive_index(char letter) {
  char up = upper_ascii(letter);
  return (up >= 'A' && up <= 'Z') ? up - 'A' : -1;
}

// "A=/media/floppy;C=/srv" as (drive index, value) pairs; malformed entries are left out.
std::vector<std::pair<int, std::string>> drive_assignments(std::string_view text) {
  std::vector<std::pair<int, std::string>> out;
  while (!text.empty()) {
    std::size_t end = text.find(';');
    std::string_view entry = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (entry.size() < 3 || entry[1] != '=') continue;
    int index = drive_index(entry[0]);
    if (index >= 0) out.emplace_back(index, std::string(entry.substr(2)));
  }
  return out;
}

std::string trimmed_root(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

std::vector<std::string> host_components(const std::string& path) {
  std::vector<std::string> out;
  std::size_t i = 0;
  while (i < path.size()) {
    std::size_t end = path.find('/', i);
    if (end == std::string::npos) end = path.size();
    if (end > i) out.push_back(path.substr(i, end - i));
    i = end + 1;
  }
  return out;
}

std::string canonical(const std::string& path) {
  char buffer[PATH_MAX];
  return realpath(path.c_str(), buffer) ? std::string(buffer) : path;
}

std::string home_directory() {
  std::string home = environment().home;
  if (!home.empty()) return home;
  const passwd* pw = getpwuid(getuid());
  return pw && pw->pw_dir ? pw->pw_dir : "";
}

std::string join(const std::string& root, const std::vector<std::string>& parts) {
  std::string out = root;
  for (const std::string& part : parts) {
    if (out.empty() || out.back() != '/') out += '/';
    out += part;
  }
  return out;
}

bool is_host_directory(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The drive table as the environment and the process's directory give it: the drive whose
// root holds the working directory most closely becomes current (the lower letter on a tie)
// and takes that directory as its current directory; every other drive starts in its root.
DriveTable load_table() {
  DriveTable t;
  t.drives_setting = environment().drives;
  std::string home = home_directory();
  if (!home.empty()) t.drives['C' - 'A'] = Drive{trimmed_root(home), {}};
  t.drives['Z' - 'A'] = Drive{"/", {}};
  for (auto& [index, path] : drive_assignments(t.drives_setting)) {
    if (!path.empty()) t.drives[index] = Drive{trimmed_root(path), {}};
  }

  char buffer[PATH_MAX];
  std::vector<std::string> cwd = host_components(getcwd(buffer, sizeof buffer) ? buffer : "/");
  int best = -1;
  std::size_t best_depth = 0;
  for (int i = 0; i < kDriveCount; ++i) {
    if (!t.drives[i]) continue;
    std::vector<std::string> root = host_components(canonical(t.drives[i]->root));
    bool holds = root.size() <= cwd.size() && std::equal(root.begin(), root.end(), cwd.begin());
    if (holds && (best < 0 || root.size() > best_depth)) {
      best = i;
      best_depth = root.size();
    }
  }
  if (best >= 0) {
    t.current = best;
    t.drives[best]->parts.assign(cwd.begin() + static_cast<std::ptrdiff_t>(best_depth), cwd.end());
  } else {
    t.current = t.drives['C' - 'A'] ? 'C' - 'A' : 'Z' - 'A';
  }
  return t;
}

std::optional<DriveTable>& table_slot() {
  static std::optional<DriveTable> slot;
  return slot;
}

DriveTable& table() {
  std::optional<DriveTable>& slot = table_slot();
  if (!slot || slot->drives_setting != environment().drives) slot = load_table();
  return *slot;
}

// A-Z made a-z, every other byte kept.
std::string lower_ascii(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

bool same_ignoring_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (upper_ascii(a[i]) != upper_ascii(b[i])) return false;
  }
  return true;
}

// The names of one host directory as read once, with what identified the directory then: the
// listing is read again only when the directory is another one or was modified since, or when
// this program created, renamed or removed a name in it (forget_listing).
struct Listing {
  dev_t device = 0;
  ino_t inode = 0;
  timespec modified{};
  std::string names;  // every name followed by a NUL
};

struct ListingCache {
  std::unordered_map<std::string, Listing> by_directory;
  int reads = 0;
};

ListingCache& listings() {
  static ListingCache cache;
  return cache;
}

bool still_current(const Listing& l, const struct stat& st) {
  return l.device == st.st_dev && l.inode == st.st_ino && l.modified.tv_sec == st.st_mtim.tv_sec &&
         l.modified.tv_nsec == st.st_mtim.tv_nsec;
}

// The listing of a host directory, read when none is kept or the kept one is out of date;
// nothing when it is no directory that can be read.
const Listing* listing_of(const std::string& directory) {
  struct stat st;
  if (stat(directory.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return nullptr;
  ListingCache& cache = listings();
  auto kept = cache.by_directory.find(directory);
  if (kept != cache.by_directory.end() && still_current(kept->second, st)) return &kept->second;
  DIR* dir = opendir(directory.c_str());
  if (!dir) return nullptr;
  ++cache.reads;
  Listing fresh{st.st_dev, st.st_ino, st.st_mtim, {}};
  while (const dirent* entry = readdir(dir)) {
    fresh.names += entry->d_name;
    fresh.names += '\0';
  }
  closedir(dir);
  return &(cache.by_directory[directory] = std::move(fresh));
}

bool host_name_exists(const std::string& directory, const std::string& name) {
  struct stat st;
  return lstat(join(directory, {name}).c_str(), &st) == 0;
}

bool has_upper_half(std::string_view name) {
  for (const char c : name) {
    if (static_cast<unsigned char>(c) >= 0x80) return true;
  }
  return false;
}

// The host spelling of one component inside a host directory: its UTF-8 spelling when that
// exists, else the bytes as given, else the all-lower-case spelling, else the first name (in
// byte order) of the directory's listing whose code page 437 spelling matches ignoring the
// case of a-z. The spellings are tried first so that the listing of a large directory is
// rarely needed.
std::optional<std::string> find_component(const std::string& directory, const std::string& name) {
  const std::string spelled = host_spelling(name);
  if (host_name_exists(directory, spelled)) return spelled;
  if (spelled != name && host_name_exists(directory, name)) return name;
  std::string lower = lower_ascii(spelled);
  if (lower != spelled && host_name_exists(directory, lower)) return lower;
  const Listing* listing = listing_of(directory);
  if (!listing) return std::nullopt;
  std::string_view found;
  std::string_view rest = listing->names;
  while (!rest.empty()) {
    std::string_view candidate = rest.substr(0, rest.find('\0'));
    rest.remove_prefix(candidate.size() + 1);
    const bool matches = has_upper_half(candidate)
                             ? same_ignoring_case(dos_spelling(candidate), name)
                             : same_ignoring_case(candidate, name);
    if (matches && (found.empty() || candidate < found)) found = candidate;
  }
  if (found.empty()) return std::nullopt;
  return std::string(found);
}

struct Resolved {
  int error = 0;  // 0, or the error number for the name
  int drive = 0;
  std::vector<std::string> parts;  // below the drive's root, as the host spells them
};

// One component of a name walked from parts (inside the drive's root); false when it names
// nothing there (it then keeps its spelling, so that it can be created).
bool step(const Drive& drive, std::vector<std::string>& parts, std::string_view name) {
  const std::string component(name);
  if (component.empty() || component == ".") return true;
  if (component == "..") {
    if (!parts.empty()) parts.pop_back();
    return true;
  }
  std::optional<std::string> found = find_component(join(drive.root, parts), component);
  parts.push_back(found ? std::move(*found) : host_spelling(component));
  return found.has_value();
}

// The host directory a name's directory part led to, from the directory it was walked from:
// taken again while that host directory is still there as the same directory. This program's
// own creations, renames and removals forget every directory kept (forget_listing), so that a
// new spelling beside a kept one is seen.
struct KeptDirectory {
  std::vector<std::string> parts;
  dev_t device = 0;
  ino_t inode = 0;
};

std::unordered_map<std::string, KeptDirectory>& kept_directories() {
  static std::unordered_map<std::string, KeptDirectory> kept;
  return kept;
}

// Walks the components of directory (a name's part before its last separator) from parts.
void walk_directory(const Drive& drive, std::vector<std::string>& parts,
                    std::string_view directory) {
  std::string key = join(drive.root, parts);
  key += '\0';
  key += directory;
  auto& kept = kept_directories();
  struct stat st;
  if (auto it = kept.find(key); it != kept.end()) {
    if (stat(join(drive.root, it->second.parts).c_str(), &st) == 0 && S_ISDIR(st.st_mode) &&
        st.st_dev == it->second.device && st.st_ino == it->second.inode) {
      parts = it->second.parts;
      return;
    }
    kept.erase(it);
  }
  bool all_found = true;
  std::size_t i = 0;
  while (i <= directory.size()) {
    std::size_t end = directory.find_first_of("\\/", i);
    if (end == std::string_view::npos) end = directory.size();
    all_found = step(drive, parts, directory.substr(i, end - i)) && all_found;
    i = end + 1;
  }
  if (all_found && stat(join(drive.root, parts).c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
    kept.emplace(std::move(key), KeptDirectory{parts, st.st_dev, st.st_ino});
  }
}

Resolved resolve(std::string_view name) {
  Resolved r;
  if (name.empty() || name.find('\0') != std::string_view::npos) {
    r.error = err::kBadFileName;
    return r;
  }
  DriveTable& t = table();
  r.drive = t.current;
  if (name.size() >= 2 && name[1] == ':') {
    r.drive = drive_index(name[0]);
    name.remove_prefix(2);
    if (r.drive < 0) {
      r.error = err::kBadFileName;
      return r;
    }
  }
  if (name.find(':') != std::string_view::npos) {
    r.error = err::kBadFileName;
    return r;
  }
  if (!t.drives[r.drive]) {
    r.error = err::kDeviceUnavailable;
    return r;
  }
  const Drive& drive = *t.drives[r.drive];
  bool from_root = !name.empty() && (name.front() == '\\' || name.front() == '/');
  if (!from_root) r.parts = drive.parts;
  const std::size_t last = name.find_last_of("\\/");
  if (last != std::string_view::npos) {
    walk_directory(drive, r.parts, name.substr(0, last));
    name.remove_prefix(last + 1);
  }
  step(drive, r.parts, name);
  return r;
}

std::string host_of(const Resolved& r) { return join(table().drives[r.drive]->root, r.parts); }

// The name's last part is all extension, ".TXT": a name DOS cannot create (the root of a drive
// has no such part).
bool has_empty_base(const Resolved& r) {
  return !r.parts.empty() && r.parts.back().starts_with('.') && r.parts.back() != "." &&
         r.parts.back() != "..";
}

}  // namespace

std::string host_path(std::string_view dos_name, std::source_location where) {
  Resolved r = resolve(dos_name);
  if (r.error) throw DosError(r.error, where);
  return host_of(r);
}

std::string host_path_to_create(std::string_view dos_name, std::source_location where) {
  const Resolved r = resolve(dos_name);
  if (r.error || has_empty_base(r)) throw DosError(r.error ? r.error : err::kBadFileName, where);
  return host_of(r);
}

std::optional<std::string> try_host_path(std::string_view dos_name) {
  Resolved r = resolve(dos_name);
  if (r.error) return std::nullopt;
  return host_of(r);
}

bool exists(std::string_view dos_name) {
  std::optional<std::string> path = try_host_path(dos_name);
  struct stat st;
  return path && stat(path->c_str(), &st) == 0;
}

bool entry_exists(std::string_view dos_name) {
  std::optional<std::string> path = try_host_path(dos_name);
  struct stat st;
  return path && lstat(path->c_str(), &st) == 0;
}

std::optional<std::string> host_name_in(const std::string& host_directory,
                                        const std::string& name) {
  return find_component(host_directory, name);
}

bool is_directory(std::string_view dos_name) {
  std::optional<std::string> path = try_host_path(dos_name);
  return path && is_host_directory(*path);
}

char current_drive() { return static_cast<char>('A' + table().current); }

bool set_current_drive(char letter) {
  DriveTable& t = table();
  int index = drive_index(letter);
  if (index < 0 || !t.drives[index]) return false;
  Drive& drive = *t.drives[index];
  // A current directory that has gone away falls back to the root.
  if (!is_host_directory(join(drive.root, drive.parts))) drive.parts.clear();
  if (chdir(join(drive.root, drive.parts).c_str()) != 0) return false;
  t.current = index;
  return true;
}

std::string current_directory(char letter) {
  DriveTable& t = table();
  int index = drive_index(letter);
  if (index < 0 || !t.drives[index]) return "";
  std::string out = std::string(1, static_cast<char>('A' + index)) + ":\\";
  for (std::size_t i = 0; i < t.drives[index]->parts.size(); ++i) {
    if (i > 0) out += '\\';
    out += upper_ascii(dos_spelling(t.drives[index]->parts[i]));
  }
  return out;
}

bool change_directory(std::string_view dos_name) {
  Resolved r = resolve(dos_name);
  if (r.error) return false;
  std::string path = host_of(r);
  if (!is_host_directory(path)) return false;
  DriveTable& t = table();
  if (r.drive == t.current && chdir(path.c_str()) != 0) return false;
  t.drives[r.drive]->parts = std::move(r.parts);
  return true;
}

bool make_directory(std::string_view dos_name) {
  Resolved r = resolve(dos_name);
  if (r.error) return false;
  std::string path = host_of(r);
  if (has_empty_base(r) || mkdir(path.c_str(), 0777) != 0) return false;
  if (!r.parts.empty()) {
    r.parts.pop_back();
    forget_listing(host_of(r));
  }
  return true;
}

std::int64_t free_bytes(char letter) {
  std::optional<std::string> root = drive_root(letter);
  if (!root) return -1;
  int index = drive_index(letter);
  for (auto& [drive, value] : drive_assignments(environment().free_space)) {
    if (drive != index || value.empty()) continue;
    char* end = nullptr;
    errno = 0;
    long long figure = std::strtoll(value.c_str(), &end, 10);
    if (errno == 0 && *end == '\0') return figure;
  }
  struct statvfs fs;
  if (statvfs(root->c_str(), &fs) != 0) return -1;
  return static_cast<std::int64_t>(fs.f_bavail) * static_cast<std::int64_t>(fs.f_frsize);
}

std::string host_spelling(std::string_view dos_name) {
  if (!has_upper_half(dos_name)) return std::string(dos_name);
  std::string out;
  for (const char c : dos_name) {
    out += static_cast<unsigned char>(c) < 0x80 ? std::string(1, c) : cp437_to_utf8({&c, 1});
  }
  return out;
}

std::string dos_spelling(std::string_view host_name) {
  if (!has_upper_half(host_name)) return std::string(host_name);
  return utf8_to_cp437_upper_half(host_name).value_or(std::string(host_name));
}

std::optional<std::string> drive_root(char letter) {
  int index = drive_index(letter);
  if (index < 0 || !table().drives[index]) return std::nullopt;
  return table().drives[index]->root;
}

void forget_listing(const std::string& host_directory) {
  listings().by_directory.erase(host_directory);
  kept_directories().clear();
}

int directory_listings_read() { return listings().reads; }

void reset_drives_for_tests() {
  table_slot().reset();
  listings().by_directory.clear();
  kept_directories().clear();
}

}  // namespace plat
