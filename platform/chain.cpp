// Starting the partner program in place of this one.
#include "platform/chain.h"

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
#include <filesystem>
#include <memory>
#include <optional>
#include <utility>
#include <variant>

#include "platform/at_end.h"
#include "platform/backend/backend.h"
#include "platform/basic_text.h"
#include "platform/dos_names.h"
#include "platform/environment.h"
#include "platform/files.h"
#include "platform/printer.h"
#include "platform/program.h"
#include "platform/run_error.h"
#include "platform/text_screen.h"

namespace plat {
namespace {

constexpr std::string_view kHandoverDirectoryPrefix = "brack2-";
constexpr std::string_view kHandoverName = "HANDOVER";
constexpr std::size_t kRandomPart = 6;  // the XXXXXX of mkdtemp
// The file a chain starts by exec, named in the partner's environment: a binary that holds
// several programs (run_suite) is the one of that file's name, since the name it is started
// by (argv[0]) is the chain's first program's.
constexpr const char* kPartnerVariable = "BRACK_CHAINED_PROGRAM";

// The name a program is looked for by, upper-cased, without ".EXE".
std::string stem_of(std::string_view name) {
  std::string stem = upper_ascii(name);
  if (stem.ends_with(".EXE")) stem.resize(stem.size() - 4);
  return stem;
}

// The same of a path's last part.
std::string file_stem(std::string_view path) { return stem_of(path.substr(path.rfind('/') + 1)); }

// The hand-over to remove at the end, as plain bytes for the end action.
char g_handover_file[PATH_MAX];
char g_handover_part[PATH_MAX + 8];  // a block being written when the program was ended
char g_handover_directory[PATH_MAX];
// The session's lock: the hand-over's directory held open and locked. Close-on-exec but for
// the exec of the chain's next program, which takes it over.
int g_session_lock = -1;

void remove_handover() {
  if (g_handover_file[0] != '\0') {
    unlink(g_handover_part);
    unlink(g_handover_file);
  }
  if (g_handover_directory[0] != '\0') rmdir(g_handover_directory);
}

// Notes the hand-over for removal at the end; false for a file that is not in a private
// directory of our naming.
bool note_handover(const std::string& path) {
  std::error_code ec;
  const std::filesystem::path file = std::filesystem::absolute(path, ec);
  const std::filesystem::path directory = file.parent_path();
  if (ec || !directory.filename().string().starts_with(kHandoverDirectoryPrefix) ||
      directory.string().size() >= sizeof g_handover_directory) {
    return false;
  }
  const EndingSignalsHeld held;  // the end action sees the three names whole
  std::strcpy(g_handover_file, file.c_str());
  std::strcpy(g_handover_part, handover_part_file(file.string()).c_str());
  std::strcpy(g_handover_directory, directory.c_str());
  at_end(remove_handover);
  return true;
}

// The hand-over removed now and forgotten.
void drop_handover() {
  const EndingSignalsHeld held;
  remove_handover();
  g_handover_file[0] = g_handover_part[0] = g_handover_directory[0] = '\0';
  if (g_session_lock >= 0) ::close(std::exchange(g_session_lock, -1));
}

bool same_directory(const struct stat& a, const struct stat& b) {
  return S_ISDIR(a.st_mode) && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The lock on the session's directory: the descriptor the program before this one in the chain
// left open across the exec, else one taken afresh.
void hold_session_lock(const std::string& directory) {
  struct stat wanted;
  if (g_session_lock >= 0 || stat(directory.c_str(), &wanted) != 0) return;
  if (DIR* fds = opendir("/proc/self/fd")) {
    while (const dirent* entry = readdir(fds)) {
      const int fd = std::atoi(entry->d_name);
      struct stat st;
      if (fd > 2 && fd != dirfd(fds) && fstat(fd, &st) == 0 && same_directory(st, wanted)) {
        fcntl(fd, F_SETFD, FD_CLOEXEC);
        g_session_lock = fd;
        break;
      }
    }
    closedir(fds);
  }
  if (g_session_lock >= 0) return;
  const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0 && flock(fd, LOCK_EX | LOCK_NB) == 0) {
    g_session_lock = fd;
  } else if (fd >= 0) {
    ::close(fd);
  }
}

// The places for the hand-over's directory, in the order they are tried.
std::vector<std::string> handover_places() {
  const Environment& e = environment();
  std::vector<std::string> places;
  if (e.temporary_directory_set) places.push_back(e.temporary_directory);
  if (!e.runtime_directory.empty()) places.push_back(e.runtime_directory);
  places.emplace_back("/tmp");
  return places;
}

bool is_handover_directory_name(std::string_view name) {
  if (name.size() != kHandoverDirectoryPrefix.size() + kRandomPart ||
      !name.starts_with(kHandoverDirectoryPrefix)) {
    return false;
  }
  for (const char c : name.substr(kHandoverDirectoryPrefix.size())) {
    if (!std::isalnum(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

// A directory of our naming and this user's whose lock nobody holds: what a session killed
// outright left, with its hand-over or without (killed before its block was written, or while
// it was removing its own). What it holds goes, then the directory. A start takes the lock on
// the directory it makes at once, and makes another should a sweep have taken it meanwhile.
void remove_if_stale(const std::string& path) {
  struct stat st;
  if (lstat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != geteuid()) return;
  const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return;
  struct stat held;
  if (flock(fd, LOCK_EX | LOCK_NB) == 0 && fstat(fd, &held) == 0 && same_directory(held, st)) {
    if (DIR* d = fdopendir(::dup(fd))) {
      while (const dirent* entry = readdir(d)) unlinkat(fd, entry->d_name, 0);
      closedir(d);
    }
    rmdir(path.c_str());
  }
  ::close(fd);
}

void remove_stale_handovers(const std::vector<std::string>& places) {
  for (const std::string& place : places) {
    DIR* d = opendir(place.c_str());
    if (d == nullptr) continue;
    while (const dirent* entry = readdir(d)) {
      if (is_handover_directory_name(entry->d_name)) remove_if_stale(place + "/" + entry->d_name);
    }
    closedir(d);
  }
}

// Makes the private directory under place, noted for removal and locked, and has the first
// block written into it; the file's path, or the error number of what failed.
std::variant<std::string, int> handover_in(const std::string& place, const HandoverWrite& write) {
  const std::string pattern = place + "/" + std::string(kHandoverDirectoryPrefix) + "XXXXXX";
  std::string directory;
  for (;;) {
    directory = pattern;
    {
      const EndingSignalsHeld held;  // a signal finds the directory noted, or not yet made
      if (!mkdtemp(directory.data())) return error_number_for_errno(errno, true);
      if (!note_handover(directory + "/" + std::string(kHandoverName))) {
        rmdir(directory.c_str());
        return err::kBadFileName;  // a place of a path too long to note
      }
    }
    // A start removing stale directories holds a lock only for a moment: waited for.
    if (g_session_lock >= 0) ::close(g_session_lock);
    g_session_lock = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (g_session_lock < 0 || flock(g_session_lock, LOCK_EX) != 0) {
      const int number = error_number_for_errno(errno);
      drop_handover();
      return number;
    }
    // Still ours, unless another start took it for a stale one before it was locked.
    struct stat by_name, locked;
    if (stat(directory.c_str(), &by_name) == 0 && fstat(g_session_lock, &locked) == 0 &&
        same_directory(by_name, locked)) {
      break;
    }
    drop_handover();
  }
  const std::string file = directory + "/" + std::string(kHandoverName);
  try {
    write(file);
  } catch (const DosError& e) {
    drop_handover();
    return e.number();
  }
  return file;
}

ChainHook& hook() {
  static ChainHook h = nullptr;
  return h;
}

bool is_executable_file(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0;
}

// The binary's own file: where /proc/self/exe leads (for a hard link, the name it was started
// by); empty where /proc is not there. A process's binary stays what it was started from, so
// it is asked once.
const std::string& own_file() {
  static const std::string file = [] {
    char self[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    return n > 0 ? std::string(self, static_cast<std::size_t>(n)) : std::string();
  }();
  return file;
}

// The running program's directory first, then PATH (an empty entry is ".").
std::vector<std::string> search_directories() {
  std::vector<std::string> dirs;
  if (const std::string& exe = own_file(); !exe.empty()) {
    dirs.push_back(exe.substr(0, exe.rfind('/') + 1));
  }
  const std::optional<std::string>& path = environment().path;
  std::string_view rest = path ? std::string_view(*path) : std::string_view();
  while (path) {
    std::size_t colon = rest.find(':');
    std::string_view dir = rest.substr(0, colon);
    dirs.emplace_back(dir.empty() ? "." : dir);
    if (colon == std::string_view::npos) break;
    rest.remove_prefix(colon + 1);
  }
  return dirs;
}

// An executable in dir named stem or stem.EXE in any case: the exact spelling given, else the
// stem, else the stem with ".EXE", each matched the way DOS names are.
std::string find_in(const std::string& dir, const std::string& given, const std::string& stem) {
  std::string directory =
      dir.size() > 1 && dir.ends_with('/') ? dir.substr(0, dir.size() - 1) : dir;
  for (const std::string& name : {given, stem, stem + ".EXE"}) {
    std::optional<std::string> found = host_name_in(directory, name);
    if (!found) continue;
    std::string path = directory + (directory.ends_with('/') ? "" : "/") + *found;
    if (is_executable_file(path)) return path;
  }
  return "";
}

// The headless options of this run, passed on so that one script drives the whole chain.
std::vector<std::string> passed_options() {
  const Options& o = current_options();
  if (!o.headless) return {};
  std::vector<std::string> out = {"--headless", "--keys", remaining_key_script()};
  if (!o.dump_screen.empty()) out.insert(out.end(), {"--dump-screen", o.dump_screen});
  if (!o.dump_attributes.empty()) {
    out.insert(out.end(), {"--dump-attributes", o.dump_attributes});
  }
  if (!o.tones.empty()) out.insert(out.end(), {"--tones", o.tones});
  return out;
}

// Starts the program found at `program` in place of this one, as chain_to says.
[[noreturn]] void start_found(const std::string& program, const std::vector<std::string>& args,
                              std::source_location where) {
  std::vector<std::string> arguments = passed_options();
  arguments.insert(arguments.end(), args.begin(), args.end());
  if (hook()) {
    hook()(program, arguments);
    end_program(0);
  }
  // Checked again at the last moment: past the shutdown there is no screen to report on.
  if (!is_executable_file(program)) throw DosError(err::kFileNotFound, where);
  close_printers();
  write_recorded_tones();
  backend().shutdown();
  std::fflush(nullptr);
  // The partner goes on under the name the chain was started by: its messages name the
  // command the user typed.
  std::string name =
      current_options().program_path.empty() ? program : current_options().program_path;
  if (g_session_lock >= 0) fcntl(g_session_lock, F_SETFD, 0);  // the next program takes it over
  std::vector<char*> argv = {name.data()};
  for (std::string& a : arguments) argv.push_back(a.data());
  argv.push_back(nullptr);
  setenv(kPartnerVariable, program.c_str(), 1);
  execv(program.c_str(), argv.data());
  unsetenv(kPartnerVariable);
  std::fprintf(stderr, "%s: cannot start %s: %s\n", plat::program_name(), program.c_str(),
               std::strerror(errno));
  end_program(127);
}

// The programs of this binary (run_suite); none until it is run.
std::span<const SuiteProgram> g_suite;

const SuiteProgram* suite_program(std::string_view name) {
  const std::string stem = stem_of(name);
  for (const SuiteProgram& p : g_suite) {
    if (p.name == stem) return &p;
  }
  return nullptr;
}

// By the path /proc/self/exe names (not by stat of the link itself, which a program run under
// an emulator such as valgrind leads to the emulator).
bool is_own_file(const std::string& path) {
  static const std::optional<std::pair<dev_t, ino_t>> own =
      []() -> std::optional<std::pair<dev_t, ino_t>> {
    struct stat st;
    if (own_file().empty() || stat(own_file().c_str(), &st) != 0) return std::nullopt;
    return std::pair{st.st_dev, st.st_ino};
  }();
  struct stat found;
  return own && stat(path.c_str(), &found) == 0 && found.st_dev == own->first &&
         found.st_ino == own->second;
}

// The program of this binary that the partner found at `program` is, when that is this binary.
const SuiteProgram* in_process_partner(std::string_view name, const std::string& program) {
  const SuiteProgram* partner = suite_program(name);
  return partner && partner->handed && is_own_file(program) ? partner : nullptr;
}

}  // namespace

int run_suite(int argc, char** argv, std::span<const SuiteProgram> programs) {
  g_suite = programs;
  // Started by a chain's exec of this very file: the program of the file's name; else the one
  // of the name it was started by (a link of that name to the binary), else of its file's name.
  const SuiteProgram* chosen = nullptr;
  if (const char* chained = std::getenv(kPartnerVariable)) {
    const std::string file = chained;
    unsetenv(kPartnerVariable);  // the programs it starts in turn are the user's own
    if (is_own_file(file)) chosen = suite_program(file_stem(file));
  }
  if (!chosen && argc > 0) chosen = suite_program(file_stem(argv[0]));
  if (!chosen) chosen = suite_program(file_stem(own_file()));
  return (chosen ? chosen : &programs.front())->main(argc, argv);
}

bool runs_in_process(std::string_view program_name) {
  return suite_program(program_name) &&
         in_process_partner(program_name, find_program(program_name));
}

void hand_over(std::string_view program_name, std::any block, const BlockWrite& write,
               const std::string& handover_path, std::source_location where) {
  const std::string program = find_program(program_name);
  if (program.empty()) throw DosError(err::kFileNotFound, where);
  if (const SuiteProgram* partner = in_process_partner(program_name, program)) {
    // What an exec does before the partner starts: the screen shown as the hand-over left
    // it, the print jobs ended, the tones recorded so far written.
    backend().refresh();
    close_printers();
    write_recorded_tones();
    const auto held = std::make_shared<std::any>(std::move(block));
    throw PartnerStart{[partner, held] {
      // The partner starts as a program started afresh does: a blank screen, no file read.
      reset_text_screen();
      forget_files_read();
      return partner->handed(std::move(*held));
    }};
  }
  std::string path = handover_path;
  if (path.empty()) {
    path = start_handover([&](const std::string& file) { write(file, block); },
                          [](const std::string&) {});
    if (path.empty()) throw DosError(err::kPathFileAccess, where);
  } else {
    write(path, block);
  }
  start_found(program, {path}, where);
}

std::string start_handover(const HandoverWrite& write, const Tell& tell) {
  const std::vector<std::string> places = handover_places();
  remove_stale_handovers(places);
  for (std::size_t i = 0; i < places.size(); ++i) {
    const std::variant<std::string, int> made = handover_in(places[i], write);
    if (const std::string* file = std::get_if<std::string>(&made)) return *file;
    const int number = std::get<int>(made);
    std::string line =
        "the hand-over cannot be kept under " + places[i] + ": " + error_text(number);
    if (i + 1 < places.size()) line += "; trying " + places[i + 1];
    tell(line);
  }
  return "";
}

void remove_handover_at_end(const std::string& path) {
  if (note_handover(path)) hold_session_lock(g_handover_directory);
}

std::string find_program(std::string_view program_name) {
  if (program_name.empty() || program_name.find_first_of("/\\:") != std::string::npos) return "";
  const std::string stem = stem_of(program_name);
  for (const std::string& dir : search_directories()) {
    std::string found = find_in(dir, std::string(program_name), stem);
    if (!found.empty()) return found;
  }
  return "";
}

void chain_to(std::string_view program_name, const std::vector<std::string>& args,
              std::source_location where) {
  const std::string program = find_program(program_name);
  if (program.empty()) throw DosError(err::kFileNotFound, where);
  start_found(program, args, where);
}

void set_chain_hook(ChainHook h) { hook() = h; }

}  // namespace plat
