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
// (SIGXFSZ is not among them: a file-size limit is an error of the write, program.h.)
constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGABRT, SIGILL, SIGTRAP, SIGSYS};

constexpr int kMaxActions = 16;

// A fixed table of actions, each run once.
struct Actions {
  EndAction action[kMaxActions];
  volatile sig_atomic_t count = 0;
  volatile sig_atomic_t next = 0;  // the first action not yet run

  void add(EndAction a) {
    for (int i = 0; i < count; ++i) {
      if (action[i] == a) return;
    }
    if (count == kMaxActions) std::abort();  // more actions are a program error
    action[count] = a;
    count = count + 1;
  }
  void run() {
    while (next < count) {
      const EndAction a = action[next];
      next = next + 1;  // taken before it runs: an action that fails is not run twice
      a();
    }
  }
};

Actions g_at_end;
Actions g_at_signal;
alignas(16) char g_alt_stack[64 * 1024];  // crash handlers still run after a stack overflow

void run_at_end() { g_at_end.run(); }

// Installed with SA_RESETHAND: raising the signal again takes its default action once the
// handler returns.
void on_ending_signal(int sig) {
  const int saved = errno;
  g_at_end.run();
  g_at_signal.run();
  ::raise(sig);
  errno = saved;
}

// While a handler runs, the other ending signals wait, and the terminal may be changed from
// a background group.
struct sigaction handler_action(int flags) {
  struct sigaction action;
  std::memset(&action, 0, sizeof action);
  action.sa_handler = on_ending_signal;
  action.sa_flags = flags;
  sigemptyset(&action.sa_mask);
  for (int s : kEndingSignals) sigaddset(&action.sa_mask, s);
  sigaddset(&action.sa_mask, SIGTTOU);
  return action;
}

void set_handler(int sig, int flags) {
  const struct sigaction action = handler_action(flags);
  ::sigaction(sig, &action, nullptr);
}

constexpr int kKeyboardSignals[] = {SIGINT, SIGQUIT};

// A keyboard signal the terminal sent is the child's; one another process sent ends the
// program (the default action taken once the end actions ran).
void on_keyboard_signal(int sig, siginfo_t* info, void*) {
  if (info != nullptr && info->si_code == SI_KERNEL) return;
  struct sigaction default_action;
  std::memset(&default_action, 0, sizeof default_action);
  default_action.sa_handler = SIG_DFL;
  ::sigaction(sig, &default_action, nullptr);
  on_ending_signal(sig);
}

void install_handlers() {
  stack_t stack;
  stack.ss_sp = g_alt_stack;
  stack.ss_size = sizeof g_alt_stack;
  stack.ss_flags = 0;
  ::sigaltstack(&stack, nullptr);
  std::atexit(run_at_end);
  for (int sig : kEndingSignals) set_handler(sig, SA_RESETHAND);
  for (int sig : kCrashSignals) set_handler(sig, SA_RESETHAND | SA_ONSTACK);
}

}  // namespace

void install_once() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  install_handlers();
}

void at_end(EndAction action) {
  install_once();
  g_at_end.add(action);
}

void at_ending_signal(EndAction action) {
  install_once();
  g_at_signal.add(action);
}

EndingSignalsHeld::EndingSignalsHeld() {
  sigset_t ending;
  sigemptyset(&ending);
  for (int sig : kEndingSignals) sigaddset(&ending, sig);
  ::sigprocmask(SIG_BLOCK, &ending, &saved_);
}

EndingSignalsHeld::~EndingSignalsHeld() { ::sigprocmask(SIG_SETMASK, &saved_, nullptr); }

KeyboardSignalsLeftToChild::KeyboardSignalsLeftToChild() {
  install_once();
  struct sigaction action = handler_action(SA_SIGINFO);
  action.sa_sigaction = on_keyboard_signal;
  for (int i = 0; i < 2; ++i) ::sigaction(kKeyboardSignals[i], &action, &saved_[i]);
}

KeyboardSignalsLeftToChild::~KeyboardSignalsLeftToChild() {
  for (int i = 0; i < 2; ++i) ::sigaction(kKeyboardSignals[i], &saved_[i], nullptr);
}

}  // namespace plat
