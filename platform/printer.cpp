// The printer ports LPT1 and LPT2 as a file appended to or a command fed through a pipe, one
// print job per report.
#include "platform/printer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <ctime>
#include <optional>
#include <string>

#include "platform/at_end.h"
#include "platform/backend/backend.h"
#include "platform/backend/display.h"
#include "platform/dos_names.h"
#include "platform/environment.h"
#include "platform/fd.h"
#include "platform/files.h"
#include "platform/run_error.h"
#include "platform/spawn.h"

namespace plat {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kProgramEndGraceMs = 1000;  // a command finishing its work as the program ends
constexpr int kLookMs = 50;               // between two looks at the keyboard while blocked
// Headless no key is typed while the program runs: a port that took nothing for this long is
// a wait for a key like any other, so the next key of the script is typed.
constexpr std::chrono::milliseconds kHeadlessStall{1000};

struct Port {
  UniqueFd fd;
  int child = -1;  // the command of a "|command" port
  bool given_up = false;
};

// Plain data at namespace scope: the end action reaches it from a signal handler.
std::array<Port, 2> g_ports;

// The end action: no command outlives the program.
void stop_commands() {
  for (Port& p : g_ports) {
    p.fd.reset();
    if (p.child > 0) stop_program(std::exchange(p.child, -1), kProgramEndGraceMs);
  }
}

void start_command(Port& port, const std::string& command) {
  if (command.find_first_not_of(" \t") == std::string::npos) return;
  int pipe_fds[2];
  if (pipe2(pipe_fds, O_CLOEXEC) != 0) return;
  UniqueFd reader(pipe_fds[0]), writer(pipe_fds[1]);
  at_end(stop_commands);
  const EndingSignalsHeld held;  // a signal arriving now finds the command known
  port.child =
      start_program({"/bin/sh", "-c", command}, reader.get(), -1, -1, "", ProcessGroup::kOwn);
  if (port.child > 0) port.fd = std::move(writer);
}

void open_port(Port& port, int index) {
  std::string target = environment().printer_ports[index];
  if (!target.empty() && target[0] == '|') return start_command(port, target.substr(1));
  if (target.empty()) {
    std::optional<std::string> file = try_host_path(index == 0 ? "LPT1.PRN" : "LPT2.PRN");
    if (!file) return;
    target = *file;
  }
  try {
    port.fd = open_for_writing(target, WriteMode::kAppend);
  } catch (const DosError&) {
    return;  // reported as the printer's device error
  }
}

// A command that has ended gives EPIPE instead of killing the program with SIGPIPE.
class PipeSignalBlocked {
 public:
  PipeSignalBlocked() {
    sigemptyset(&pipe_signal_);
    sigaddset(&pipe_signal_, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe_signal_, &saved_);
  }
  ~PipeSignalBlocked() { pthread_sigmask(SIG_SETMASK, &saved_, nullptr); }
  // The signal of a failed write is taken, so that it does not arrive once unblocked.
  void take_pending() {
    const timespec no_wait = {0, 0};
    sigtimedwait(&pipe_signal_, nullptr, &no_wait);
  }
  PipeSignalBlocked(const PipeSignalBlocked&) = delete;
  PipeSignalBlocked& operator=(const PipeSignalBlocked&) = delete;

 private:
  sigset_t pipe_signal_, saved_;
};

enum class Sent { kAll, kGivenUp, kFailed };

// Writes everything to the (non-blocking) descriptor, looking at the keyboard whenever the
// port is full.
Sent send(int fd, std::string_view bytes, const PrinterWait& give_up) {
  PipeSignalBlocked blocked;
  Sent result = Sent::kAll;
  Clock::time_point progress = Clock::now();
  while (!bytes.empty()) {
    std::size_t written = 0;
    const int failure = write_all(fd, bytes, &written);
    bytes.remove_prefix(written);
    if (failure == 0) break;
    if (failure != EAGAIN) {
      if (failure == EPIPE) blocked.take_pending();
      result = Sent::kFailed;
      break;
    }
    if (written > 0) progress = Clock::now();
    update_display();
    if (backend().is_headless() && Clock::now() - progress >= kHeadlessStall) {
      backend().wait_for_key();
      progress = Clock::now();
    }
    if (give_up && give_up()) {
      result = Sent::kGivenUp;
      break;
    }
    pollfd ready{fd, POLLOUT, 0};
    ::poll(&ready, 1, kLookMs);
  }
  return result;
}

// Ends the port's job at once: its input closed, its command stopped.
void stop_job(Port& p) {
  p.fd.reset();
  if (p.child > 0) stop_program(std::exchange(p.child, -1), 0);
}

// Closes the port and waits for its command to end, looking at give_up while it runs; true
// when the command ended by itself with a failure.
bool end_job(Port& p, const PrinterWait& give_up) {
  p.fd.reset();
  p.given_up = false;
  // A command that finishes at once is not asked about: the first look comes after a pause.
  for (bool paused = false; p.child > 0; paused = true) {
    int status = 0;
    {
      const EndingSignalsHeld held;  // the end action never finds a reaped command noted
      const pid_t r = ::waitpid(p.child, &status, WNOHANG);
      if (r == p.child || (r < 0 && errno != EINTR)) {
        p.child = -1;  // ended (or not ours to wait for)
        return r > 0 && status != 0;
      }
    }
    if (paused && give_up && give_up()) {
      stop_job(p);  // the user gave the job up: no failure of the command
      return false;
    }
    update_display();
    ::poll(nullptr, 0, kLookMs);
  }
  return false;
}

}  // namespace

void printer_write(int port, std::string_view bytes, const PrinterWait& give_up,
                   std::source_location where) {
  if (port < 0 || port > 1) throw DosError(err::kDeviceUnavailable, where);
  Port& p = g_ports[static_cast<std::size_t>(port)];
  if (bytes.empty() || p.given_up) return;
  if (!p.fd) {
    open_port(p, port);
    if (!p.fd) throw DosError(err::kDeviceIO, where);
    ::fcntl(p.fd.get(), F_SETFL, ::fcntl(p.fd.get(), F_GETFL) | O_NONBLOCK);
  }
  switch (send(p.fd.get(), bytes, give_up)) {
    case Sent::kAll:
      return;
    case Sent::kGivenUp:
      // The user gave the job up: its command is not waited for.
      give_up_printer(port);
      return;
    case Sent::kFailed:
      stop_job(p);
      throw DosError(err::kDeviceIO, where);
  }
}

void give_up_printer(int port) {
  if (port < 0 || port > 1) return;
  Port& p = g_ports[static_cast<std::size_t>(port)];
  stop_job(p);
  p.given_up = true;
}

void close_printers(const PrinterWait& give_up, std::source_location where) {
  bool failed = false;
  for (Port& p : g_ports) failed = end_job(p, give_up) || failed;
  if (failed) throw DosError(err::kDeviceIO, where);
}

}  // namespace plat
