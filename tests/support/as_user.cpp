// A child process under a user who is not root.
#include "tests/support/as_user.h"

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

namespace testing_support {
namespace {

// The current directory and what it holds become the user's.
bool give_current_directory(const passwd& user) {
  const std::filesystem::path here = std::filesystem::current_path();
  // Mode 0711 lets other users pass through the parent directory without listing it.
  if (chmod(here.parent_path().c_str(), 0711) != 0) return false;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(here)) {
    // lchown changes a symbolic link itself, so a link's target outside the directory keeps its
    // owner.
    if (lchown(entry.path().c_str(), user.pw_uid, user.pw_gid) != 0) return false;
  }
  // The iterator does not yield the directory it starts from.
  return chown(here.c_str(), user.pw_uid, user.pw_gid) == 0;
}

}  // namespace

std::optional<std::string> as_user(const std::function<std::string()>& body) {
  const passwd* nobody = nullptr;
  if (geteuid() == 0) {
    nobody = getpwnam("nobody");
    if (nobody == nullptr || !give_current_directory(*nobody)) return std::nullopt;
  }
  int fds[2];
  if (pipe(fds) != 0) return std::nullopt;
  const pid_t child = fork();
  if (child < 0) return std::nullopt;
  if (child == 0) {
    close(fds[0]);
    // Groups go first: after setuid the process no longer has the right to change them.
    if (nobody != nullptr && (setgroups(0, nullptr) != 0 || setgid(nobody->pw_gid) != 0 ||
                              setuid(nobody->pw_uid) != 0)) {
      // _exit skips the exit handlers and stream buffers that fork copied from the parent.
      _exit(1);
    }
    const std::string out = body();
    // write may take only part of the bytes.
    for (std::size_t done = 0; done < out.size();) {
      const ssize_t n = write(fds[1], out.data() + done, out.size() - done);
      if (n <= 0) _exit(1);
      done += static_cast<std::size_t>(n);
    }
    _exit(0);
  }
  // While the parent holds a write end, its read would never see the end of the data.
  close(fds[1]);
  std::string got;
  char chunk[4096];
  // Read before waiting: a child blocked on a full pipe would never exit.
  for (ssize_t n; (n = read(fds[0], chunk, sizeof chunk)) > 0;) {
    got.append(chunk, static_cast<std::size_t>(n));
  }
  close(fds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return got;
}

}  // namespace testing_support
