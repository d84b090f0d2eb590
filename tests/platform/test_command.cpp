// The command interpreter: COPY in process, the LHA archiver, unknown commands, the shell.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/chain.h"
#include "platform/command.h"
#include "platform/spawn.h"
#include "platform/text_screen.h"
#include "tests/platform/drive_sandbox.h"

using namespace testing_support;

namespace {

// Trailing blanks of a screen row dropped.
std::string row_text(int row) {
  std::string text = screen_row(row);
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

struct CommandTest : ::testing::Test {
  HeadlessSession session;
  DriveSandbox box;
  CommandTest() { plat::set_cursor(2, 0); }
};

}  // namespace

TEST(CommandWords, SplitAtBlanksAndTabsOutsideDoubleQuotes) {
  using Words = std::vector<std::string>;
  const std::pair<const char*, Words> cases[] = {
      {"  COPY\tA:README  C:\\BRACK\\. ", {"COPY", "A:README", "C:\\BRACK\\."}},
      {"COPY \"C:\\MY DIST\\README\" C:\\X", {"COPY", "C:\\MY DIST\\README", "C:\\X"}},
      {"A\"B C\"D \"\"", {"AB CD", ""}},              // quotes within a word; an empty word
      {"\"SAY \"\"HI\"\"\" X", {"SAY \"HI\"", "X"}},  // two quotes within quotes are one
      {"\"OPEN TO THE END", {"OPEN TO THE END"}},
      {" \t ", {}},
  };
  for (const auto& [line, words] : cases) EXPECT_EQ(plat::command_words(line), words) << line;
  // A word comes back from the line it was written into, whatever it holds.
  for (const char* word : {"C:\\DIST\\README", "C:\\MY DIST\\README", "TAB\tAND \"QUOTE\""}) {
    EXPECT_EQ(plat::command_words("LHA " + plat::command_word(word) + " X"),
              (Words{"LHA", word, "X"}));
  }
  EXPECT_EQ(plat::command_word("C:\\DIST\\README"), "C:\\DIST\\README");
}

TEST_F(CommandTest, CopyPutsTheFileIntoADirectoryTargetUnderItsOwnName) {
  box.make_dirs("Dist");
  box.make_dirs("Brack");
  write_file(box.path("Dist/ReadMe"), std::string("text\0\x1a\r\n", 8));
  for (const char* target : {"D:\\BRACK\\.", "D:\\BRACK\\", "d:/brack", "\\BRACK"}) {
    std::filesystem::remove(box.path("Brack/ReadMe"));
    plat::set_cursor(2, 0);
    EXPECT_TRUE(plat::run_command_line(std::string("COPY D:\\DIST\\README ") + target));
    EXPECT_EQ(read_file(box.path("Brack/ReadMe")), std::string("text\0\x1a\r\n", 8)) << target;
    EXPECT_EQ(row_text(2), "        1 file(s) copied") << target;
    EXPECT_EQ(plat::cursor_row(), 3);
  }
}

TEST_F(CommandTest, CopyToAFileNameReplacesAnExistingFileOfAnyCase) {
  write_file(box.path("SRC.TXT"), "new");
  write_file(box.path("dest.txt"), "old");
  EXPECT_TRUE(plat::run_command_line("copy src.txt DEST.TXT"));
  EXPECT_EQ(read_file(box.path("dest.txt")), "new");
  EXPECT_FALSE(std::filesystem::exists(box.path("DEST.TXT")));
  EXPECT_FALSE(plat::run_command_line("COPY SRC.TXT D:"));  // a drive alone: its current directory
  EXPECT_EQ(row_text(3), "File cannot be copied onto itself");
  EXPECT_EQ(row_text(4), "        0 file(s) copied");
}

TEST_F(CommandTest, CopyReportsWhatWentWrongOnTheScreen) {
  EXPECT_FALSE(plat::run_command_line("COPY D:\\NOPE D:\\X"));
  EXPECT_EQ(row_text(2), "File not found - D:\\NOPE");
  EXPECT_EQ(row_text(3), "        0 file(s) copied");
  write_file(box.path("A"), "a");
  EXPECT_FALSE(plat::run_command_line("COPY A Q:\\X"));
  EXPECT_EQ(row_text(4), "Invalid drive");
  EXPECT_FALSE(plat::run_command_line("COPY A MISSING\\DIR\\X"));
  EXPECT_EQ(row_text(6), "Path not found");
  EXPECT_EQ(row_text(7), "        0 file(s) copied");
  EXPECT_FALSE(plat::run_command_line("COPY"));
  EXPECT_EQ(row_text(8), "Required parameter missing");
}

TEST_F(CommandTest, UnknownCommandsAreRefusedAndNothingReachesAShell) {
  EXPECT_FALSE(plat::run_command_line("DEL *.* ; touch HACKED"));
  plat::run_command_line("ALPHA e /mc X");  // ends in LHA, but is no archiver
  EXPECT_EQ(row_text(2), "Bad command or file name");
  EXPECT_EQ(row_text(3), "Bad command or file name");
  EXPECT_FALSE(std::filesystem::exists(box.path("HACKED")));
  plat::run_command_line("   ");
  EXPECT_EQ(plat::cursor_row(), 4);
}

TEST_F(CommandTest, LhaExtractsIntoTheCurrentDirectoryOverwritingAndShowsItsOutput) {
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

  EXPECT_TRUE(plat::run_command_line("D:LHA e /mc d:\\dist\\brack1.pak"));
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

TEST_F(CommandTest, LhaWithoutAnArchiverOrArchiveSaysSo) {
  write_file(box.path("X.PAK"), "not really");
  box.set_env("PATH", box.path("empty-bin"));
  EXPECT_FALSE(plat::run_command_line("LHA e /mc X.PAK"));
  EXPECT_EQ(row_text(2), "LHA archiver not found: install the lha program");
  EXPECT_FALSE(plat::run_command_line("A:LHA e /mc NONE.PAK"));
  EXPECT_EQ(row_text(3), "File not found - NONE.PAK");
  EXPECT_FALSE(plat::run_command_line("LHA l X.PAK"));
  EXPECT_EQ(row_text(4), "LHA: only the extract command (LHA e ARCHIVE) is available");
  // An archiver that ends with an error status has failed, whatever it printed.
  box.make_dirs("bin");
  write_file(box.path("bin/lha"), "#!/bin/sh\necho 'LHa: Fatal error'\nexit 1\n");
  std::filesystem::permissions(box.path("bin/lha"), std::filesystem::perms::owner_all);
  box.set_env("PATH", box.path("bin"));
  EXPECT_FALSE(plat::run_command_line("LHA e /mc X.PAK"));
  EXPECT_EQ(row_text(5), "LHa: Fatal error");
}

TEST_F(CommandTest, TheShellRunsAndItsAbsenceIsReported) {
  box.set_env("SHELL", "/bin/true");
  EXPECT_TRUE(plat::run_interactive_shell());
  box.set_env("SHELL", box.path("no-shell"));
  EXPECT_FALSE(plat::run_interactive_shell());
}
