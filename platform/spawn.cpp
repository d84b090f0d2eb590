// Child processes: started with posix_spawn, waited for, and stopped with their process group.
#include "platform/spawn.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

extern char** environ;

namespace plat {
namespace {

// Signals a child gets back in their default handling, whatever this process made of them.
constexpr int kDefaultedSignals[] = {SIGINT,  SIGQUIT, SIGPIPE,  SIGTERM, SIGHUP, SIGTSTP,
                                     SIGTTIN, SIGTTOU, SIGWINCH, SIGCHLD, SIGXFSZ};
constexpr int kStepMs = 10;
constexpr int kTermToKillMs = 500;

// Waits up to ms for the child to end: its wait status, or -1 while it is still running (a
// child that is not ours to wait for counts as ended with status 0).
int reaped_within(int pid, int ms) {
  const timespec step = {0, kStepMs * 1000 * 1000};
  for (int waited = 0;; waited += kStepMs) {
    int status = 0;
    const pid_t r = ::waitpid(pid, &status, WNOHANG);
    if (r == pid) return status;
    if (r < 0 && errno != EINTR) return 0;
    if (waited >= ms) return -1;
    ::nanosleep(&step, nullptr);
  }
}

}  // namespace

int start_program(const std::vector<std::string>& words, int input_fd, int output_fd, int error_fd,
                  const std::string& directory, ProcessGroup group) {
  if (words.empty()) {
    errno = EINVAL;
    return -1;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  const int given[3] = {input_fd, output_fd, error_fd};
  for (int target = 0; target < 3; ++target) {
    if (given[target] < 0) {
      posix_spawn_file_actions_addopen(&actions, target, "/dev/null",
                                       target == 0 ? O_RDONLY : O_WRONLY, 0);
    } else if (given[target] != target) {
      posix_spawn_file_actions_adddup2(&actions, given[target], target);
    }
  }
  if (!directory.empty()) posix_spawn_file_actions_addchdir_np(&actions, directory.c_str());

  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t defaulted, unblocked;
  sigemptyset(&defaulted);
  for (int s : kDefaultedSignals) sigaddset(&defaulted, s);
  sigemptyset(&unblocked);
  posix_spawnattr_setsigdefault(&attributes, &defaulted);
  posix_spawnattr_setsigmask(&attributes, &unblocked);
  short flags = POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK;
  if (group == ProcessGroup::kOwn) {
    posix_spawnattr_setpgroup(&attributes, 0);
    flags |= POSIX_SPAWN_SETPGROUP;
  }
  posix_spawnattr_setflags(&attributes, flags);

  std::vector<char*> argv;
  for (const std::string& w : words) argv.push_back(const_cast<char*>(w.c_str()));
  argv.push_back(nullptr);
  pid_t pid = -1;
  int rc = posix_spawnp(&pid, argv[0], &actions, &attributes, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  if (rc != 0) {
    errno = rc;
    return -1;
  }
  return pid;
}

int wait_program(int pid) {
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  return status;
}

int stop_program(int pid, int grace_ms) {
  const int saved = errno;
  int status = reaped_within(pid, grace_ms);
  if (status < 0) {
    ::kill(-pid, SIGTERM);
    const bool ended = reaped_within(pid, kTermToKillMs) >= 0;
    ::kill(-pid, SIGKILL);  // what the group still holds, the child itself too if it lingers
    if (!ended) reaped_within(pid, kTermToKillMs);
  }
  errno = saved;
  return status;
}

}  // namespace plat
