// The printer ports: files appended to and commands of the user's own fed through a pipe, one
// print job per close_printers(), a port that takes nothing, and no command left behind.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <thread>

#include "platform/printer.h"
#include "platform/run_error.h"
#include "tests/platform/drive_sandbox.h"
#include "tests/support/dos_error.h"
#include "tests/support/hang_guard.h"
#include "tests/support/processes.h"

using namespace testing_support;

namespace {

// Each test starts and ends with the ports closed.
struct PrinterTest : ::testing::Test {
  DriveSandbox box;
  PrinterTest() { plat::close_printers(); }
  ~PrinterTest() override { plat::close_printers(); }
};

const std::string kPage = std::string("LINE\0\x02\xb3\r\n\x0c", 10);
const std::string kMuch(1 << 20, 'x');  // more than any pipe holds

// The process id a command wrote into the file, once it is there.
pid_t pid_in(const std::string& file) {
  for (int i = 0; i < 500; ++i) {
    std::ifstream in(file);
    pid_t pid = 0;
    if (in >> pid && pid > 0) return pid;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return 0;
}

// A printer command that never reads its input; the pid of the sleep it starts, which is not
// the command itself, is written to SLEEPER.
constexpr const char* kNeverReads = "|sleep 1000 & echo $! > SLEEPER; wait";

// How long a process sent its ending signal may take to be gone, on a busy machine too.
constexpr std::chrono::milliseconds kMoment{2000};

}  // namespace

TEST_F(PrinterTest, AFilePortIsAppendedToWithTheBytesUnchanged) {
  write_file(box.path("printer.out"), "earlier\n");
  box.set_env("BRACK_LPT1", box.path("printer.out"));
  plat::printer_write(0, kPage);
  plat::printer_write(0, kPage);
  plat::close_printers();
  EXPECT_EQ(read_file(box.path("printer.out")), "earlier\n" + kPage + kPage);
}

TEST_F(PrinterTest, UnsetPortsWriteLptFilesInTheCurrentDirectory) {
  box.set_env("BRACK_LPT1", std::nullopt);
  box.set_env("BRACK_LPT2", "");
  plat::printer_write(0, "one");
  plat::printer_write(1, "two");
  plat::close_printers();
  EXPECT_EQ(read_file(box.path("LPT1.PRN")), "one");
  EXPECT_EQ(read_file(box.path("LPT2.PRN")), "two");
}

TEST_F(PrinterTest, ACommandIsTheUsersShellCommandAndEachJobRunsItAfresh) {
  box.set_env("BRACK_LPT2", "|cat >> JOBS; echo END >> JOBS");
  plat::printer_write(1, kPage);
  plat::printer_write(1, kPage);
  plat::close_printers();  // the first job: its command has read everything and ended
  EXPECT_EQ(read_file(box.path("JOBS")), kPage + kPage + "END\n");
  plat::printer_write(1, "second");
  plat::close_printers();
  EXPECT_EQ(read_file(box.path("JOBS")), kPage + kPage + "END\nsecondEND\n");
}

TEST_F(PrinterTest, PortsThatCannotBeOpenedOrWrittenRaise57) {
  HangGuard guard(30);
  box.make_dirs("Dir");
  ASSERT_EQ(mkfifo(box.path("FIFO").c_str(), 0600), 0);
  for (const char* target : {"no/such/dir/file", "Dir", "FIFO"}) {
    box.set_env("BRACK_LPT1", box.path(target));
    EXPECT_EQ(dos_error_of([] { plat::printer_write(0, "x"); }), plat::err::kDeviceIO) << target;
  }
  for (const char* empty : {"|", "|  \t"}) {
    box.set_env("BRACK_LPT1", empty);
    EXPECT_EQ(dos_error_of([] { plat::printer_write(0, "x"); }), plat::err::kDeviceIO);
  }
  // A command that ends without reading: the program gets 57, not SIGPIPE.
  box.set_env("BRACK_LPT1", "|true");
  EXPECT_EQ(dos_error_of([] { plat::printer_write(0, kMuch); }), plat::err::kDeviceIO);
  // A command that fails (one the shell cannot find): 57 at the latest when its job ends.
  box.set_env("BRACK_LPT1", "|no-such-printer-command-here");
  EXPECT_EQ(dos_error_of([] {
              plat::printer_write(0, "x");
              plat::close_printers();
            }),
            plat::err::kDeviceIO);
  EXPECT_EQ(dos_error_of([] { plat::printer_write(2, "x"); }), plat::err::kDeviceUnavailable);
}

TEST_F(PrinterTest, APortThatTakesNothingIsGivenUpThroughTheKeyboardLook) {
  HangGuard guard(30);
  box.set_env("BRACK_LPT1", kNeverReads);
  int looks = 0;
  plat::printer_write(0, kMuch, [&] { return ++looks == 3; });
  EXPECT_EQ(looks, 3);
  const pid_t sleeper = pid_in(box.path("SLEEPER"));
  ASSERT_GT(sleeper, 0);
  EXPECT_TRUE(ends_within(sleeper, kMoment)) << "the command of a job given up is ended";
  // The rest of the job is dropped; the next job starts the command again.
  plat::printer_write(0, kMuch, [] { return false; });
  EXPECT_NO_THROW(plat::close_printers());
  box.set_env("BRACK_LPT1", "|cat > NEXT");
  plat::printer_write(0, "next job");
  plat::close_printers();
  EXPECT_EQ(read_file(box.path("NEXT")), "next job");
}

// The end of a job waits for its command however long it takes, looking at the keyboard (the
// display kept up to date) until the user gives the job up: then the command is ended, and
// that is no failure.
TEST_F(PrinterTest, AJobsEndWaitsForItsCommandUntilTheJobIsGivenUp) {
  HangGuard guard(30);
  box.set_env("BRACK_LPT1", kNeverReads);
  plat::printer_write(0, "x");
  const pid_t sleeper = pid_in(box.path("SLEEPER"));
  ASSERT_GT(sleeper, 0);
  int looks = 0;
  bool ran_while_asked = true;
  EXPECT_NO_THROW(plat::close_printers([&] {
    ran_while_asked = ran_while_asked && running(sleeper);
    return ++looks == 5;
  }));
  EXPECT_EQ(looks, 5);
  EXPECT_TRUE(ran_while_asked);
  EXPECT_TRUE(ends_within(sleeper, kMoment));
}

// The program is ended by a signal from outside once its command runs, and by one the command
// sends the moment it starts, before the program may have made a note of it.
TEST_F(PrinterTest, NoCommandOutlivesTheProgramEndedByASignal) {
  HangGuard guard(30);
  const std::string never_reads = std::string(kNeverReads).substr(1);
  for (const std::string& command : {"|" + never_reads, "|kill $PPID; " + never_reads}) {
    SCOPED_TRACE(command);
    std::remove(box.path("SLEEPER").c_str());
    box.set_env("BRACK_LPT1", command);
    const pid_t program = fork();
    ASSERT_GE(program, 0);
    if (program == 0) {
      plat::printer_write(0, "x");
      for (;;) pause();
    }
    const pid_t sleeper = pid_in(box.path("SLEEPER"));
    ASSERT_GT(sleeper, 0);
    kill(program, SIGTERM);
    int status = 0;
    waitpid(program, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM);
    EXPECT_TRUE(ends_within(sleeper, kMoment));
  }
}
