// The command interpreter: the user's shell, single command lines carried out without a shell
// (COPY in process), and programs started with an argument vector, their output on the screen.
#include "platform/command.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <optional>
#include <utility>

#include "platform/at_end.h"
#include "platform/backend/backend.h"
#include "platform/backend/display.h"
#include "platform/backend/screen_echo.h"
#include "platform/backend/terminal_signals.h"
#include "platform/basic_text.h"
#include "platform/cp437.h"
#include "platform/dos_names.h"
#include "platform/environment.h"
#include "platform/files.h"
#include "platform/run_error.h"
#include "platform/spawn.h"
#include "platform/text_screen.h"
#include "platform/whole_file.h"

namespace plat {
namespace {

void print_line(std::string_view text) {
  console_print(text);
  console_newline();
}

std::string base_name(const std::string& path) { return path.substr(path.rfind('/') + 1); }

// ---- COPY

std::string copied_text(int count) {
  return "        " + std::to_string(count) + " file(s) copied";
}

std::string copy_error_text(int number) {
  switch (number) {
    case err::kDiskFull:
      return "Insufficient disk space";
    case err::kPermissionDenied:
    case err::kPathFileAccess:
      return "Access denied";
    case err::kPathNotFound:
      return "Path not found";
    case err::kDeviceUnavailable:
      return "Invalid drive";
    default:
      return "File creation error";
  }
}

// The DOS name of the copy: a target that names a directory (an existing one, a drive alone,
// or a name ending in "\" or "\.") receives the file under the source's name.
std::string copy_target(const std::string& target, const std::string& source_name) {
  bool drive_only = target.size() == 2 && target[1] == ':';
  bool ends_in_separator = target.back() == '\\' || target.back() == '/';
  bool ends_in_dot = target == "." || target.ends_with("\\.") || target.ends_with("/.");
  if (drive_only || ends_in_separator) return target + source_name;
  if (ends_in_dot || is_directory(target)) return target + "\\" + source_name;
  return target;
}

void copy_contents(const std::string& from, const std::string& to_dos) {
  int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) throw DosError(error_number_for_errno(errno));
  try {
    SafeReplace out = SafeReplace::begin(to_dos);
    char chunk[65536];
    for (;;) {
      ssize_t got = ::read(in, chunk, sizeof chunk);
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) throw DosError(error_number_for_errno(errno));
      if (got == 0) break;
      out.write(std::string_view(chunk, static_cast<std::size_t>(got)));
    }
    out.commit();
  } catch (...) {
    ::close(in);
    throw;
  }
  ::close(in);
}

bool copy_command(const std::vector<std::string>& operands) {
  if (operands.empty()) {
    print_line("Required parameter missing");
    return false;
  }
  const std::string& source = operands[0];
  std::optional<std::string> from = try_host_path(source);
  struct stat source_stat;
  if (!from || stat(from->c_str(), &source_stat) != 0 || !S_ISREG(source_stat.st_mode)) {
    print_line("File not found - " + source);
    print_line(copied_text(0));
    return false;
  }
  std::string to_dos =
      copy_target(operands.size() > 1 ? operands[1] : ".", dos_spelling(base_name(*from)));
  std::optional<std::string> to = try_host_path(to_dos);
  if (!to) {
    print_line("Invalid drive");
    print_line(copied_text(0));
    return false;
  }
  struct stat target_stat;
  if (stat(to->c_str(), &target_stat) == 0 && target_stat.st_dev == source_stat.st_dev &&
      target_stat.st_ino == source_stat.st_ino) {
    print_line("File cannot be copied onto itself");
    print_line(copied_text(0));
    return false;
  }
  try {
    copy_contents(*from, to_dos);
  } catch (const DosError& e) {
    print_line(copy_error_text(e.number()));
    print_line(copied_text(0));
    return false;
  }
  // A copy keeps the date and time of its source, as DOS keeps them.
  const timespec times[2] = {source_stat.st_atim, source_stat.st_mtim};
  utimensat(AT_FDCWD, to->c_str(), times, 0);
  print_line(copied_text(1));
  return true;
}

// ---- Programs

// Shows a program's output on the text screen line by line: a lone CR starts its line again,
// a backspace takes back a character, tabs go to the next multiple of 8, other control bytes
// are dropped; UTF-8 becomes code page 437.
void show_output(int fd) {
  std::string line;
  bool after_cr = false;
  auto end_line = [&] {
    print_line(utf8_to_cp437(line));
    line.clear();
  };
  char chunk[4096];
  for (;;) {
    // While the program is silent the user sees what it printed so far.
    pollfd waiting{fd, POLLIN, 0};
    if (::poll(&waiting, 1, 0) == 0) update_display();
    ssize_t got = ::read(fd, chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    for (ssize_t i = 0; i < got; ++i) {
      char c = chunk[i];
      if (after_cr) {
        after_cr = false;
        if (c == '\n') {
          end_line();
          continue;
        }
        line.clear();
      }
      if (c == '\r') {
        after_cr = true;
      } else if (c == '\n') {
        end_line();
      } else if (c == '\t') {
        line.append(8 - line.size() % 8, ' ');
      } else if (c == '\b') {
        if (!line.empty()) line.pop_back();
      } else if (static_cast<unsigned char>(c) >= 32) {
        line.push_back(c);
      }
    }
    update_display_if_due();
  }
  if (after_cr || !line.empty()) end_line();
}

// The program run_shown waits for. It leads a process group of its own, which the end action
// ends when this program ends first, so that nothing it started goes on writing.
volatile sig_atomic_t g_shown = 0;

void stop_shown_program() {
  const int pid = g_shown;
  g_shown = 0;
  if (pid > 0) stop_program(pid, 0);
}

}  // namespace

std::vector<std::string> command_words(std::string_view command_line) {
  std::vector<std::string> words;
  std::string word;
  bool in_word = false, quoted = false;
  for (std::size_t i = 0; i < command_line.size(); ++i) {
    const char c = command_line[i];
    if (c == '"') {
      if (quoted && i + 1 < command_line.size() && command_line[i + 1] == '"') {
        word.push_back('"');
        ++i;
      } else {
        quoted = !quoted;
      }
      in_word = true;
    } else if (!quoted && (c == ' ' || c == '\t')) {
      if (in_word) words.push_back(std::exchange(word, {}));
      in_word = false;
    } else {
      word.push_back(c);
      in_word = true;
    }
  }
  if (in_word) words.push_back(word);
  return words;
}

std::string command_word(std::string_view word) {
  if (word.find_first_of(" \t\"") == std::string_view::npos) return std::string(word);
  std::string quoted = "\"";
  for (const char c : word) quoted.append(c == '"' ? 2 : 1, c);
  return quoted + '"';
}

ShownRun run_shown(const std::vector<std::string>& argv, const std::string& host_directory) {
  int pipe_fds[2];
  if (pipe2(pipe_fds, O_CLOEXEC) != 0) return {errno, -1};
  int pid = -1;
  int start_error = 0;
  {
    const EndingSignalsHeld held;
    at_end(stop_shown_program);
    pid = start_program(argv, -1, pipe_fds[1], pipe_fds[1], host_directory, ProcessGroup::kOwn);
    start_error = errno;
    if (pid > 0) g_shown = pid;
  }
  ::close(pipe_fds[1]);
  if (pid < 0) {
    ::close(pipe_fds[0]);
    return {start_error, -1};
  }
  show_output(pipe_fds[0]);
  ::close(pipe_fds[0]);
  const int status = wait_program(pid);
  g_shown = 0;
  forget_listing(host_directory);
  return {0, status};
}

bool run_interactive_shell() {
  const std::string& shell = environment().shell;
  bool headless = backend().is_headless();
  // The shell starts under what the program left on the screen, as it did on DOS.
  backend().suspend();
  // While the shell runs its keyboard's interrupt keys are its own, as with system().
  const KeyboardSignalsLeftToChild keys_to_shell;
  int pid = -1;
  {
    const EndingSignalsHeld held;
    pid = headless ? start_program({shell}, -1, -1, -1) : start_program({shell}, 0, 1, 2);
    terminal_signals::set_child(pid);
  }
  if (pid >= 0) wait_program(pid);
  terminal_signals::set_child(0);
  // A shell with job control made its own group the terminal's; it is ours again.
  if (!headless) terminal_signals::take_terminal_back();
  backend().resume();
  return pid >= 0;
}

bool run_command_line(std::string_view command_line) {
  std::vector<std::string> words = command_words(command_line);
  if (words.empty()) return false;
  if (upper_ascii(words[0]) == "COPY") {
    std::vector<std::string> operands;
    for (std::size_t i = 1; i < words.size(); ++i) {
      if (words[i][0] != '/') operands.push_back(words[i]);
    }
    return copy_command(operands);
  }
  print_line("Bad command or file name");
  return false;
}

}  // namespace plat
