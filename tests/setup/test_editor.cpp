// The settings editor run with scripted keys in a directory of its own: what each field
// stores, page movement, saving and leaving, the pages as drawn, and the disk errors.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <optional>

#include "platform/program.h"
#include "platform/run_error.h"
#include "platform/text_screen.h"
#include "setup/editor.h"
#include "tests/platform/drive_sandbox.h"
#include "tests/support/as_user.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/hang_guard.h"
#include "tests/support/headless_session.h"

namespace setup {
namespace {

using testing_support::as_user;
using testing_support::DriveSandbox;
using testing_support::FileSizeLimit;
using testing_support::HangGuard;
using testing_support::HeadlessSession;
using testing_support::read_file;
using testing_support::screen_attr;
using testing_support::screen_bytes;
using testing_support::screen_text;
using testing_support::write_file;

// Builds key scripts such as five {Down} in a row; a count of 0 gives an empty script.
std::string repeat(const std::string& keys, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += keys;
  return out;
}

// One {Del} for each of the 24 columns of a colour field, so whatever colour it held is gone
// before a test types its own.
const std::string kEmptyColor = repeat("{Del}", 24);

// Each test gets its own sandbox directory, but the runs within a test share it: a BRACK.PRO saved
// by one run is read by the next unless the test writes it anew.
class Editor : public ::testing::Test {
 protected:
  // Runs setup on the keys; gives the exit code (3: it waits for a key with the script used up).
  int run(const std::string& keys) {
    // The session lasts for one run only, while the tests look at the screen after run() has
    // returned: they read the page memory as the run left it.
    HeadlessSession session(keys);
    try {
      return run_setup();
    } catch (const plat::ExitRequest& e) {
      // Leaving by ExitRequest is turned into a plain code, so a test can tell a finished run (0)
      // from one still waiting for a key (3). Other exceptions pass through and fail the test.
      return e.code;
    }
  }
  bool saved() const { return std::filesystem::exists("BRACK.PRO"); }
  std::string saved_text() const { return read_file("BRACK.PRO"); }
  // Checks the whole screen for blanks in one attribute, then the cursor, which must be visible in
  // the top left corner.
  void expect_cleared_in(std::uint8_t attr) {
    for (int row = 0; row < plat::kRows; ++row) {
      for (int col = 0; col < plat::kCols; ++col) {
        // ASSERT leaves this helper at the first wrong cell, so a screen that was not cleared
        // gives one failure instead of one for each cell.
        ASSERT_EQ(plat::get_cell(0, row, col), (plat::Cell{' ', attr})) << row << "," << col;
      }
    }
    EXPECT_TRUE(plat::cursor_visible());
    EXPECT_EQ(plat::cursor_row(), 0);
    EXPECT_EQ(plat::cursor_col(), 0);
  }
  DriveSandbox sandbox_;
};

struct SaveCase {
  const char* keys;
  const char* line;  // a whole line of the saved file
};

// Each case goes to one field, types into it and saves with F10. The number of {Down} keys is the
// field's place on its page counted from 0, so a field added or moved shifts the cases after it.
TEST_F(Editor, WhatEachFieldSaves) {
  const std::string page2 = "{PgDn}", page3 = "{PgDn}{PgDn}";
  auto down = [](int n) { return repeat("{Down}", n); };
  const std::vector<std::pair<std::string, std::string>> cases = {
      {page2 + "2400{F10}", "RECORDS 2000"},
      {page2 + "1 {F10}", "RECORDS 1000"},
      {page2 + "0 {F10}", "RECORDS 1000"},
      {page2 + "4400{F10}", "RECORDS 4000"},
      {page2 + "9{F10}", "RECORDS 3000"},
      {page2 + down(3) + "5 {F10}", "LENGTH OF PAGE 10"},
      {page2 + down(3) + "-1{F10}", "LENGTH OF PAGE 10"},
      {page2 + down(4) + "80{F10}", "LINES PER PAGE 80"},
      {page2 + down(8) + "30{F10}", "SPELL LENGTH 40"},
      {page2 + down(8) + "99{F10}", "SPELL LENGTH 75"},
      {page2 + down(9) + "c{F10}", "CENTER SPELL"},
      {page2 + down(12) + "n{F10}", "EXPLODE WINDOW = NO"},
      {page2 + down(13) + " {F10}", "LPT2:"},
      {page2 + down(1) + "y{F10}", "CONNECTED NUMBERS"},
      {"a{F10}", "DATA DRIVE a:"},
      {"ab{F10}", "DATA DRIVE ab"},
      {down(1) + "Home{F10}", "ACCOUNT Home"},
      {down(2) + " {F10}", "SOUND OFF"},
      {down(3) + "m{F10}", "MONO"},
      {down(4) + "s{F10}", "DISPLAY SLOW"},
      {down(5) + "n{F10}", "NO LINEFEED"},
      {down(7) + kEmptyColor + "lt blue on red{F10}", "GENERAL COLOR             LT BLUE ON RED"},
      {down(20) + kEmptyColor + "{F10}", "EXIT COLOR                WHITE ON BLACK"},
      {page3 + repeat("{Del}", 15) + "Home Acct{F10}", "RECONCILE NAME Home Acct"},
      {page3 + down(1) + repeat("{Del}", 10) + "{F10}", "CHECK CODE MISC CHK"},
      {page3 + down(1) + repeat("{Del}", 10) + "misc{F10}", "CHECK CODE MISC"},
      {page3 + down(5) + repeat("{Del}", 16) + "{F10}", "DEPOSIT SOURCE DEPOSIT"},
      {page3 + down(8) + "8{F10}", "SPACE CHARACTER \xDB"},
      {page3 + down(8) + " {F10}", "SPACE CHARACTER _"},
      {page3 + down(9) + " {F10}", "CLEAR CHARACTER 4"},
      {page3 + down(10) + " {F10}", "LINE STYLE 1"},
      {page3 + down(11) + " {F10}", "DD-MM-YY"},
  };
  for (const auto& [keys, line] : cases) {
    SCOPED_TRACE(keys);
    // Written again for each case, because the case before has saved over it. The values differ
    // from what the blanked fields save, so CLEAR CHARACTER 4 cannot simply be the old 2 kept.
    write_file("BRACK.PRO",
               "RECORDS 3000\r\nCHECK CODE FOOD\r\nDEPOSIT SOURCE PAY\r\nSPACE CHARACTER *\r\n"
               "CLEAR CHARACTER 2\r\nLINE STYLE 3\r\n");
    EXPECT_EQ(run(keys), 0);
    // The line ends on both sides make this a whole-line match: without the last one, CHECK CODE
    // MISC would also be found in CHECK CODE MISC CHK.
    EXPECT_NE(saved_text().find("\n" + line + "\r\n"), std::string::npos);
  }
}

TEST_F(Editor, SaveEndsWithTheScreenClearedInTheExitColours) {
  EXPECT_EQ(run("{PgDn}2400{F10}"), 0);
  expect_cleared_in(0x17);
}

// Without a BRACK.PRO at the start, a file found afterwards could only come from this run. Leaving
// without saving still clears the screen.
TEST_F(Editor, EscWritesNothing) {
  EXPECT_EQ(run("{PgDn}2400{Esc}"), 0);
  EXPECT_FALSE(saved());
  expect_cleared_in(0x17);
}

// The twentieth {Down} reaches the exit colour, the last field of page 1. Esc is pressed while the
// field is still being edited, yet its text already counts: red (4) on black (0) is attribute
// 0x04, although nothing is saved.
TEST_F(Editor, EscLeavesInTheExitColourJustTyped) {
  EXPECT_EQ(run(repeat("{Down}", 20) + kEmptyColor + "red on black{Esc}"), 0);
  EXPECT_FALSE(saved());
  expect_cleared_in(0x04);
}

// Going back past the first page wraps round to the last one, and lands on its first field, not on
// its last.
TEST_F(Editor, UpOnTheFirstFieldOfPage1GoesToPage3) {
  EXPECT_EQ(run("{Up}"), 3);
  EXPECT_EQ(screen_text(1, 2, 19), "Reconciliation Name");
  EXPECT_EQ(screen_attr(1, 63), 0x70);
  EXPECT_EQ(plat::cursor_row(), 1);
  EXPECT_EQ(plat::cursor_col(), 63);
}

// Up from a page's first field, PgUp and PgDn all enter the first field of the page they reach.
// PgUp on page 1 and PgDn on page 3 stay where they are; only Up wraps round, so three of them
// from page 3 come back to page 3.
TEST_F(Editor, PageMovement) {
  struct Move {
    const char* keys;
    const char* prompt;  // at row, column 3 of the page now shown
    int row, col;        // 1-based position of the field now entered
  };
  for (const Move& m : std::vector<Move>{
           {"{PgDn}{Up}", "Drive and/or Path", 3, 5},
           {"{PgDn}{Down}{PgUp}", "Drive and/or Path", 3, 5},
           {"{PgDn}{PgDn}{Up}", "Maximum Records", 2, 64},
           {"{Down}{Down}{Up}", "Drive and/or Path", 4, 38},
           {"{S-Tab}", "Reconciliation Name", 2, 64},
           {"{Tab}{Tab}", "Drive and/or Path", 5, 38},
           {"{PgUp}", "Drive and/or Path", 3, 5},
           {"{PgDn}{PgDn}{PgDn}", "Reconciliation Name", 2, 64},
           {"{PgDn}{PgDn}{Down}{Down}{Down}{Down}{Down}", "Reconciliation Name", 8, 64},
           {"{PgDn}{PgDn}{Up}{Up}", "Drive and/or Path", 3, 5},
           {"{PgDn}{PgDn}{Up}{Up}{Up}", "Reconciliation Name", 2, 64},
       }) {
    SCOPED_TRACE(m.keys);
    EXPECT_EQ(run(m.keys), 3);
    EXPECT_EQ(screen_text(1, 2, static_cast<int>(std::string(m.prompt).size())), m.prompt);
    // The table counts rows and columns from 1, the cursor functions from 0.
    EXPECT_EQ(plat::cursor_row(), m.row - 1);
    EXPECT_EQ(plat::cursor_col(), m.col - 1);
  }
}

// Page 3 has 12 fields and page 1 has 21, so this many Enters leave the last field of each: page 3
// goes on to page 1, and page 1 to page 2.
TEST_F(Editor, EnterOnTheLastFieldOfAPageGoesOn) {
  EXPECT_EQ(run("{PgDn}{PgDn}" + repeat("{Enter}", 12)), 3);
  EXPECT_EQ(screen_text(1, 2, 17), "Drive and/or Path");
  EXPECT_EQ(run(repeat("{Enter}", 21)), 3);
  EXPECT_EQ(screen_text(1, 2, 15), "Maximum Records");
}

// A missing text colour becomes white and a missing background black. Gray is not taken as a
// background, so yellow on gray ends as YELLOW ON BLACK.
TEST_F(Editor, ColourFieldEndsInItsCanonicalText) {
  struct Case {
    const char* typed;
    const char* shown;
  };
  for (const Case& c : std::vector<Case>{{"lt blue on red", "LT BLUE ON RED"},
                                         {"on blue", "WHITE ON BLUE"},
                                         {"cyan", "CYAN ON BLACK"},
                                         {"yellow on gray", "YELLOW ON BLACK"},
                                         {"", "WHITE ON BLACK"}}) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(run(repeat("{Down}", 7) + kEmptyColor + c.typed + "{Enter}"), 3);
    std::string shown = c.shown;
    // The field is compared over its full 24 columns, so remains of a longer text typed before
    // would show up here.
    shown.resize(24, ' ');
    EXPECT_EQ(screen_bytes(9, 37, 24), shown);
    EXPECT_EQ(screen_attr(9, 37), 0x0F);
    // Column 60 is the last of the field, 37 + 23, so both ends must have the colour of a field
    // that was left.
    EXPECT_EQ(screen_attr(9, 60), 0x0F);
  }
}

// The four Enters pass fields 9 to 12 of page 3 and enter the path field on page 1. The new fill
// character is used there at once, without a save between.
TEST_F(Editor, FillCharacterEightPadsTheNextFields) {
  EXPECT_EQ(run("{PgDn}{PgDn}" + repeat("{Down}", 8) + "8{Enter}{Enter}{Enter}{Enter}"), 3);
  EXPECT_EQ(screen_bytes(2, 4, 70), std::string(70, '\xDB'));
  EXPECT_EQ(screen_attr(2, 4), 0x70);
}

// Opening the page and saving is enough to replace the unknown X: the field falls back to choice
// 2, the underline, and that is what F10 writes.
TEST_F(Editor, UnknownFillCharacterShowsDigitTwoAndBecomesTheUnderline) {
  write_file("BRACK.PRO", "SPACE CHARACTER X\r\n");
  EXPECT_EQ(run("{PgDn}{PgDn}"), 3);
  EXPECT_EQ(screen_bytes(11, 63, 1), "2");
  EXPECT_EQ(run("{PgDn}{PgDn}" + repeat("{Down}", 8) + "{F10}"), 0);
  EXPECT_NE(saved_text().find("\r\nSPACE CHARACTER _\r\n"), std::string::npos);
}

// There is no BRACK.PRO here, so these are the default settings. Each run starts on page 1 again,
// and the script ends on the page to be looked at.
TEST_F(Editor, PagesAsDrawn) {
  EXPECT_EQ(run(""), 3);
  EXPECT_EQ(screen_text(0, 0, 80),
            std::string(31, ' ') + "Brackenfolio setup" + std::string(31, ' '));
  EXPECT_EQ(screen_attr(0, 0), 0x0F);
  EXPECT_EQ(screen_attr(0, 40), 0x0F);
  EXPECT_EQ(screen_attr(3, 2), 0x07);
  EXPECT_EQ(screen_text(9, 37, 16), "LT WHITE ON BLUE");
  EXPECT_EQ(screen_attr(9, 37), 0x0F);
  EXPECT_EQ(screen_text(4, 37, 1), "Y");
  EXPECT_EQ(screen_text(23, 37, 6), "-more-");
  EXPECT_EQ(screen_text(24, 11, 59), "<PgUp>  <PgDn>  <F10> to save settings      <Esc> to cancel");
  EXPECT_EQ(screen_text(3, 62, 16), "Available Colors");
  EXPECT_EQ(screen_text(6, 61, 18), "────────  ────────");
  EXPECT_EQ(screen_text(14, 62, 15), "WHITE     WHITE");
  EXPECT_EQ(screen_text(22, 62, 10), "LT WHITE  ");
  EXPECT_EQ(screen_attr(22, 62), 0x07);
  // The path field entered: 70 fill characters in the input colour.
  EXPECT_EQ(screen_bytes(2, 4, 71), std::string(70, '_') + " ");
  EXPECT_EQ(screen_attr(2, 4), 0x70);

  EXPECT_EQ(run("{PgDn}"), 3);
  EXPECT_EQ(screen_text(15, 37, 6), "-more-");
  EXPECT_EQ(screen_text(14, 2, 62),
            "LPT <1> or <2>........................................(1/2): 1");

  EXPECT_EQ(run("{PgDn}{PgDn}"), 3);
  EXPECT_EQ(screen_text(11, 2, 62),
            "Space Character................... 1· 2_ 3- 4* 5░ 6▒ 7▓ 8█ : 2");
  EXPECT_EQ(screen_text(12, 2, 62),
            "Character to clear screen.................. 1░ 2▒ 3▓ 4 none: 4");
  EXPECT_EQ(screen_text(13, 2, 62),
            "Line characters for windows.......... 1█▀█ 2╔═╗ 3┌─┐ 4 none: 1");
  EXPECT_EQ(screen_text(14, 2, 62),
            "Date format........................(MM-DD-YY) or (DD-MM-YY): M");
  EXPECT_EQ(screen_text(6, 0, 80), std::string(80, ' '));
  // On page 2 this place says -more-; the last page must leave it blank.
  EXPECT_EQ(screen_text(15, 37, 6), "      ");
}

// The field shows 16 of the 32 characters. Written in full from column 63, they would run on to
// column 95, that is over the first 15 columns of the next row, where the prompt checked last
// stands.
TEST_F(Editor, LongValuesShownWithinTheirFields) {
  write_file("BRACK.PRO", "ATMD SOURCE " + std::string(32, 'S') + "\r\n");
  EXPECT_EQ(run("{PgDn}{PgDn}"), 3);
  EXPECT_EQ(screen_bytes(8, 63, 17), std::string(16, 'S') + " ");
  EXPECT_EQ(screen_text(9, 2, 10), "Default AT");
}

// Compares whole pages, characters and attributes, drawn with and without DISPLAY SLOW after the
// same keys.
TEST_F(Editor, BothDisplayPathsDrawTheSameScreens) {
  for (const char* keys : {"", "{PgDn}", "{PgDn}{PgDn}", "{Down}y{Down}"}) {
    SCOPED_TRACE(keys);
    // Removes the DISPLAY SLOW that the round before left in the file; otherwise both runs would
    // draw by the same path.
    write_file("BRACK.PRO", "\r\n");
    run(keys);
    // A copy, since the next run draws over page 0.
    plat::Page fast = plat::page_memory(0);
    write_file("BRACK.PRO", "DISPLAY SLOW\r\n");
    run(keys);
    plat::Page slow = plat::page_memory(0);
    // Only page 1 shows the Display prompt and its letter, which has to differ between the two
    // runs. It is made equal here so that the rest of the page can be compared.
    if (screen_text(6, 2, 7) == "Display")
      slow[6 * plat::kCols + 37].ch = 'F';  // the setting itself
    EXPECT_TRUE(fast == slow);
  }
}

const std::string kDiskError = "Disk error, or disk write protected...press any key ";

TEST_F(Editor, FailedSaveAsksAndSavesAgainOnAnyKey) {
  write_file("BRACK.PRO", "RECORDS 3000\r\n");
  // The settings need more than 16 bytes, so every save fails while this limit is in place.
  FileSizeLimit limit(16);
  EXPECT_EQ(run("{PgDn}4000{F10}x"), 3);  // the second try fails as well and asks again
  EXPECT_EQ(screen_text(24, 0, 80), kDiskError + std::string(80 - kDiskError.size(), ' '));
  EXPECT_EQ(screen_attr(24, 0), 0x70);
  // The message is 52 characters long, so column 60 lies behind it and must have kept the normal
  // colour.
  EXPECT_EQ(screen_attr(24, 60), 0x07);
  EXPECT_EQ(read_file("BRACK.PRO"), "RECORDS 3000\r\n");
  // Only BRACK.PRO belongs in the sandbox directory; a second entry would be the unfinished file
  // of a failed save.
  int entries = 0;
  for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(".")) ++entries;
  EXPECT_EQ(entries, 1) << "a temporary file was left behind";
}

// Esc at the disk error drops all edits, not only the save: page 1 comes up with the default
// colour instead of the red typed, and RECORDS is 3000 again instead of 4000.
TEST_F(Editor, FailedSaveGivenUpWithEscStartsAgainFromTheFile) {
  write_file("BRACK.PRO", "RECORDS 3000\r\n");
  FileSizeLimit limit(16);
  EXPECT_EQ(run(repeat("{Down}", 7) + kEmptyColor + "red{PgDn}4000{F10}{Esc}"), 3);
  EXPECT_EQ(screen_text(1, 2, 17), "Drive and/or Path");
  EXPECT_EQ(screen_text(9, 37, 16), "LT WHITE ON BLUE");
  EXPECT_EQ(screen_text(24, 11, 6), "<PgUp>");
  EXPECT_EQ(run("{PgDn}4000{F10}{Esc}{PgDn}"), 3);
  EXPECT_EQ(screen_text(1, 63, 4), "3000");
  EXPECT_EQ(read_file("BRACK.PRO"), "RECORDS 3000\r\n");
}

// Built from kDiskError when the program starts, so it has to stay below it in this file.
const std::string kDiskErrorRow = kDiskError + std::string(plat::kCols - kDiskError.size(), ' ');
const std::string kBlankRow(plat::kCols, ' ');

// The exit code of a run on the keys and the bottom row it ended on.
std::string code_and_bottom_row(int code) {
  // The run is the argument of this call and therefore over by now, so the row read is the one it
  // ended on.
  return std::to_string(code) + " " + screen_text(24, 0, plat::kCols) + "\n";
}

TEST_F(Editor, AProfileThatMayNotBeReadAsksAgain) {
  write_file("BRACK.PRO", "RECORDS 3000\r\n");
  chmod("BRACK.PRO", 0);
  // Root may read a file whatever its mode, so the runs need an ordinary user. They only collect
  // text, which is compared outside once it is known that there was such a user.
  const std::optional<std::string> shown = as_user([&] {
    std::string out;
    for (const char* keys : {"", "{Esc}", "{Esc}x"}) out += code_and_bottom_row(run(keys));
    return out;
  });
  if (!shown) GTEST_SKIP() << "no user who is not root";
  // Esc reads again, still in vain; any other key leaves, writing nothing.
  EXPECT_EQ(*shown, "3 " + kDiskErrorRow + "\n3 " + kDiskErrorRow + "\n0 " + kBlankRow + "\n");
  // Mode 0 shuts out the owner too, so the file must be made readable before the test can look
  // into it.
  chmod("BRACK.PRO", 0644);
  EXPECT_EQ(read_file("BRACK.PRO"), "RECORDS 3000\r\n");
}

// The rename of a save would replace a file that may not be written: the save asks instead,
// and the file stays as it was. Once it may be written, the same save replaces it.
TEST_F(Editor, AWriteProtectedProfileIsNotReplaced) {
  write_file("BRACK.PRO", "RECORDS 3000\r\n");
  // A rename asks for write permission on the directory, not on the file it replaces, so this mode
  // alone would not stop a save.
  chmod("BRACK.PRO", 0444);
  const std::optional<std::string> shown = as_user([&] {
    std::string out = code_and_bottom_row(run("{PgDn}4000{F10}"));
    // Read before the mode is changed, so the text shows what the refused save left behind.
    out += read_file("BRACK.PRO");
    chmod("BRACK.PRO", 0644);
    return out + code_and_bottom_row(run("{PgDn}4000{F10}"));
  });
  if (!shown) GTEST_SKIP() << "no user who is not root";
  EXPECT_EQ(*shown, "3 " + kDiskErrorRow + "\nRECORDS 3000\r\n0 " + kBlankRow + "\n");
  EXPECT_TRUE(read_file("BRACK.PRO").find("RECORDS 4000\r\n") != std::string::npos);
  int entries = 0;
  for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(".")) ++entries;
  EXPECT_EQ(entries, 1) << "a temporary file was left behind";
}

// A BRACK.PRO that is no file starts the editor at once on the defaults, saying so on the
// bottom row; a save asks, since nothing may take its place.
TEST_F(Editor, AProfileThatIsNotAFile) {
  // Opening a named pipe waits until the other side is opened as well. Should the editor open it,
  // the guard ends the test instead of letting it hang.
  HangGuard guard(30);
  ASSERT_EQ(mkfifo("BRACK.PRO", 0600), 0);
  EXPECT_EQ(run(""), 3);
  EXPECT_EQ(screen_text(1, 2, 17), "Drive and/or Path");
  EXPECT_EQ(screen_text(9, 37, 16), "LT WHITE ON BLUE");
  EXPECT_EQ(screen_text(24, 0, 52), " BRACK.PRO is a named pipe: the defaults are shown  ");
  EXPECT_EQ(screen_attr(24, 1), 0x70);
  EXPECT_EQ(run("{PgDn}4000{F10}"), 3);
  EXPECT_EQ(screen_text(24, 0, plat::kCols), kDiskErrorRow);
  // The first Esc gives up the save and starts the editor again, the second leaves it with code 0.
  EXPECT_EQ(run("{PgDn}4000{F10}{Esc}{Esc}"), 0);
  expect_cleared_in(0x17);
  struct stat st;
  ASSERT_EQ(stat("BRACK.PRO", &st), 0);
  // A save that renamed its file over the pipe would have left a regular file here.
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

// A directory in BRACK.PRO's place is said as a pipe is, and the next page drawn shows its key
// help again.
TEST_F(Editor, AProfileThatIsADirectoryIsSaidAtStart) {
  std::filesystem::create_directory("BRACK.PRO");
  EXPECT_EQ(run(""), 3);
  EXPECT_EQ(screen_text(24, 0, 51), " BRACK.PRO is a directory: the defaults are shown  ");
  EXPECT_EQ(run("{PgDn}"), 3);
  EXPECT_EQ(screen_text(24, 11, 10), "<PgUp>  <P");
}

TEST(GeneralFailure, NumberAndLineOnRow23) {
  HeadlessSession session;
  // The expected text takes its line from the error itself, so it holds wherever this statement
  // stands in the file.
  plat::DosError e(64);
  show_general_failure(e);
  std::string text = " 64 IN " + std::to_string(e.line()) + " ";
  // One column more than the text is compared, so that nothing may follow it directly; the cursor
  // must stop in that same column.
  EXPECT_EQ(screen_text(22, 0, static_cast<int>(text.size()) + 1), text + " ");
  EXPECT_EQ(plat::cursor_col(), static_cast<int>(text.size()));
}

}  // namespace
}  // namespace setup
