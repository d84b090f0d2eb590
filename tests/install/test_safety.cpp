// What the installer must never do: replace the user's accounts or profile on a reinstall,
// write anywhere for a directory name DOS cannot have, show success after a step failed, or
// pass a space check with less room than the files take.
#include <signal.h>
#include <sys/wait.h>

#include <cstring>
#include <sstream>

#include "tests/install/install_fixture.h"
#include "tests/support/environment_variables.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/processes.h"

namespace {

using namespace install_tests;

const std::string kInstallIntoBrack = "1{Enter}{Enter}y ";
const std::string kFailureTail = "  Press any key to return to the menu";

// The row without its leading and trailing blanks.
std::string row_trimmed(int row) {
  const std::string text = screen_row(row);
  const auto first = text.find_first_not_of(' ');
  return first == std::string::npos ? ""
                                    : text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Every path under a directory with the bytes of its files, to see that nothing changed.
std::map<std::string, std::string> tree(const std::string& dir) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(dir)) {
    files[entry.path().string()] = entry.is_regular_file() ? read_file(entry.path()) : "(dir)";
  }
  return files;
}

bool work_directory_left(const std::string& dir) {
  for (const auto& entry : fs::directory_iterator(dir)) {
    if (entry.path().filename().string().starts_with("~INSTALL")) return true;
  }
  return false;
}

TEST_F(InstallFlow, ReinstallKeepsTheUsersFilesAndUpdatesThePrograms) {
  if (!lha_installed()) GTEST_SKIP() << "no lha archiver installed";
  write_distribution();
  ASSERT_EQ(run(kInstallIntoBrack, dist_), 0);
  const std::string target = disk_ + "/BRACK";
  // A while of bookkeeping: records and profile changed, an index lost, the savings account
  // given up, the activity log kept under a lower-case name.
  write_file(target + "/CHECKING.DTA", "the user's records");
  write_file(target + "/BRACK.PRO", "the user's profile");
  fs::remove(target + "/CHECKING.SOR");
  fs::remove(target + "/SAVINGS.DEF");
  fs::remove(target + "/SAVINGS.DTA");
  fs::rename(target + "/ACTIVITY.LOG", target + "/activity.log");
  // The next version of the distribution.
  write_file(dist_ + "/README", "Read me again.\r\n");
  make_archive("BRACK1.PAK", {{"BRACK2.EXE", "#!/bin/sh\necho main program 2\n"}});
  make_archive("BRACK2.PAK", {{"REPORT.EXE", "#!/bin/sh\necho reports 2\n"}});

  EXPECT_EQ(run("1{Enter}{Enter} ", dist_), 0);
  EXPECT_TEXT(4, 8, "Brackenfolio has been successfully installed.  To begin type:");
  EXPECT_EQ(read_file(target + "/CHECKING.DTA"), "the user's records");
  EXPECT_EQ(read_file(target + "/BRACK.PRO"), "the user's profile");
  EXPECT_FALSE(fs::exists(target + "/CHECKING.SOR"));  // no sample index beside the user's records
  EXPECT_EQ(read_file(target + "/CHECKING.DEF"), "Checking\r\n");
  EXPECT_EQ(read_file(target + "/activity.log"), "1,\"101\"\r\n");
  EXPECT_FALSE(fs::exists(target + "/ACTIVITY.LOG"));
  EXPECT_EQ(read_file(target + "/SAVINGS.DEF"), "Savings\r\n");  // a set the user had no more
  EXPECT_EQ(read_file(target + "/SAVINGS.DTA"), "savings records");
  EXPECT_EQ(read_file(target + "/README"), "Read me again.\r\n");
  EXPECT_EQ(read_file(target + "/BRACK2.EXE"), "#!/bin/sh\necho main program 2\n");
  EXPECT_EQ(read_file(target + "/REPORT.EXE"), "#!/bin/sh\necho reports 2\n");
  EXPECT_EQ(access((target + "/REPORT.EXE").c_str(), X_OK), 0);
  EXPECT_FALSE(work_directory_left(target));
}

// "NOTES OLD" would have made COPY write README over C:\NOTES; "MY DIR" a stray file C:\MY.
TEST_F(InstallFlow, SubdirectoryNamesNoDosDirectoryCanHaveAreRefused) {
  write_distribution();
  write_file(disk_ + "/NOTES", "my notes");
  const auto before = tree(root_);
  const std::string to_field = "1{Enter}{BS}{BS}{BS}{BS}{BS}{BS}";
  for (const std::string name :
       {"NOTES OLD", "MY DIR", "BRACK\\A B", "A\"B", "A*B", "A+B", "A,B", "A/B", "A:B", "A;B",
        "A<B", "A=B", "A>B", "A?B", "A[B", "A]B", "A|B"}) {
    EXPECT_EQ(run(to_field + name + "{Enter}", dist_), 3) << name;
    EXPECT_TEXT(24, 5, "Error creating new directory.  Press any key to enter a new one") << name;
    EXPECT_EQ(screen_attr(24, 5), 0x4F);
    EXPECT_EQ(screen_row(19), std::string(80, ' ')) << name;  // no offer to create it
    EXPECT_EQ(tree(root_), before) << name;
  }
  // A key: the field again with the text kept; nothing is written on the way out either.
  EXPECT_EQ(run(to_field + "NOTES OLD{Enter} ", dist_), 3);
  EXPECT_EQ(screen_row(24), std::string(80, ' '));
  EXPECT_TEXT(14, 11, "NOTES OLD ");
  EXPECT_EQ(plat::cursor_col(), 20);
  EXPECT_EQ(run(to_field + "NOTES OLD{Enter} {Enter}y {Esc}{Esc}q", dist_), 0);
  EXPECT_EQ(tree(root_), before);
  EXPECT_EQ(read_file(disk_ + "/NOTES"), "my notes");
}

// Each way the archiver can fail: the messages stay under the heading, one line says what
// failed, nothing of the archive reaches the target, and a key brings the menu back.
TEST_F(InstallFlow, ArchiverFailuresStopTheInstallation) {
  if (!lha_installed()) GTEST_SKIP() << "no lha archiver installed";
  const std::string copied = "        1 file(s) copied";
  struct Case {
    const char* what;
    std::function<void()> arrange;
    std::vector<std::string> lines;  // the commands' own, from row 2 on
    std::string failure;
  } cases[] = {
      {"README missing",
       [&] { fs::remove(dist_ + "/README"); },
       {"File not found - C:\\DIST\\README", "        0 file(s) copied"},
       "README could not be copied."},
      {"archiver missing",
       [&] { testing_support::set_variable("PATH", root_ + "/empty"); },
       {copied, "LHA archiver not found: install the lha program"},
       "BRACK1.PAK could not be unpacked."},
      {"archiver failing",
       [&] { put_on_path("lha", "#!/bin/sh\necho 'LHa: Fatal error: broken' >&2\nexit 2\n"); },
       {copied, "LHa: Fatal error: broken"},
       "BRACK1.PAK could not be unpacked."},
      {"archiver printing garbage",
       [&] { put_on_path("lha", "#!/bin/sh\nprintf '\\033[2J\\001@#\\n'\n"); },
       {copied, "[2J@#"},
       "BRACK2.EXE was not unpacked completely."},
      {"archiver writing another file",
       [&] { put_on_path("lha", "#!/bin/sh\necho 'echo other' >BRACK2.EXE\n"); },
       {copied},
       "BRACK2.EXE was not unpacked completely."},
      {"damaged archive",
       [&] { write_file(dist_ + "/BRACK1.PAK", "-lh5- not an archive"); },
       {copied},
       "BRACK1.PAK cannot be read."},
      {"program that cannot run",
       [&] {
         make_archive("BRACK1.PAK", {{"BRACK2.EXE", "MZ a DOS program"}});
       },
       {copied},
       "BRACK2.EXE cannot be started."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(disk_ + "/BRACK");
    testing_support::set_variable("PATH", saved_path_);
    write_distribution();
    c.arrange();
    EXPECT_EQ(run(kInstallIntoBrack, dist_), 3);
    EXPECT_TEXT(0, 0, "Installing Brackenfolio");
    for (std::size_t i = 0; i < c.lines.size(); ++i)
      EXPECT_TEXT(2 + static_cast<int>(i), 0, c.lines[i]);
    EXPECT_EQ(row_trimmed(24), c.failure + kFailureTail);
    EXPECT_EQ(screen_attr(24, static_cast<int>(screen_row(24).find_first_not_of(' '))), 0x4F);
    EXPECT_EQ(plat::cursor_row(), 24);
    EXPECT_EQ(plat::cursor_col(), static_cast<int>(screen_row(24).find_last_not_of(' ')) + 2);
    EXPECT_EQ(fs::exists(disk_ + "/BRACK/README"), c.lines[0] == copied);
    EXPECT_FALSE(fs::exists(disk_ + "/BRACK/BRACK2.EXE"));
    EXPECT_FALSE(work_directory_left(disk_ + "/BRACK"));

    fs::remove_all(disk_ + "/BRACK");
    EXPECT_EQ(run(kInstallIntoBrack + " 2", dist_), 0);
    EXPECT_EQ(screen_row(4), std::string(80, ' '));  // the closing screen after Quit
    EXPECT_TEXT(15, 24, "Thank you for using Brackenfolio");
  }
}

// A disk that fills up during extraction (files limited to 64 KB): the program that did not
// fit is reported, and the one installed before stays whole.
TEST_F(InstallFlow, DiskFillingDuringExtractionKeepsTheInstalledPrograms) {
  if (!lha_installed()) GTEST_SKIP() << "no lha archiver installed";
  write_distribution();
  ASSERT_EQ(run(kInstallIntoBrack, dist_), 0);
  const std::string target = disk_ + "/BRACK";
  make_archive("BRACK2.PAK", {{"REPORT.EXE", "#!/bin/sh\n" + std::string(300000, '#') + "\n"},
                              {"SETUP.EXE", "#!/bin/sh\necho setup\n"}});
  {
    testing_support::FileSizeLimit limit(64 * 1024);
    EXPECT_EQ(run("1{Enter}{Enter} ", dist_), 3);
  }
  EXPECT_EQ(row_trimmed(24), "REPORT.EXE was not unpacked completely." + kFailureTail);
  std::string shown;
  for (int row = 2; row < 24; ++row) shown += screen_row(row) + "\n";
  EXPECT_NE(shown.find("REPORT.EXE"), std::string::npos) << shown;  // the archiver's lines
  EXPECT_EQ(read_file(target + "/REPORT.EXE"), "#!/bin/sh\necho reports\n");
  EXPECT_FALSE(fs::exists(target + "/SETUP.EXE"));
  EXPECT_FALSE(work_directory_left(target));
}

// The space asked for is what the files unpack to when that is more than the fixed figure,
// for the hard disk and for each diskette step; the message keeps its words.
TEST_F(InstallFlow, SpaceCheckAsksForWhatTheArchivesUnpackTo) {
  if (!lha_installed()) GTEST_SKIP() << "no lha archiver installed";
  write_distribution();
  const std::string report = "#!/bin/sh\n" + std::string(600000, '#') + "\n";
  make_archive("BRACK2.PAK", {{"REPORT.EXE", report}});
  std::size_t whole =
      kReadme.size() + std::string("#!/bin/sh\necho main program\n").size() + report.size();
  for (const auto& [name, content] : kSample) whole += content.size();

  set_free("C=560000");
  EXPECT_EQ(run("1{Enter}", dist_), 3);
  EXPECT_TEXT(22, 17, std::to_string(whole) + " bytes disk space required.  Available 560000.");
  set_free("C=" + std::to_string(whole));
  EXPECT_EQ(run("1{Enter}", dist_), 3);
  EXPECT_TEXT(13, 13, "Enter the complete name of the destination subdirectory:");

  // A diskette: the first archives fit, the last one needs its own room on the first
  // diskette (no message) and on the further one.
  set_free("A=362496");
  EXPECT_EQ(run("1a{Enter}", dist_), 3);
  EXPECT_TEXT(13, 13, "Enter the complete name of the destination subdirectory:");
  EXPECT_EQ(run("1a{Enter}{Enter} ", dist_), 3);
  EXPECT_TEXT(4, 20, "Please insert another floppy disk and then");
  EXPECT_EQ(run("1a{Enter}{Enter}  ", dist_), 3);
  EXPECT_TEXT(22, 17,
              std::to_string(report.size()) + " bytes disk space required.  Available 362496.");
}

}  // namespace

// The built installer ended by a signal from outside while the archiver writes into its work
// directory: the archiver and what it started end too, and the work directory goes.
TEST_F(InstallFlow, ASignalWhileTheArchiverRunsLeavesNothingBehind) {
  write_distribution_with_built_installer();
  const std::string pids = root_ + "/archiver-pids";
  // It writes part of a member, starts a sleeper of its own and waits for it.
  put_on_path("lha", "#!/bin/sh\necho partial >BRACK2.EXE\nsleep 30 &\necho $$ $! >" + pids +
                         ".tmp\nmv " + pids + ".tmp " + pids + "\nwait\n");
  auto in_target = [&] {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(disk_ + "/BRACK")) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  };
  for (const int sig : {SIGTERM, SIGHUP, SIGINT}) {
    SCOPED_TRACE(strsignal(sig));
    fs::remove(pids);
    fs::remove_all(disk_ + "/BRACK");
    const int pid = plat::start_program(
        {dist_ + "/INSTALL.EXE", "--headless", "--keys", "1{Enter}{Enter}y "}, -1, -1, -1, dist_);
    ASSERT_GE(pid, 0);
    for (int waited = 0; !fs::exists(pids) && waited < 10'000; waited += 10) usleep(10'000);
    ASSERT_TRUE(fs::exists(pids)) << "the archiver never ran";
    const std::vector<std::string> before = in_target();
    ASSERT_EQ(before.size(), 2u);
    EXPECT_TRUE(before[1].starts_with("~INSTALL.")) << before[1];
    kill(pid, sig);
    const int status = plat::wait_program(pid);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig) << "wait status " << status;
    std::istringstream archiver_pids(read_file(pids));
    int archiver = 0, sleeper = 0;
    archiver_pids >> archiver >> sleeper;
    EXPECT_TRUE(testing_support::ends_within(archiver, std::chrono::milliseconds(2000)))
        << "the archiver is still running";
    EXPECT_TRUE(testing_support::ends_within(sleeper, std::chrono::milliseconds(2000)))
        << "what the archiver started is still running";
    EXPECT_EQ(in_target(), std::vector<std::string>{"README"});
  }
}
