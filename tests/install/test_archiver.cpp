// The installer's archiver command: extraction by the system's lha with its output on the
// screen, the programs it wrote made executable, and what it says when it cannot run.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "install/archiver.h"
#include "platform/chain.h"
#include "platform/dos_names.h"
#include "platform/spawn.h"
#include "platform/text_screen.h"
#include "tests/platform/command_screen.h"

using namespace testing_support;

namespace {

using ArchiverTest = CommandScreenTest;

TEST_F(ArchiverTest, LhaExtractsIntoTheCurrentDirectoryOverwritingAndShowsItsOutput) {
  if (plat::find_program("lha").empty()) GTEST_SKIP() << "no lha archiver installed";
  box.make_dirs("Dist/pack");
  box.make_dirs("Target");
  write_file(box.path("Dist/pack/A.TXT"), "first");
  write_file(box.path("Dist/pack/Two.Dat"), "second");
  write_file(box.path("Dist/pack/RUN"), "#!/bin/sh\n");
  int pid =
      plat::start_program({"lha", "a", box.path("Dist/BRACK1.PAK"), "A.TXT", "Two.Dat", "RUN"}, -1,
                          -1, -1, box.path("Dist/pack"));
  ASSERT_GE(pid, 0);
  plat::wait_program(pid);
  write_file(box.path("Target/A.TXT"), "old");
  ASSERT_TRUE(plat::change_directory("TARGET"));

  EXPECT_TRUE(install::run_command("D:LHA e /mc d:\\dist\\brack1.pak"));
  EXPECT_EQ(read_file(box.path("Target/A.TXT")), "first");
  EXPECT_EQ(read_file(box.path("Target/Two.Dat")), "second");
  // The archive keeps no file modes: what starts like a program becomes executable again.
  EXPECT_EQ(access(box.path("Target/RUN").c_str(), X_OK), 0);
  struct stat text {};
  ASSERT_EQ(stat(box.path("Target/A.TXT").c_str(), &text), 0);
  EXPECT_EQ(text.st_mode & 0111, 0u);
  std::string shown = row_text(2) + "|" + row_text(3);
  EXPECT_NE(shown.find("A.TXT"), std::string::npos) << shown;
  EXPECT_NE(shown.find("Two.Dat"), std::string::npos) << shown;
  EXPECT_GE(plat::cursor_row(), 4);
}

TEST_F(ArchiverTest, LhaWithoutAnArchiverOrArchiveSaysSo) {
  write_file(box.path("X.PAK"), "not really");
  box.set_env("PATH", box.path("empty-bin"));
  EXPECT_FALSE(install::run_command("LHA e /mc X.PAK"));
  EXPECT_EQ(row_text(2), "LHA archiver not found: install the lha program");
  EXPECT_FALSE(install::run_command("A:LHA e /mc NONE.PAK"));
  EXPECT_EQ(row_text(3), "File not found - NONE.PAK");
  EXPECT_FALSE(install::run_command("LHA l X.PAK"));
  EXPECT_EQ(row_text(4), "LHA: only the extract command (LHA e ARCHIVE) is available");
  EXPECT_FALSE(install::run_command("ALPHA e /mc X.PAK"));  // ends in LHA, but is no archiver
  EXPECT_EQ(row_text(5), "Bad command or file name");
  // An archiver that ends with an error status has failed, whatever it printed.
  box.make_dirs("bin");
  write_file(box.path("bin/lha"), "#!/bin/sh\necho 'LHa: Fatal error'\nexit 1\n");
  std::filesystem::permissions(box.path("bin/lha"), std::filesystem::perms::owner_all);
  box.set_env("PATH", box.path("bin"));
  EXPECT_FALSE(install::run_command("LHA e /mc X.PAK"));
  EXPECT_EQ(row_text(6), "LHa: Fatal error");
}

}  // namespace
