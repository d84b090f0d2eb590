// Starting the partner program in place of this one.
#include "platform/chain.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/at_end.h"
#include "platform/backend.h"
#include "platform/basic_text.h"
#include "platform/dos_names.h"
#include "platform/environment.h"
#include "platform/printer.h"
#include "platform/program.h"
#include "platform/run_error.h"

namespace plat {
namespace {

constexpr std::string_view kHandoverDirectoryPrefix = "brack2-";

// The hand-over to remove at the end, as plain bytes for the end action.
char g_handover_file[PATH_MAX];
char g_handover_part[PATH_MAX + 8];  // a block being written when the program was ended
char g_handover_directory[PATH_MAX];

void remove_handover() {
  if (g_handover_file[0] != '\0') {
    unlink(g_handover_part);
    unlink(g_handover_file);
  }
  if (g_handover_directory[0] != '\0') rmdir(g_handover_directory);
}

ChainHook& hook() {
  static ChainHook h = nullptr;
  return h;
}

bool is_executable_file(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0;
}

// The running program's directory first, then PATH (an empty entry is ".").
std::vector<std::string> search_directories() {
  std::vector<std::string> dirs;
  char self[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  if (n > 0) {
    std::string exe(self, static_cast<std::size_t>(n));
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

}  // namespace

std::string new_handover_file() {
  const Environment& e = environment();
  std::vector<std::string> places;
  if (e.temporary_directory_set) places.push_back(e.temporary_directory);
  if (!e.runtime_directory.empty()) places.push_back(e.runtime_directory);
  places.emplace_back("/tmp");
  for (const std::string& place : places) {
    std::string pattern = place + "/" + std::string(kHandoverDirectoryPrefix) + "XXXXXX";
    if (mkdtemp(pattern.data())) return pattern + "/HANDOVER";
  }
  return "";
}

void remove_handover_at_end(const std::string& path) {
  std::error_code ec;
  const std::filesystem::path file = std::filesystem::absolute(path, ec);
  const std::filesystem::path directory = file.parent_path();
  if (ec || !directory.filename().string().starts_with(kHandoverDirectoryPrefix) ||
      directory.string().size() >= sizeof g_handover_directory) {
    return;
  }
  std::strcpy(g_handover_file, file.c_str());
  std::strcpy(g_handover_part, handover_part_file(file.string()).c_str());
  std::strcpy(g_handover_directory, directory.c_str());
  at_end(remove_handover);
}

std::string find_program(std::string_view program_name) {
  std::string wanted = upper_ascii(program_name);
  if (wanted.empty() || wanted.find_first_of("/\\:") != std::string::npos) return "";
  std::string stem = wanted.ends_with(".EXE") ? wanted.substr(0, wanted.size() - 4) : wanted;
  for (const std::string& dir : search_directories()) {
    std::string found = find_in(dir, std::string(program_name), stem);
    if (!found.empty()) return found;
  }
  return "";
}

void chain_to(std::string_view program_name, const std::vector<std::string>& args,
              std::source_location where) {
  std::string program = find_program(program_name);
  if (program.empty()) throw DosError(err::kFileNotFound, where);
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
  std::vector<char*> argv = {name.data()};
  for (std::string& a : arguments) argv.push_back(a.data());
  argv.push_back(nullptr);
  execv(program.c_str(), argv.data());
  std::fprintf(stderr, "%s: cannot start %s: %s\n", plat::program_name(), program.c_str(),
               std::strerror(errno));
  end_program(127);
}

void set_chain_hook(ChainHook h) { hook() = h; }

}  // namespace plat
