// The archiver's command line: its words checked, the system's lha run on the archive, the
// programs among the files it wrote made executable.
#include "install/archiver.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "platform/basic_text.h"
#include "platform/command.h"
#include "platform/dos_names.h"
#include "platform/text_screen.h"

namespace install {
namespace {

void print_line(std::string_view text) {
  plat::console_print(text);
  plat::console_newline();
}

bool is_regular_file(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// "LHA", "A:LHA", "\DIST\LHA.EXE" in any case.
bool is_archiver(const std::string& word) {
  // The word is raised to capitals first, so the comparisons below need only one spelling each.
  std::string name = plat::upper_ascii(word);
  if (name.ends_with(".EXE")) name.resize(name.size() - 4);
  if (!name.ends_with("LHA")) return false;
  std::string prefix = name.substr(0, name.size() - 3);
  // What stands before LHA must be nothing or end in a drive or directory separator: "A:LHA"
  // leaves "A:" and passes, while "XLHA" leaves "X" and is no archiver.
  return prefix.empty() || prefix.back() == ':' || prefix.back() == '\\' || prefix.back() == '/';
}

// A file written by the extraction (its inode changed since `since`) that starts like a program
// becomes executable for those who may read it.
void mark_extracted_programs(const std::string& dir, const timespec& since) {
  DIR* d = opendir(dir.c_str());
  if (d == nullptr) return;
  while (dirent* entry = readdir(d)) {
    const std::string path = dir + "/" + entry->d_name;
    struct stat st {};
    // lstat describes a link itself, not its target, so links are passed over along with
    // directories, and "." and ".." drop out the same way.
    if (lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    // The inode change time is compared because an unpacker can set a file's modification time
    // back to an old date, while the change time still moves to the moment of writing. Seconds
    // decide first, nanoseconds only when the seconds are equal.
    if (st.st_ctim.tv_sec < since.tv_sec ||
        (st.st_ctim.tv_sec == since.tv_sec && st.st_ctim.tv_nsec < since.tv_nsec)) {
      continue;
    }
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) continue;
    char head[4] = {};
    const ssize_t got = ::read(fd, head, sizeof head);
    ::close(fd);
    const bool elf =
        got == 4 && head[0] == '\x7F' && head[1] == 'E' && head[2] == 'L' && head[3] == 'F';
    const bool script = got >= 2 && head[0] == '#' && head[1] == '!';
    // The read bits shifted right by two become the execute bits of the same classes: mode 0640
    // has read bits 0440, which give 0110, so the file ends up 0750. The other mode bits stay as
    // they were.
    if (elf || script) ::chmod(path.c_str(), (st.st_mode & 07777) | ((st.st_mode & 0444) >> 2));
  }
  closedir(d);
}

bool archiver_command(const std::vector<std::string>& words) {
  std::vector<std::string> operands;
  // Counting starts behind the archiver's own name. Switches are dropped rather than passed on,
  // since the run below has its own fixed set; an empty word reads as a null character here and
  // counts as an operand.
  for (std::size_t i = 1; i < words.size(); ++i) {
    if (words[i][0] != '/' && words[i][0] != '-') operands.push_back(words[i]);
  }
  // The first operand is the command letter and the second the archive; further operands are
  // ignored.
  if (operands.size() < 2 || plat::upper_ascii(operands[0]) != "E") {
    print_line("LHA: only the extract command (LHA e ARCHIVE) is available");
    return false;
  }
  const std::string& archive = operands[1];
  std::optional<std::string> path = plat::try_host_path(archive);
  std::optional<std::string> here = plat::try_host_path(".");
  if (!path || !here || !is_regular_file(*path)) {
    print_line("File not found - " + archive);
    return false;
  }
  // The time is taken before the archiver starts, so that whatever it writes is no older. With the
  // second taken off below, a file changed just before the run can count as extracted too.
  timespec started{};
  clock_gettime(CLOCK_REALTIME, &started);
  started.tv_sec -= 1;  // file systems keep inode times coarser than the clock
  const plat::ShownRun run = plat::run_shown({"lha", "-xfi", *path}, *here);
  if (run.start_error != 0) {
    print_line(run.start_error == ENOENT ? "LHA archiver not found: install the lha program"
                                         : "LHA could not be started");
    return false;
  }
  // This happens whatever the archiver's exit status, so programs unpacked before a later failure
  // are made executable as well.
  mark_extracted_programs(*here, started);
  // A negative status is ruled out before the wait macros look at it; an archiver ended by a
  // signal counts as failed.
  return run.status >= 0 && WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0;
}

}  // namespace

bool run_command(std::string_view command_line) {
  const std::vector<std::string> words = plat::command_words(command_line);
  if (!words.empty() && is_archiver(words[0])) return archiver_command(words);
  return plat::run_command_line(command_line);
}

}  // namespace install
