// The --output file and standard output of reports from the command line: nothing of the
// user's beside the output is touched, runs started together onto one new name leave one whole
// file and say so to the others, --force follows no link another user planted, the report is
// streamed in bounded memory whatever its size, and no run ends by abort.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/journal/programs.h"
#include "tests/support/environment_variables.h"
#include "tests/support/headless_session.h"

namespace {

namespace fs = std::filesystem;
using testing_support::read_file;
using testing_support::write_file;

// A run of brack2 started and not yet waited for, its output in files of its own.
struct Child {
  pid_t pid = -1;
  std::string out, err;
};

Child start_brack2(const std::string& dir, std::vector<std::string> args, const std::string& tag) {
  Child c{-1, dir + "/.out." + tag, dir + "/.err." + tag};
  const std::string program = programs::bin("brack2"), tmp = dir + "/.tmp";
  fs::create_directories(tmp);
  args.insert(args.begin(), program);
  c.pid = fork();
  if (c.pid == 0) {
    dup2(::open(c.out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), 1);
    dup2(::open(c.err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), 2);
    if (chdir(dir.c_str()) != 0) _exit(125);
    testing_support::set_variable("TMPDIR", tmp);
    testing_support::set_variable("BRACK_TODAY", "1991-06-15");
    testing_support::unset_variable("BRACK_DRIVES");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    _exit(126);
  }
  return c;
}

struct Ended {
  int exit_code = -1;
  std::string err;
  long peak_kib = 0;  // the most memory it held (resident), as /usr/bin/time -v reports it
};

Ended wait_for(const Child& c) {
  int status = 0;
  rusage usage{};
  wait4(c.pid, &status, 0, &usage);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, read_file(c.err), usage.ru_maxrss};
}

bool contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

std::vector<std::string> names_in(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// The user's files beside an output, named as a backup or an editor's swap file would be (once
// taken for the leftovers of a write cut off), stay through the command line's --output and
// the report program's disk file; a leftover of the suite's own goes.
TEST(OutputFile, TheUsersFilesBesideTheOutputStay) {
  const std::string dir = programs::sample({"--codes", "4"});
  const std::vector<std::string> users = {".summary.csv.backup", ".summary.csv.swp123",
                                          ".REPORT.TXT.backup", ".REPORT.TXT.orig01"};
  for (const std::string& name : users) write_file(dir + "/" + name, "the user's own\n");
  write_file(dir + "/.GONE.TXT.brackenfolio~Kk7Ll8", "left by a killed run");

  const programs::Run csv =
      programs::run(dir, {programs::bin("brack2"), "--report", "1", "--output", "summary.csv"});
  EXPECT_EQ(csv.exit_code, 0) << csv.err;
  programs::report_file(dir, 4, "01-01-90", "12-31-90", "REPORT.TXT");
  for (const std::string& name : users) {
    EXPECT_EQ(read_file(dir + "/" + name), "the user's own\n") << name;
  }
  EXPECT_FALSE(fs::exists(dir + "/.GONE.TXT.brackenfolio~Kk7Ll8"));
}

// Twenty runs started together onto one new name without --force (each long enough that they
// all find the name free before the first is done): one writes its whole report, every other
// says the name is there with its own status, and nothing is left beside it.
TEST(OutputFile, RunsAtOnceWithoutForceLeaveOneWholeFile) {
  const std::string dir = programs::sample({"--transactions", "10000", "--codes", "6"});
  const std::vector<std::string> report = {"--report", "4",        "--from",
                                           "01-01-89", "--format", "csv"};
  const programs::Run alone = programs::run(dir, [&] {
    std::vector<std::string> argv = {programs::bin("brack2")};
    argv.insert(argv.end(), report.begin(), report.end());
    return argv;
  }());
  ASSERT_EQ(alone.exit_code, 0) << alone.err;

  std::vector<std::string> args = report;
  args.insert(args.end(), {"--output", "SAME.CSV"});
  std::vector<Child> children;
  for (int i = 0; i < 20; ++i) children.push_back(start_brack2(dir, args, std::to_string(i)));
  int written = 0;
  for (const Child& c : children) {
    const Ended e = wait_for(c);
    if (e.exit_code == 0) {
      ++written;
      continue;
    }
    EXPECT_EQ(e.exit_code, 19) << e.err;
    EXPECT_EQ(e.err, "brack2: SAME.CSV is there: nothing written (--force replaces it)\n");
  }
  EXPECT_EQ(written, 1);
  EXPECT_EQ(read_file(dir + "/SAME.CSV"), alone.out);
  for (const std::string& name : names_in(dir)) {
    EXPECT_FALSE(contains(name, "brackenfolio~")) << name;
  }
}

// In a directory others may write, --force replaces what the user's own link leads to, but a
// link another user planted at the name is refused: the file it leads to and the link stay.
TEST(OutputFile, ForceFollowsNoLinkAnotherUserOwns) {
  const passwd* other = getpwnam("nobody");
  if (geteuid() != 0 || other == nullptr) GTEST_SKIP() << "needs root, to act as another user";
  const std::string dir = programs::sample({"--codes", "4"});
  ASSERT_EQ(chmod(dir.c_str(), 01777), 0);
  write_file(dir + "/VICTIM", "root's own\n");
  fs::create_symlink(dir + "/VICTIM", dir + "/SHARED.CSV");
  ASSERT_EQ(lchown((dir + "/SHARED.CSV").c_str(), other->pw_uid, other->pw_gid), 0);
  const programs::Run r = programs::run(dir, {programs::bin("brack2"), "--report", "1", "--format",
                                              "csv", "--output", "SHARED.CSV", "--force"});
  EXPECT_EQ(r.exit_code, 20);
  EXPECT_EQ(r.err,
            "brack2: SHARED.CSV is a link another user owns: not followed, nothing written\n");
  EXPECT_EQ(read_file(dir + "/VICTIM"), "root's own\n");
  EXPECT_TRUE(fs::is_symlink(dir + "/SHARED.CSV"));
}

// With BRACK.PRO's pages of 32,767 lines a line of report text each, a week of the register is
// some 20 MB of page ends; over 32,767 long records the code list's CSV and the payee list's
// JSON are large too. Each is streamed: into the --output file's temporary or, for standard
// output, a spool that spills to TMPDIR; the memory the run holds stays under 16 MB.
TEST(OutputFile, AReportOfAnySizeIsStreamedInBoundedMemory) {
  const std::string dir =
      programs::sample({"--transactions", "32767", "--layout", "long", "--codes", "30"});
  std::string profile = read_file(dir + "/BRACK.PRO");
  for (const char* key : {"LENGTH OF PAGE", "LINES PER PAGE"}) {
    const std::size_t at = profile.find(key);
    ASSERT_NE(at, std::string::npos) << key;
    profile.replace(
        at, profile.find("\r\n", at) - at,
        std::string(key) + " " + (std::string(key) == "LENGTH OF PAGE" ? "32767" : "1"));
  }
  write_file(dir + "/BRACK.PRO", profile);

  const struct {
    std::vector<std::string> args;
    std::uintmax_t at_least;  // bytes
  } reports[] = {
      {{"--report", "4", "--from", "01-01-90", "--to", "01-07-90", "--format", "dos"}, 16u << 20},
      {{"--report", "6", "--from", "01-01-89", "--format", "csv"}, 3u << 20},
      {{"--report", "8", "--from", "01-01-89", "--payee", "ALL", "--format", "json"}, 8u << 20},
  };
  for (const auto& report : reports) {
    for (const bool to_file : {true, false}) {
      SCOPED_TRACE(report.args[1] + (to_file ? " to a file" : " to standard output"));
      std::vector<std::string> args = report.args;
      if (to_file) args.insert(args.end(), {"--output", "BIG.OUT", "--force"});
      const Child c = start_brack2(dir, args, "big");
      const Ended e = wait_for(c);
      ASSERT_EQ(e.exit_code, 0) << e.err;
      const std::uintmax_t size = fs::file_size(to_file ? dir + "/BIG.OUT" : c.out);
      EXPECT_GT(size, report.at_least);
#if !defined(BRACK_SANITIZED) && defined(NDEBUG)
      EXPECT_LT(e.peak_kib, 16 * 1024) << size << " bytes";
#endif
      fs::remove(c.out);
    }
  }
  EXPECT_TRUE(fs::is_empty(dir + "/.tmp"));  // the spool leaves nothing there
}

// Memory run out (an address-space limit set with ulimit -v, and an activity log far larger
// than it) is one line and the status for internal errors from the command line, and the
// run-time error 7 in the report program, never an abort; a working directory removed under a
// run is said in words.
TEST(OutputFile, NoAbortWhenMemoryRunsOutOrTheDirectoryGoes) {
#ifdef BRACK_SANITIZED
  GTEST_SKIP() << "the sanitizers' shadow memory needs more address space than any limit here";
#endif
  const std::string dir = programs::sample({"--codes", "4"});
  fs::resize_file(dir + "/ACTIVITY.LOG", 256u << 20);  // sparse: no disk taken
  const std::string limited = "ulimit -v 49152 && exec \"$0\" \"$@\"";
  const programs::Run command_line =
      programs::run(dir, {"/bin/sh", "-c", limited, programs::bin("brack2"), "--report", "9"});
  EXPECT_EQ(command_line.exit_code, 70);
  EXPECT_EQ(command_line.err, "brack2: out of memory\n");
  EXPECT_EQ(command_line.out, "");

  const programs::Run screen =
      programs::run(dir, {"/bin/sh", "-c", limited, programs::bin("brack2"), "--headless", "--keys",
                          "9S", "--dump-screen", dir + "/screen.txt"});
  EXPECT_EQ(screen.exit_code, 3) << screen.err;
  const std::vector<std::string> rows = programs::lines_of(read_file(dir + "/screen.txt"));
  ASSERT_EQ(rows.size(), 25u);
  EXPECT_TRUE(contains(rows[24], " 7 in ")) << rows[24];

  const std::string gone = dir + "/gone";
  fs::create_directory(gone);
  const std::string in_gone = "cd \"$1\" && rmdir \"$1\" && shift && exec \"$0\" \"$@\"";
  const programs::Run removed = programs::run(
      dir,
      {"/bin/sh", "-c", in_gone, programs::bin("brack2"), gone, "--report", "1", "../CHECKING"});
  EXPECT_EQ(removed.exit_code, 15);
  EXPECT_EQ(removed.err,
            "brack2: ../CHECKING has no place: the current directory cannot be read (No such "
            "file or directory)\n");
}

}  // namespace
