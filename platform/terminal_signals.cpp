// Signal handlers that restore the terminal, and the window-size wake-up pipe. Everything a
// handler touches is set up before the handlers are installed and is async-signal-safe.
#include "platform/terminal_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace plat::terminal_signals {
namespace {

// Every signal whose default action ends the process: those sent from outside, and those the
// process brings on itself (the crash signals, on their own stack).
constexpr int kEndingSignals[] = {SIGTERM, SIGHUP,  SIGINT,    SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM,
                                  SIGPIPE, SIGPROF, SIGVTALRM, SIGXCPU, SIGPWR,  SIGIO};
constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS,  SIGFPE, SIGABRT,
                                 SIGILL,  SIGTRAP, SIGSYS, SIGXFSZ};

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
void (*volatile g_last_words)() = nullptr;
int g_resize_pipe[2] = {-1, -1};
alignas(16) char g_alt_stack[64 * 1024];  // crash handlers still run after a stack overflow

void write_all(int fd, const char* data, std::size_t length) {
  while (length > 0) {
    ssize_t n = ::write(fd, data, length);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    data += n;
    length -= static_cast<std::size_t>(n);
  }
}

void take_back() {
  if (!g_foreground) return;
  sigset_t ttou, saved;
  sigemptyset(&ttou);
  sigaddset(&ttou, SIGTTOU);  // a background group may change the terminal while it blocks it
  ::sigprocmask(SIG_BLOCK, &ttou, &saved);
  if (::tcgetpgrp(STDIN_FILENO) != ::getpgrp()) ::tcsetpgrp(STDIN_FILENO, ::getpgrp());
  ::sigprocmask(SIG_SETMASK, &saved, nullptr);
}

// The signal goes on to the child, with the hang-up a closed terminal would bring to it and to
// the job it runs in the foreground; a child still there after the grace time is killed.
void end_child(int sig) {
  const pid_t child = g_child;
  if (child <= 0) return;
  const pid_t foreground = g_foreground ? ::tcgetpgrp(STDIN_FILENO) : -1;
  for (int s : {sig, SIGHUP, SIGCONT}) ::kill(child, s);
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
  take_back();
  if (g_active) {
    g_active = 0;
    write_all(STDOUT_FILENO, g_leave, g_leave_length);
  }
  ::tcsetattr(STDIN_FILENO, TCSADRAIN, &g_original);
}

// Installed with SA_RESETHAND: raising the signal again takes its default action.
void on_ending_signal(int sig) {
  int saved = errno;
  end_child(sig);
  restore_terminal();
  if (g_last_words != nullptr) g_last_words();
  ::raise(sig);
  errno = saved;
}

void on_resize(int) {
  int saved = errno;
  char byte = 0;
  [[maybe_unused]] ssize_t n = ::write(g_resize_pipe[1], &byte, 1);
  errno = saved;
}

// While a handler runs, the other ending signals wait, and the terminal may be changed from
// a background group.
void set_handler(int sig, void (*handler)(int), int flags) {
  struct sigaction action;
  std::memset(&action, 0, sizeof action);
  action.sa_handler = handler;
  action.sa_flags = flags;
  sigemptyset(&action.sa_mask);
  for (int s : kEndingSignals) sigaddset(&action.sa_mask, s);
  sigaddset(&action.sa_mask, SIGTTOU);
  ::sigaction(sig, &action, nullptr);
}

}  // namespace

void install(const termios& original, const std::string& leave) {
  g_original = original;
  g_leave_length = std::min(leave.size(), sizeof g_leave);
  std::memcpy(g_leave, leave.data(), g_leave_length);
  if (g_resize_pipe[0] < 0 && ::pipe(g_resize_pipe) == 0) {
    for (int fd : g_resize_pipe) {
      ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
      ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    }
  }
  stack_t stack;
  stack.ss_sp = g_alt_stack;
  stack.ss_size = sizeof g_alt_stack;
  stack.ss_flags = 0;
  ::sigaltstack(&stack, nullptr);
  if (!g_installed) std::atexit(restore_terminal);
  g_foreground = ::tcgetpgrp(STDIN_FILENO) == ::getpgrp() ? 1 : 0;
  g_installed = 1;
  for (int sig : kEndingSignals) set_handler(sig, on_ending_signal, SA_RESETHAND);
  for (int sig : kCrashSignals) set_handler(sig, on_ending_signal, SA_RESETHAND | SA_ONSTACK);
  // In place of curses' own handler: the display reads the new size itself.
  set_handler(SIGWINCH, on_resize, SA_RESTART);
}

void install_headless(void (*last_words)()) {
  g_last_words = last_words;
  for (int sig : kEndingSignals) set_handler(sig, on_ending_signal, SA_RESETHAND);
}

void set_child(pid_t pid) { g_child = pid; }

EndingSignalsHeld::EndingSignalsHeld() {
  sigset_t ending;
  sigemptyset(&ending);
  for (int sig : kEndingSignals) sigaddset(&ending, sig);
  ::sigprocmask(SIG_BLOCK, &ending, &saved_);
}

EndingSignalsHeld::~EndingSignalsHeld() { ::sigprocmask(SIG_SETMASK, &saved_, nullptr); }

void take_terminal_back() { take_back(); }

void set_active(bool active) { g_active = active ? 1 : 0; }

void restore() { restore_terminal(); }

int resize_fd() { return g_resize_pipe[0]; }

bool take_resize() {
  // The pipe is the flag: a change signalled after the draining leaves a byte behind.
  bool resized = false;
  char drain[64];
  while (::read(g_resize_pipe[0], drain, sizeof drain) > 0) resized = true;
  return resized;
}

}  // namespace plat::terminal_signals
