/*
 * Starts the program in a forked child, polls until it ends, and gathers what it left in files
 * into an Outcome. run_headless leaves the process itself to run_brack2 and then adds the rows of
 * the screen dump. The error file, the dump and the tmp directory have fixed names in the parent
 * of `dir`, so runs sharing that parent must follow one another.
 */
#include "tests/fault/brack2_run.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "tests/support/environment_variables.h"
#include "tests/support/headless_session.h"

namespace fault {

constexpr std::chrono::seconds kRunTimeLimit{60};

std::string Outcome::screen() const {
  std::string out;
  for (const std::string& r : rows) out += r + "\n";
  return out;
}

Outcome run_brack2(const std::string& dir, std::vector<std::string> args, const std::string& drives,
                   const std::string& programs) {
  const std::string work = std::filesystem::path(dir).parent_path().string();
  const std::string tmp = work + "/tmp", errors = work + "/errors.txt";
  std::filesystem::create_directories(tmp);
  const std::string program = programs + "/brack2";
  args.insert(args.begin(), program);
  const pid_t pid = fork();
  if (pid == 0) {
    // The parent reads this file only after the child has ended; a pipe left unread until then
    // could fill and block the child.
    const int fd = ::open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(fd, 2);
    // From here a relative program path would be looked up from `dir`.
    if (chdir(dir.c_str()) != 0) _exit(125);
    testing_support::set_variable("TMPDIR", tmp);
    testing_support::set_variable("BRACK_TODAY", "1991-06-15");
    if (drives.empty()) {
      testing_support::unset_variable("BRACK_DRIVES");
    } else {
      testing_support::set_variable("BRACK_DRIVES", drives);
    }
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    _exit(126);
  }
  // A run that hangs is ended and fails its test.
  int status = 0;
  const auto deadline = std::chrono::steady_clock::now() + kRunTimeLimit;
  bool timed_out = false;
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid, SIGKILL);
      // Reaps the killed child; its status is a signal, not an exit, so the exit code becomes -1.
      waitpid(pid, &status, 0);
      timed_out = true;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  Outcome r;
  r.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  r.errors = testing_support::read_file(errors);
  if (timed_out) r.errors += "brack2 did not end within the time limit\n";
  return r;
}

Outcome run_headless(const std::string& dir, const std::string& keys, const std::string& drives,
                     const std::string& programs) {
  const std::string dump = std::filesystem::path(dir).parent_path().string() + "/screen.txt";
  // Otherwise a run that ends before dumping could show an earlier run's screen.
  std::filesystem::remove(dump);
  Outcome r =
      run_brack2(dir, {"--headless", "--keys", keys, "--dump-screen", dump}, drives, programs);
  const std::string screen = testing_support::read_file(dump);
  // "A\nB\n" gives two rows, with no empty third; a last line without its newline is still kept.
  for (std::size_t start = 0; start < screen.size();) {
    const std::size_t end = screen.find('\n', start);
    r.rows.push_back(screen.substr(start, end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return r;
}

}  // namespace fault
