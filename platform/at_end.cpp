// The end actions, run at exit and from the handlers of the ending signals. Everything a handler
// touches is set up before the handlers are installed and is async-signal-safe.
#include "platform/at_end.h"

#include <signal.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace plat {
namespace {

// Every signal whose default action ends the process: those sent from outside, and those the
// process brings on itself (the crash signals, on their own stack).
constexpr int kEndingSignals[] = {SIGTERM, SIGHUP,  SIGINT,    SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM,
                                  SIGPIPE, SIGPROF, SIGVTALRM, SIGXCPU, SIGPWR,  SIGIO};
constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS,  SIGFPE, SIGABRT,
                                 SIGILL,  SIGTRAP, SIGSYS, SIGXFSZ};

constexpr int kMaxActions = 16;
EndAction g_actions[kMaxActions];
volatile sig_atomic_t g_count = 0;
volatile sig_atomic_t g_next = 0;         // the first action not yet run
alignas(16) char g_alt_stack[64 * 1024];  // crash handlers still run after a stack overflow

void run_actions() {
  while (g_next < g_count) {
    const EndAction action = g_actions[g_next];
    g_next = g_next + 1;  // taken before it runs: an action that fails is not run twice
    action();
  }
}

// Installed with SA_RESETHAND: raising the signal again takes its default action once the
// handler returns.
void on_ending_signal(int sig) {
  const int saved = errno;
  run_actions();
  ::raise(sig);
  errno = saved;
}

void set_handler(int sig, int flags) {
  struct sigaction action;
  std::memset(&action, 0, sizeof action);
  action.sa_handler = on_ending_signal;
  action.sa_flags = flags;
  sigemptyset(&action.sa_mask);
  ::sigaction(sig, &action, nullptr);
}

void install_handlers() {
  stack_t stack;
  stack.ss_sp = g_alt_stack;
  stack.ss_size = sizeof g_alt_stack;
  stack.ss_flags = 0;
  ::sigaltstack(&stack, nullptr);
  std::atexit(run_actions);
  for (int sig : kEndingSignals) set_handler(sig, SA_RESETHAND);
  for (int sig : kCrashSignals) set_handler(sig, SA_RESETHAND | SA_ONSTACK);
}

}  // namespace

void at_end(EndAction action) {
  if (g_count == 0) install_handlers();
  for (int i = 0; i < g_count; ++i) {
    if (g_actions[i] == action) return;
  }
  if (g_count == kMaxActions) std::abort();  // a fixed table: more actions are a program error
  g_actions[g_count] = action;
  g_count = g_count + 1;
}

}  // namespace plat
