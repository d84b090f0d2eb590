// The report menu: start-up from the hand-over, texts and colours, the key loop, the combine
// prompt, the hand-back to the main program and the general error handler.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "formats/handover.h"
#include "platform/chain.h"
#include "platform/program.h"
#include "platform/speaker.h"
#include "platform/text_screen.h"
#include "report/menu.h"
#include "report/printer_output.h"
#include "report/program_run.h"
#include "report/report_output.h"
#include "report/reports.h"
#include "tests/report/account_fixture.h"
#include "tests/support/environment_variables.h"

namespace {

using testing_support::HeadlessSession;
using testing_support::screen_attr;
using testing_support::screen_row;
using testing_support::screen_text;

// Runs the menu until the key script is used up.
void run_menu_until_keys_end() {
  try {
    rpt::report_menu(fixture::run());
    // FAIL returns from this helper only, so the calling test still runs its own checks after the
    // failure is recorded.
    FAIL() << "the menu returned";
  } catch (const plat::ExitRequest& e) {
    // Code 3 is how a headless run ends when a key is wanted and the script has none left; another
    // code means the menu was left in some other way.
    EXPECT_EQ(e.code, 3);
  }
}

// The whole screen, characters and attributes.
std::vector<plat::Cell> screen_cells() {
  std::vector<plat::Cell> cells;
  // Row by row in a fixed order, so two results can be compared cell for cell with ==.
  for (int r = 0; r < plat::kRows; ++r) {
    for (int c = 0; c < plat::kCols; ++c) cells.push_back(plat::get_cell(0, r, c));
  }
  return cells;
}

// Gives each menu test a current default account and a run whose cleared background can be
// recognised. The settings go into the block first and the run is restarted afterwards, because
// the run takes its screen look from the block when it starts.
class MenuTest : public fixture::ReportTest {
 protected:
  void SetUp() override {
    ReportTest::SetUp();
    make_current(fixture::Account{});
    // Character 177 is ▒ in code page 437, so a cell that was cleared but not drawn on differs
    // from a blank inside a window.
    fixture::block().screen.clear_char = 177;
    fixture::restart_run();  // the screen's look is the run's
  }
};

TEST_F(MenuTest, ShowsEveryTextAtItsPlaceAndColour) {
  // With an empty script the menu draws itself and ends at its first key read, which leaves the
  // finished screen for the checks below.
  HeadlessSession session("");
  run_menu_until_keys_end();
  const int hi = fixture::block().colours.main_menu_highlite_color;
  // Rows and columns in this table count from 1, while the screen helpers count from 0.
  struct Text {
    int row, col;
    const char* text;
    int attr;
  } texts[] = {
      {2, 34, " Report List ", hi},
      {4, 10, "* 1 - Budget Code totals for selected Codes", hi},
      {5, 10, "* 2 - Budget Code totals for selected Codes (monthly totals)", hi},
      {6, 10, "* 3 - Budget Code monthly averages for selected Codes", hi},
      {8, 12, "4 - Register (with running balance)", hi},
      {9, 12, "5 - Transactions not yet marked Cleared", hi},
      {11, 10, "* 6 - Transaction list for selected Budget Codes", hi},
      {12, 12, "7 - Transaction list for selected Payees", hi},
      {13, 10, "* 8 - Transaction list for selected Payees and Budget Codes", hi},
      {15, 12, "9 - Activity Log for current session", hi},
      {21, 12, "Select desired Report number, or press <Esc> for Main Menu ",
       fixture::block().colours.sub_menu_highlite_color},
      {22, 12, "* <C>ombine another account with these reports if desired ",
       fixture::block().colours.sub_menu_color},
  };
  for (const Text& t : texts) {
    // The byte count serves as the width on the screen because all these texts are plain ASCII.
    const int len = static_cast<int>(std::string(t.text).size());
    // The title at row 2, column 34 is therefore read from row 1, column 33.
    EXPECT_EQ(screen_text(t.row - 1, t.col - 1, len), t.text) << t.row;
    EXPECT_EQ(screen_attr(t.row - 1, t.col - 1), t.attr) << t.row;
    // The last character's colour: the 13-character title from column 34 ends in column 46, which
    // is 34 - 2 + 13 = 45 counted from 0.
    EXPECT_EQ(screen_attr(t.row - 1, t.col - 2 + len), t.attr) << t.row;
  }
  // The two windows' frames, the cleared background, no second account.
  EXPECT_EQ(screen_text(1, 7, 1), "┌");
  EXPECT_EQ(screen_text(16, 72, 1), "┘");
  EXPECT_EQ(screen_attr(2, 7), fixture::block().colours.main_menu_color);
  EXPECT_EQ(screen_text(19, 7, 1), "┌");
  EXPECT_EQ(screen_attr(19, 7), fixture::block().colours.sub_menu_color);
  EXPECT_EQ(screen_text(0, 0, 3), "▒▒▒");
  EXPECT_EQ(screen_row(22).find("(2nd"), std::string::npos);
  EXPECT_EQ(plat::cursor_row(), 20);
  // The cursor waits right behind the prompt, whose 59 characters start at 0-based column 11: 11 +
  // 59 = 70.
  EXPECT_EQ(plat::cursor_col(), 70);
  EXPECT_TRUE(plat::cursor_visible());
}

// Whatever a report left behind (even one cut short by a run-time error between a rule and
// its total), the menu closes its output and the next report begins its pages afresh.
TEST_F(MenuTest, EveryPassResetsTheOutputStateAReportLeft) {
  {
    HeadlessSession cancelling("{Ahead}x{Esc}");  // a key typed during the output, then Esc
    fixture::out().set_sink(rpt::make_sink(fixture::block(), rpt::Destination::kScreen));
    // Leaves the pager in the middle of a block that is never finished, as an interrupted report
    // would.
    fixture::out().pager().keep_together(true);
    // Printing a line is what notices the waiting keys, so this call turns the scripted Esc into
    // the cancelled state.
    fixture::out().pager().print_line("cut short");
  }
  // Makes sure there is a state to reset; without it the checks at the end could pass for nothing.
  ASSERT_TRUE(fixture::out().cancelled());
  HeadlessSession session("");
  run_menu_until_keys_end();
  // The sink must be gone after the menu pass itself, before a new report begins. The other two
  // states are checked only after begin_report, so this test does not say which of the two steps
  // clears them.
  EXPECT_FALSE(fixture::out().sink());
  fixture::out().begin_report({});  // as every report begins
  EXPECT_FALSE(fixture::out().pager().keeps_together());
  EXPECT_FALSE(fixture::out().cancelled());
}

TEST_F(MenuTest, RefusedKeysBeepAndLeaveTheScreenAsItWas) {
  // The reference picture: the menu as it stands before any key has been pressed.
  std::vector<plat::Cell> untouched;
  {
    HeadlessSession session("");
    run_menu_until_keys_end();
    untouched = screen_cells();
  }
  // A digit outside 1 to 9, a letter with no function, a function key, a sign and a cursor key.
  for (const char* keys : {"0", "A", "{F1}", "%", "{Down}"}) {
    HeadlessSession session(keys);
    run_menu_until_keys_end();
    // Exactly two tones also means that a refused key gives no key click, and that the tones of
    // the previous round are gone when a session starts.
    EXPECT_EQ(plat::recorded_tones().size(), 2u) << keys;  // one error tone
    // Comparing inside EXPECT_TRUE keeps a failure from printing two whole screens of cells.
    EXPECT_TRUE(screen_cells() == untouched) << keys;
  }
}

TEST_F(MenuTest, ReportsOneToEightAskTheDatesAndEscReturnsToTheMenu) {
  for (const char* keys : {"1", "4", "8"}) {
    HeadlessSession session(keys);
    run_menu_until_keys_end();
    EXPECT_EQ(screen_text(9, 26, 10), "Low date :") << keys;
  }
  // Esc at the first date gives up the report; the menu is drawn again and the date window must be
  // gone from row 10.
  HeadlessSession session("4{Esc}");
  run_menu_until_keys_end();
  EXPECT_EQ(screen_text(1, 33, 13), " Report List ");
  EXPECT_EQ(screen_row(9).find("Low date"), std::string::npos);
}

// After the dates, each report asks its own questions: the code list, the payees, or (with
// neither) the destination.
TEST_F(MenuTest, EachReportAsksItsQuestionsAfterTheDates) {
  const std::string code_list = "<Enter>-select  <A>ll";
  const std::string payees = " Enter up to 20 Payees";
  const std::string destination = "Print report to <S>creen";
  // The second question is empty for reports 4 and 5, which go straight from the dates to the
  // destination. Report 8 is the one that asks for both codes and payees, so its second question
  // is the payee prompt, on the same row as the code list's.
  const struct {
    char report;
    std::string first, second;  // the question after the dates, and after F10 there
    int first_row, second_row;  // 0-based rows where they show
  } cases[] = {
      {'1', code_list, destination, 24, 12}, {'2', code_list, destination, 24, 12},
      {'3', code_list, destination, 24, 12}, {'4', destination, "", 12, 0},
      {'5', destination, "", 12, 0},         {'6', code_list, destination, 24, 12},
      {'7', payees, destination, 24, 12},    {'8', code_list, payees, 24, 24},
  };
  for (const auto& c : cases) {
    // The two Enter keys accept the low and the high date as offered.
    const std::string dates = std::string(1, c.report) + "{Enter}{Enter}";
    {
      HeadlessSession session(dates);
      run_menu_until_keys_end();
      EXPECT_NE(screen_row(c.first_row).find(c.first), std::string::npos) << c.report;
    }
    // Nothing follows the destination question here, so there is no second screen to look at.
    if (c.second.empty()) continue;
    // F10 closes the code list or the payee question without an entry, which is enough to reach
    // the next question.
    HeadlessSession session(dates + "{F10}");
    run_menu_until_keys_end();
    EXPECT_NE(screen_row(c.second_row).find(c.second), std::string::npos) << c.report;
  }
}

TEST_F(MenuTest, ReportNineAsksNoDates) {
  HeadlessSession session("9");
  run_menu_until_keys_end();
  EXPECT_EQ(screen_row(9).find("Low date"), std::string::npos);
  EXPECT_EQ(screen_row(1).find("Report List"), std::string::npos);  // the report's screen
}

TEST_F(MenuTest, LowerCaseCOpensTheCombinePrompt) {
  HeadlessSession session("c");
  run_menu_until_keys_end();
  EXPECT_EQ(screen_text(6, 13, 55), "Enter name of second account (or leave blank to cancel)");
  EXPECT_EQ(screen_attr(6, 13), fixture::block().colours.title_color);
  EXPECT_EQ(screen_attr(5, 9), fixture::block().colours.title_color);  // the window's frame
}

TEST_F(MenuTest, QAndTheQuitKeyAskTheQuitQuestionAndNBringsTheMenuBack) {
  // The script ends while the question is open, so it is still on the screen when the menu helper
  // returns.
  for (const char* keys : {"q", "Q", "{Alt-X}"}) {
    HeadlessSession session(keys);
    run_menu_until_keys_end();
    EXPECT_NE(screen_row(9).find("Are you sure you want to Quit (Y/N)?"), std::string::npos)
        << keys;
  }
  // N must both remove the question's window and leave the menu drawn as before.
  HeadlessSession session("qN");
  run_menu_until_keys_end();
  EXPECT_EQ(screen_text(1, 33, 13), " Report List ");
  EXPECT_EQ(screen_row(9).find("Are you sure"), std::string::npos);
}

TEST_F(MenuTest, CombinedAccountIsShownCentredOnRow23) {
  // The description is stored with a leading "4.", which must not appear in second_description
  // below.
  write_account({.name = "SAVINGS1", .description = "4.Savings"});
  // The blank typed between the menu key and the name must not become part of the name shown on
  // row 23.
  HeadlessSession session("C SAVINGS1{Enter}");
  run_menu_until_keys_end();
  EXPECT_EQ(screen_text(22, 31, 16), "(2nd = SAVINGS1)");
  EXPECT_EQ(screen_attr(22, 31), fixture::block().colours.sub_menu_highlite_color);
  // The count includes the first account, so 2 means combined and 1 means that there is no second
  // account.
  EXPECT_EQ(fixture::accounts().second().account_count, 2);
  EXPECT_EQ(fixture::accounts().second().second_description, "Savings");
}

TEST_F(MenuTest, EmptyNameDropsTheCombinedAccount) {
  write_account({.name = "SAVINGS1"});
  // The first C combines the account; the second opens the prompt again and leaves it empty, which
  // takes the count back to 1.
  HeadlessSession session("CSAVINGS1{Enter}C{Enter}");
  run_menu_until_keys_end();
  EXPECT_EQ(fixture::accounts().second().account_count, 1);
  EXPECT_EQ(screen_row(22).find("(2nd"), std::string::npos);
}

TEST_F(MenuTest, EscInThePromptHidesTheNameButKeepsTheCombination) {
  write_account({.name = "SAVINGS1"});
  // The X typed before Esc must not be taken as a new name. The count stays 2 although row 23 no
  // longer shows the second account.
  HeadlessSession session("CSAVINGS1{Enter}CX{Esc}");
  run_menu_until_keys_end();
  EXPECT_EQ(fixture::accounts().second().account_count, 2);
  EXPECT_EQ(screen_row(22).find("(2nd"), std::string::npos);
  EXPECT_EQ(screen_row(7).find("Enter name"), std::string::npos);  // back in the menu
}

TEST_F(MenuTest, UnknownSecondAccountSaysCantFindFileAndAsksAgain) {
  // A directory with the name of a definition file: finding the name is not enough, it must also
  // be a file that can be read.
  std::filesystem::create_directory(host("FOLDER.DEF"));
  // A missing name, a directory and a path through missing directories must all end in the same
  // message.
  for (const char* keys : {"CNOSUCH{Enter}", "CFOLDER{Enter}", "C\\NO\\WHERE{Enter}"}) {
    HeadlessSession session(keys);
    run_menu_until_keys_end();
    // 33 characters centred: column 41 - 16.5, a half rounded to even.
    EXPECT_EQ(screen_text(24, 23, 33), " Can't find file...press any key ") << keys;
    EXPECT_EQ(screen_attr(24, 23), fixture::block().colours.general_highlite_color);
    const std::vector<plat::Tone>& tones = plat::recorded_tones();
    ASSERT_GE(tones.size(), 2u);  // the field's click, then the error tone
    // The tones are taken from the end of the list because the field's click comes first and has
    // the same 1000 frequency as the start of the error tone.
    EXPECT_EQ(tones[tones.size() - 2].frequency, 1000);
    EXPECT_EQ(tones.back().frequency, 700);
  }
  // The x answers "press any key"; the prompt then waits again and the message row must be blank.
  HeadlessSession session("CNOSUCH{Enter}x");
  run_menu_until_keys_end();
  EXPECT_EQ(screen_text(6, 13, 12), "Enter name o");  // the prompt again
  EXPECT_EQ(screen_text(24, 23, 16), std::string(16, ' '));
  // A name that was not found leaves the account uncombined.
  EXPECT_EQ(fixture::accounts().second().account_count, 1);
}

// ---- Start-up and hand-back through report_main ----

std::string chained_program;
std::vector<std::string> chained_args;
// Takes the place of a real program start and notes what would have been started. The hook is a
// plain function with no object behind it, so the result goes into the two variables above.
void capture_chain(const std::string& program, const std::vector<std::string>& args) {
  chained_program = program;
  chained_args = args;
}

// Runs report_main on a hand-over file in the data directory while the chain hook records the
// program to be started. A test sets the block, writes it with write_handover, runs, and then
// looks at the screen, the recorded call and the file.
class HandBackTest : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    handover = data_dir + "/HANDOVER";
    // These variables outlive a test, so a call recorded earlier would otherwise look like one of
    // this test.
    chained_program.clear();
    chained_args.clear();
    plat::set_chain_hook(capture_chain);
  }
  void TearDown() override {
    // The hook is global to the process; left in place it would also catch program starts in later
    // tests.
    plat::set_chain_hook(nullptr);
    MenuTest::TearDown();
  }
  // Turns both ways of ending, a return and an ExitRequest, into one exit code that a test can
  // compare.
  int run_main(const std::string& path) {
    try {
      return rpt::report_main(path);
    } catch (const plat::ExitRequest& e) {
      return e.code;
    }
  }
  std::string handover;
};

TEST_F(HandBackTest, EscWritesTheBlockBackAndStartsTheMainProgram) {
  fixture::block().session.last_destination = "S";
  formats::write_handover(handover, fixture::block());
  HeadlessSession session("{Esc}");
  EXPECT_EQ(run_main(handover), 0);
  EXPECT_EQ(screen_text(10, 25, 25), "Transferring to Main Menu");
  EXPECT_EQ(screen_attr(10, 25), fixture::block().colours.sub_menu_highlite_color);
  // Only the file name is compared, since the directory depends on where the programs were built.
  EXPECT_EQ(std::filesystem::path(chained_program).filename().string(), "brack2");
  // The path of the hand-over file is the sole argument, and the same file the menu was started
  // with.
  EXPECT_EQ(chained_args, std::vector<std::string>{handover});
  std::optional<formats::HandOver> back = formats::read_handover(handover);
  ASSERT_TRUE(back.has_value());
  EXPECT_TRUE(back->session.report_return);
  EXPECT_EQ(back->session.last_destination, "S");
  // Comparing the whole block makes a change to any other value fail, not just to those named
  // above.
  formats::HandOver expected = fixture::block();
  expected.session.report_return = true;  // the one value the hand-back sets
  EXPECT_TRUE(*back == expected);
}

TEST_F(HandBackTest, WithoutAHandOverEndsAtOnceShowingNothing) {
  // The file itself is valid here; without a report request it still must not open the menu.
  fixture::block().session.report_request = false;
  formats::write_handover(handover, fixture::block());
  const std::string off = testing_support::read_file(handover);
  testing_support::write_file(data_dir + "/DAMAGED", "BRACKENFOLIO HANDOVER 1\nlist_mode x\n");
  // In order: no path, a missing file, a directory, a file with a value that cannot be read, and a
  // file without a request.
  for (const std::string& path :
       {std::string(), data_dir + "/NONE", data_dir, data_dir + "/DAMAGED", handover}) {
    // If the menu opened by mistake, this Esc would lead to the hand-back, and the row and the
    // recorded program below would show it.
    HeadlessSession session("{Esc}");
    EXPECT_EQ(run_main(path), 0) << path;
    EXPECT_EQ(screen_row(10), std::string(80, ' ')) << path;
    EXPECT_TRUE(chained_program.empty());
  }
  // The file without a request must keep its exact bytes, and the missing one must not be created.
  EXPECT_EQ(testing_support::read_file(handover), off);
  EXPECT_FALSE(std::filesystem::exists(data_dir + "/NONE"));
}

// ---- The built program, where the main program can be missing ----

// Started without a usable hand-over, the built program ends before it takes the terminal:
// exit code 0 and not a byte written, even where no terminal is there.
TEST_F(HandBackTest, BuiltProgramWithoutAHandOverWritesNothingAndSucceeds) {
  fixture::block().session.report_request = false;
  formats::write_handover(handover, fixture::block());
  const std::string output = data_dir + "/output.txt";
  // An empty argument disappears in the shell's command line, so the first round starts the
  // program with no argument.
  for (const std::string& arg : {std::string(), data_dir + "/NONE", handover}) {
    // Input comes from /dev/null and both outputs go to one file, so that one comparison covers
    // them.
    const std::string command =
        std::string(BRACK_BIN_DIR) + "/report " + arg + " </dev/null >" + output + " 2>&1";
    const int status = std::system(command.c_str());
    // The exit code may be taken from the status only if the program ended by itself and not by a
    // signal.
    ASSERT_TRUE(WIFEXITED(status)) << arg;
    EXPECT_EQ(WEXITSTATUS(status), 0) << arg;
    EXPECT_EQ(testing_support::read_file(output), "") << arg;
  }
}

// What one run of the built program leaves: its exit code, or -1 if it did not end normally, and
// the dumped screen text.
struct ProgramRun {
  int exit_code;
  std::string screen;
};

// Runs a copy of the built report alone in a directory, so no main program stands beside it.
ProgramRun run_lonely_report(const std::string& dir, const std::string& keys) {
  const std::string report = dir + "/report";
  // Overwriting is needed because one test runs the program several times in the same directory.
  std::filesystem::copy_file(std::string(BRACK_BIN_DIR) + "/report", report,
                             std::filesystem::copy_options::overwrite_existing);
  const std::string dump = dir + "/screen.txt";
  // Otherwise a run that writes no dump would be judged by the screen of the run before.
  std::filesystem::remove(dump);
  pid_t pid = fork();
  if (pid == 0) {
    // Set in the child only: the test's own PATH stays as it is, and a search along PATH cannot
    // find a main program elsewhere.
    testing_support::set_variable("PATH", dir);
    execl(report.c_str(), report.c_str(), "--headless", "--keys", keys.c_str(), "--dump-screen",
          dump.c_str(), (dir + "/HANDOVER").c_str(), static_cast<char*>(nullptr));
    // Reached only if execl failed. _exit leaves without running the test program's own exit
    // handlers a second time in the child, and 126 differs from the codes expected here.
    _exit(126);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, testing_support::read_file(dump)};
}

// Returns one row of a dump, counted from 0, by stepping past that many line ends. The dump must
// have at least that many.
std::string dump_row(const std::string& screen, int row) {
  std::size_t start = 0;
  for (int r = 0; r < row; ++r) start = screen.find('\n', start) + 1;
  return screen.substr(start, screen.find('\n', start) - start);
}

TEST_F(HandBackTest, MissingMainProgramIsReportedAndEscLeavesToTheSystem) {
  formats::write_handover(handover, fixture::block());
  const std::string before = testing_support::read_file(handover);

  // The failed start shows its message and waits for a key; the script is empty by then, hence
  // exit code 3 and the message still on row 25.
  ProgramRun shown = run_lonely_report(data_dir, "{Esc}");
  EXPECT_EQ(shown.exit_code, 3);
  EXPECT_NE(dump_row(shown.screen, 24).find(" 53 in "), std::string::npos) << shown.screen;
  EXPECT_NE(dump_row(shown.screen, 24).find("...press any key"), std::string::npos);

  // A key other than Esc at the message goes back to the menu, which then runs out of keys.
  ProgramRun again = run_lonely_report(data_dir, "{Esc}x");
  EXPECT_EQ(again.exit_code, 3);
  EXPECT_NE(dump_row(again.screen, 1).find(" Report List "), std::string::npos) << again.screen;

  // A second Esc, given at the message, ends the program normally with 0.
  EXPECT_EQ(run_lonely_report(data_dir, "{Esc}{Esc}").exit_code, 0);
  // After x the menu is in use again: the next Esc tries the hand-back once more and the last one
  // leaves.
  EXPECT_EQ(run_lonely_report(data_dir, "{Esc}x{Esc}{Esc}").exit_code, 0);
  EXPECT_EQ(testing_support::read_file(handover), before);  // nothing handed back
}

}  // namespace
