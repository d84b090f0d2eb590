// The command interpreter: COPY in process, unknown commands, the shell.
#include <gtest/gtest.h>

#include "platform/command.h"
#include "platform/text_screen.h"
#include "tests/platform/command_screen.h"

using namespace testing_support;

namespace {

using CommandTest = CommandScreenTest;

}  // namespace

TEST(CommandWords, SplitAtBlanksAndTabsOutsideDoubleQuotes) {
  using Words = std::vector<std::string>;
  // Quotes group characters but do not end a word, so A"B C"D is the one word AB CD. An unclosed
  // quote runs to the end of the line, and a line of blanks gives no words at all.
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
    // The word stands between two others, so quoting that swallowed a neighbour or split the word
    // would change the list.
    EXPECT_EQ(plat::command_words("LHA " + plat::command_word(word) + " X"),
              (Words{"LHA", word, "X"}));
  }
  EXPECT_EQ(plat::command_word("C:\\DIST\\README"), "C:\\DIST\\README");
}

TEST_F(CommandTest, CopyPutsTheFileIntoADirectoryTargetUnderItsOwnName) {
  box.make_dirs("Dist");
  box.make_dirs("Brack");
  // The length 8 is given because the text holds a NUL, which would otherwise cut it short. With
  // the 0x1A byte it shows that the copy is binary and does not stop at an end-of-file mark.
  write_file(box.path("Dist/ReadMe"), std::string("text\0\x1a\r\n", 8));
  for (const char* target : {"D:\\BRACK\\.", "D:\\BRACK\\", "d:/brack", "\\BRACK"}) {
    // Each round must create the file anew and print on row 2 again, or the round before could
    // satisfy the checks. The copy keeps the host spelling ReadMe although the command says
    // README.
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
  // On a host that tells case apart, a second file beside dest.txt would mean the existing one was
  // not matched.
  EXPECT_FALSE(std::filesystem::exists(box.path("DEST.TXT")));
  EXPECT_FALSE(plat::run_command_line("COPY SRC.TXT D:"));  // a drive alone: its current directory
  EXPECT_EQ(row_text(3), "File cannot be copied onto itself");
  EXPECT_EQ(row_text(4), "        0 file(s) copied");
}

// The cursor is not reset between commands, so the rows run on: a failed copy takes two, its
// reason and the count, which puts the third message on row 6. The bare COPY reports on row 8.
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
  plat::run_command_line("ALPHA e /mc X");
  EXPECT_EQ(row_text(2), "Bad command or file name");
  EXPECT_EQ(row_text(3), "Bad command or file name");
  // The sandbox root is the working directory, so a shell given that line would have left HACKED
  // there.
  EXPECT_FALSE(std::filesystem::exists(box.path("HACKED")));
  // A blank line is no command: it prints nothing and the cursor stays on row 4.
  plat::run_command_line("   ");
  EXPECT_EQ(plat::cursor_row(), 4);
}

TEST_F(CommandTest, TheShellRunsAndItsAbsenceIsReported) {
  // /bin/true ends at once with success, so the test does not wait for input.
  box.set_env("SHELL", "/bin/true");
  EXPECT_TRUE(plat::run_interactive_shell());
  box.set_env("SHELL", box.path("no-shell"));
  EXPECT_FALSE(plat::run_interactive_shell());
}
