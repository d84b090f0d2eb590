// The printer ports LPT1 and LPT2 as a file appended to or a command fed through a pipe.
#include "platform/printer.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "platform/command.h"
#include "platform/dos_names.h"
#include "platform/run_error.h"

namespace plat {
namespace {

struct Port {
  int fd = -1;
  int child = -1;  // the command of a "|command" port
};

std::array<Port, 2>& ports() {
  static std::array<Port, 2> p;
  return p;
}

// A command's own output would land on the screen: it goes to /dev/null.
Port start_command(std::string_view command) {
  Port port;
  std::vector<std::string> words = command_words(command);
  int pipe_fds[2];
  if (words.empty() || pipe2(pipe_fds, O_CLOEXEC) != 0) return port;
  port.child = start_program(words, pipe_fds[0], -1, -1);
  ::close(pipe_fds[0]);
  if (port.child < 0) {
    ::close(pipe_fds[1]);
    return port;
  }
  port.fd = pipe_fds[1];
  return port;
}

Port open_port(int index) {
  const char* setting = std::getenv(index == 0 ? "BRACK_LPT1" : "BRACK_LPT2");
  std::string target = setting ? setting : "";
  if (!target.empty() && target[0] == '|') return start_command(std::string_view(target).substr(1));
  if (target.empty()) {
    std::optional<std::string> file = try_host_path(index == 0 ? "LPT1.PRN" : "LPT2.PRN");
    if (!file) return Port{};
    target = *file;
  }
  Port port;
  port.fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
  return port;
}

// Writes everything; false on failure. A command that has ended gives EPIPE here instead of
// killing the program with SIGPIPE.
bool write_port(int fd, std::string_view bytes) {
  sigset_t pipe_signal, saved;
  sigemptyset(&pipe_signal);
  sigaddset(&pipe_signal, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipe_signal, &saved);
  bool ok = true;
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      if (errno == EPIPE) {
        const timespec no_wait = {0, 0};
        sigtimedwait(&pipe_signal, nullptr, &no_wait);
      }
      ok = false;
      break;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  pthread_sigmask(SIG_SETMASK, &saved, nullptr);
  return ok;
}

// Gives a command a few seconds to finish its work after its input ends; one that does not
// is left to itself rather than hanging the program.
void reap(int child) {
  const timespec step = {0, 10 * 1000 * 1000};
  for (int i = 0; i < 500; ++i) {
    int status;
    pid_t r = waitpid(child, &status, WNOHANG);
    if (r != 0 && !(r < 0 && errno == EINTR)) return;
    nanosleep(&step, nullptr);
  }
}

void close_port(Port& p) {
  if (p.fd >= 0) ::close(p.fd);
  if (p.child >= 0) reap(p.child);
  p = Port{};
}

}  // namespace

void printer_write(int port, std::string_view bytes, std::source_location where) {
  if (port < 0 || port > 1) throw DosError(err::kDeviceUnavailable, where);
  if (bytes.empty()) return;
  Port& p = ports()[port];
  if (p.fd < 0) p = open_port(port);
  if (p.fd < 0) throw DosError(err::kDeviceIO, where);
  if (!write_port(p.fd, bytes)) {
    // The next output opens the port afresh.
    close_port(p);
    throw DosError(err::kDeviceIO, where);
  }
}

void close_printers() {
  for (Port& p : ports()) close_port(p);
}

}  // namespace plat
