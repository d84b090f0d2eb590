/*
 * Runs programs as child processes for the tests and hands back their exit code and output. run()
 * does the forking, and sample() and report_file() build their command lines on top of it. The
 * date a child sees is one process-wide string, which TodayIs swaps and restores and run() passes
 * on through the environment.
 */
#include "tests/journal/programs.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "tests/support/environment_variables.h"
#include "tests/support/headless_session.h"

namespace programs {

namespace {
std::string& today() {
  static std::string date = "1991-06-15";
  return date;
}
}  // namespace

// before_ is initialized before the body overwrites the date, so nested objects unwind correctly
// when destroyed in reverse order.
TodayIs::TodayIs(const std::string& iso_date) : before_(today()) { today() = iso_date; }
TodayIs::~TodayIs() { today() = before_; }
std::string today_date() { return today(); }

Run run(const std::string& dir, std::vector<std::string> argv) {
  const std::string out = dir + "/.stdout", err = dir + "/.stderr", tmp = dir + "/.tmp";
  std::filesystem::create_directories(tmp);
  const pid_t pid = fork();
  if (pid == 0) {
    // Truncation matters because runs in the same directory share these two files.
    dup2(::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), 1);
    dup2(::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), 2);
    if (chdir(dir.c_str()) != 0) _exit(125);
    testing_support::set_variable("TMPDIR", tmp);
    testing_support::set_variable("BRACK_TODAY", today());
    testing_support::unset_variable("BRACK_DRIVES");
    // The pointers refer into argv's own strings, so argv must stay unchanged until execvp.
    std::vector<char*> args;
    for (std::string& a : argv) args.push_back(a.data());
    args.push_back(nullptr);
    execvp(args[0], args.data());
    // Reached only when execvp fails; _exit keeps the forked copy from running on into the test or
    // its exit handlers.
    _exit(126);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  Run r;
  // A child ended by a signal has no exit status and yields -1.
  r.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  r.out = testing_support::read_file(out);
  r.err = testing_support::read_file(err);
  return r;
}

std::string bin(const std::string& program) { return std::string(BRACK_BIN_DIR) + "/" + program; }

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

std::string stripped(const std::string& text) {
  const std::size_t a = text.find_first_not_of(' '), b = text.find_last_not_of(' ');
  return a == std::string::npos ? "" : text.substr(a, b - a + 1);
}

std::string sample(const std::vector<std::string>& options) {
  const std::string dir = testing_support::temp_dir() + "/accounts";
  std::vector<std::string> argv = {bin("brack2"), "--sample", dir};
  argv.insert(argv.end(), options.begin(), options.end());
  const Run made = run(testing_support::temp_dir(), argv);
  EXPECT_EQ(made.exit_code, 0) << made.err;
  return dir;
}

std::string report_file(const std::string& dir, int report, const std::string& low,
                        const std::string& high, const std::string& out_name,
                        const std::string& second) {
  const auto digits = [](const std::string& date) {
    std::string d;
    for (const char c : date) {
      if (c != '-') d += c;
    }
    return d;
  };
  // Report 1 from 03-01-90 to 02-28-91 into R1.TXT gives
  // 1030190{Enter}022891{Enter}A{F10}DR1.TXT{Enter}{Enter}{Esc}Q.
  std::string keys = second.empty() ? "" : "C" + second + "{Enter}";
  keys += std::to_string(report) + digits(low) + "{Enter}" + digits(high) + "{Enter}";
  if (report <= 3) keys += "A{F10}";
  keys += "D" + out_name + "{Enter}{Enter}{Esc}Q";
  // Without this, a failed run could return an earlier report's bytes.
  std::filesystem::remove(dir + "/" + out_name);
  const Run r = run(dir, {bin("brack2"), "--headless", "--keys", keys, "CHECKING"});
  EXPECT_EQ(r.exit_code, 0) << r.err;
  return testing_support::read_file(dir + "/" + out_name);
}

}  // namespace programs
