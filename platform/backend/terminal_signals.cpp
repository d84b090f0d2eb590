// Signal handlers that restore the terminal, and the window-size wake-up pipe. Everything a
// handler touches is set up before the handlers are installed and is async-signal-safe.
#include "platform/backend/terminal_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string_view>

#include "platform/at_end.h"
#include "platform/fd.h"

namespace plat::terminal_signals {
namespace {

// How long an ending signal waits for the child to end before it kills it.
constexpr int kChildGraceSteps = 200;
constexpr long kChildGraceStepNs = 10'000'000;

termios g_original;
char g_leave[256];
std::size_t g_leave_length = 0;
volatile sig_atomic_t g_installed = 0;
volatile sig_atomic_t g_active = 0;
volatile sig_atomic_t g_foreground = 0;  // the program's group had the terminal at its start
volatile sig_atomic_t g_child = 0;
volatile sig_atomic_t g_stop_requested = 0;
int g_resize_pipe[2] = {-1, -1};

void take_back() {
  if (!g_foreground) return;
  sigset_t ttou, saved;
  sigemptyset(&ttou);
  sigaddset(&ttou, SIGTTOU);  // a background group may change the terminal while it blocks it
  ::sigprocmask(SIG_BLOCK, &ttou, &saved);
  if (::tcgetpgrp(STDIN_FILENO) != ::getpgrp()) ::tcsetpgrp(STDIN_FILENO, ::getpgrp());
  ::sigprocmask(SIG_SETMASK, &saved, nullptr);
}

// The child gets SIGTERM with the hang-up a closed terminal would bring to it and to the job it
// runs in the foreground; a child still there after the grace time is killed.
void end_child() {
  const pid_t child = g_child;
  if (child <= 0) return;
  const pid_t foreground = g_foreground ? ::tcgetpgrp(STDIN_FILENO) : -1;
  for (int s : {SIGTERM, SIGHUP, SIGCONT}) ::kill(child, s);
  if (foreground > 0 && foreground != ::getpgrp()) {
    for (int s : {SIGHUP, SIGCONT}) ::kill(-foreground, s);
  }
  const timespec step{0, kChildGraceStepNs};
  for (int i = 0; i < kChildGraceSteps; ++i) {
    if (::waitpid(child, nullptr, WNOHANG) != 0) {
      g_child = 0;
      return;
    }
    ::nanosleep(&step, nullptr);
  }
  ::kill(child, SIGKILL);
  while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
  }
  g_child = 0;
}

void restore_terminal() {
  if (!g_installed) return;
  end_child();
  take_back();
  if (g_active) {
    g_active = 0;
    write_all(STDOUT_FILENO, std::string_view(g_leave, g_leave_length));
  }
  ::tcsetattr(STDIN_FILENO, TCSADRAIN, &g_original);
}

void wake_input_wait() {
  char byte = 0;
  [[maybe_unused]] ssize_t n = ::write(g_resize_pipe[1], &byte, 1);
}

void on_resize(int) {
  int saved = errno;
  wake_input_wait();
  errno = saved;
}

void on_stop(int);

void handle_stop_signal() {
  struct sigaction stop = {};
  stop.sa_handler = on_stop;
  stop.sa_flags = SA_RESTART;
  sigemptyset(&stop.sa_mask);
  ::sigaction(SIGTSTP, &stop, nullptr);
}

// The stop signal's own action, taken now: the handler is put back once continued.
void stop_now(pid_t target) {
  signal(SIGTSTP, SIG_DFL);
  sigset_t stop_signal;
  sigemptyset(&stop_signal);
  sigaddset(&stop_signal, SIGTSTP);
  ::sigprocmask(SIG_UNBLOCK, &stop_signal, nullptr);
  ::kill(target, SIGTSTP);
  handle_stop_signal();
}

// While the display holds the terminal the program stops at its next update, once the
// terminal is given back; otherwise the terminal is the child's or nobody's, and the program
// stops as it stands.
void on_stop(int) {
  int saved = errno;
  if (g_active) {
    g_stop_requested = 1;
    wake_input_wait();
  } else {
    stop_now(::getpid());
  }
  errno = saved;
}

}  // namespace

void install(const termios& original, const std::string& leave) {
  g_original = original;
  g_leave_length = std::min(leave.size(), sizeof g_leave);
  std::memcpy(g_leave, leave.data(), g_leave_length);
  if (g_resize_pipe[0] < 0) ::pipe2(g_resize_pipe, O_NONBLOCK | O_CLOEXEC);
  g_foreground = ::tcgetpgrp(STDIN_FILENO) == ::getpgrp() ? 1 : 0;
  g_installed = 1;
  at_end(restore_terminal);
  // In place of curses' own handler: the display reads the new size itself.
  struct sigaction resize = {};
  resize.sa_handler = on_resize;
  resize.sa_flags = SA_RESTART;
  sigemptyset(&resize.sa_mask);
  ::sigaction(SIGWINCH, &resize, nullptr);
  handle_stop_signal();  // in place of curses' own, which knows nothing of the display
}

void install_headless(void (*last_words)()) {
  at_end(end_child);
  at_ending_signal(last_words);
}

void set_child(pid_t pid) { g_child = pid; }

void take_terminal_back() { take_back(); }

void set_active(bool active) { g_active = active ? 1 : 0; }

void restore() { restore_terminal(); }

bool take_stop_request() {
  const bool requested = g_stop_requested != 0;
  g_stop_requested = 0;
  return requested;
}

void stop(bool whole_group) {
  ::tcsetattr(STDIN_FILENO, TCSADRAIN, &g_original);
  stop_now(whole_group ? 0 : ::getpid());
}

int resize_fd() { return g_resize_pipe[0]; }

bool take_resize() {
  // The pipe is the flag: a change signalled after the draining leaves a byte behind.
  bool resized = false;
  char drain[64];
  while (::read(g_resize_pipe[0], drain, sizeof drain) > 0) resized = true;
  return resized;
}

}  // namespace plat::terminal_signals
