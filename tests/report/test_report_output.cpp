// Report output: the page layout of disk reports byte for byte, the printer stream, the
// screen echo with its pauses, the cancel check, and the destination question.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/backend/backend.h"
#include "platform/printer.h"
#include "platform/program.h"
#include "platform/run_error.h"
#include "platform/speaker.h"
#include "platform/text_screen.h"
#include "report/key_poll.h"
#include "report/keys.h"
#include "report/printer_output.h"
#include "report/report_output.h"
#include "report/screen.h"
#include "tests/report/account_fixture.h"
#include "tests/support/environment_variables.h"
#include "tests/support/headless_session.h"

namespace {

using testing_support::HeadlessSession;
using testing_support::read_file;
using testing_support::screen_attr;
using testing_support::screen_text;

// Drives the report output object from its first page header to End of Report and checks what
// reaches the disk file, the printer stream and the screen. SetUp begins a report with fixed
// titles; a test then gives it a sink, directly or through the destination question, and sends
// lines through the pager or straight through emit. A HeadlessSession plays the typed keys, while
// pending keys answer questions without counting as a key pressed during output. When a question
// finds neither, ExitRequest is thrown, which the tests use to stop at a prompt and look at the
// screen. A disk file is read after finish and close have put it in place.
constexpr const char* kHeading1 = "Date     Item";
constexpr const char* kHeading2 = "-------- ----";

class ReportOutput : public fixture::ReportTest {
 protected:
  // The titles are centred on 75 columns with halves rounded up, so 14 characters get (75 - 14) /
  // 2 = 30.5, which becomes 31 blanks.
  void SetUp() override {
    ReportTest::SetUp();
    fixture::out().begin_report({
        .title_1 = "Check Register",        // 14 characters: 31 blanks
        .title_2 = "06-01-91 to 06-30-91",  // 20: 28 blanks
        .title_3 = "Household checking",    // 18: 29 blanks
        .heading_1 = kHeading1,
        .heading_2 = kHeading2,
    });
  }

  // Sets the sink without asking the destination question. The kind comes from the file name, so
  // BUDGET.DIF gives an export and REPORT.TXT a plain disk report; an existing file is replaced
  // without a question.
  void start_disk_report(const std::string& name = "REPORT.TXT") {
    const std::string file = "D:\\" + name;
    fixture::out().set_sink(rpt::make_sink(fixture::block(), rpt::disk_destination(file),
                                           {file, plat::Existing::kReplace}));
  }

  // The start of a report's body, as the reports make it: the first page header.
  void start_disk_body(const std::string& name = "REPORT.TXT") {
    start_disk_report(name);
    fixture::out().pager().print_page_header();
  }

  // Body lines "Line 1" ... through print_report_line.
  void body(int from, int to) {
    // The pager prints the first page header itself if none has been printed, so a test may call
    // this straight after start_disk_report.
    for (int i = from; i <= to; ++i) fixture::out().pager().print_line("Line " + std::to_string(i));
  }

  // The report's file as it stands, taken into place as the end of a report takes it.
  std::string finished_file(const std::string& name = "REPORT.TXT") {
    // The sink has to finish before the close. The check lets a test come here when no sink is
    // set.
    if (fixture::out().sink()) fixture::out().sink()->finish();
    fixture::out().close_output_file();
    return read_file(host(name));
  }
};

// Error tones end in a 700 Hz note (key clicks are 1000 Hz alone).
std::size_t error_tones() {
  std::size_t n = 0;
  // The comparison adds 1 or 0 for each tone, so the count is of error signals and not of all
  // notes played.
  for (const plat::Tone& t : plat::recorded_tones()) n += t.frequency == 700;
  return n;
}

// The seven header lines of a page as the disk file holds them.
std::string header(int page, int indent = 0) {
  // The indent moves the two heading lines and leaves the titles where they are.
  const std::string in(indent, ' ');
  return "06-15-91" + std::string(61, ' ') + "Page: " + std::to_string(page) + "\r\n" +
         std::string(31, ' ') + "Check Register\r\n" + std::string(28, ' ') +
         "06-01-91 to 06-30-91\r\n" + std::string(29, ' ') + "Household checking\r\n\r\n" + in +
         kHeading1 + "\r\n" + in + kHeading2 + "\r\n";
}

std::string lines(int from, int to) {
  std::string s;
  for (int i = from; i <= to; ++i) s += "Line " + std::to_string(i) + "\r\n";
  return s;
}

std::string blank_lines(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += "\r\n";
  return s;
}

// Seven header lines and three body lines make 10, so 56 blank lines fill the page of 66.
TEST_F(ReportOutput, ShortReportHasOneHeaderAndIsPaddedToThePageLength) {
  HeadlessSession session;
  rpt::set_pending_keys(" ");  // the End of Report key
  start_disk_body();
  body(1, 3);
  fixture::out().end_report();
  EXPECT_EQ(fixture::out().pager().page_number(), 1);
  EXPECT_EQ(finished_file(), header(1) + lines(1, 3) + blank_lines(66 - 10));
}

TEST_F(ReportOutput, PagesBreakAtLinesPerPageAndAreFilledWithBlankLines) {
  HeadlessSession session;
  // Of the 12 lines allowed on a page the header takes 7, which leaves five for the body; the
  // sixth line starts page 2.
  fixture::block().pages.page_length = 20;
  fixture::block().pages.lines_per_page = 12;
  rpt::set_pending_keys(" ");
  start_disk_body();
  body(1, 10);
  fixture::out().end_report();
  // The line that breaks the page is counted on the page it ends and not again on the next
  // one: the first page is filled from line 13, the last from line 11; 40 lines in all.
  EXPECT_EQ(finished_file(),
            header(1) + lines(1, 5) + blank_lines(7) + header(2) + lines(6, 10) + blank_lines(9));
}

// The form feed takes the place of the blank filling, both at a page break and at the end. In a
// disk file it is a line of its own with a normal line end.
TEST_F(ReportOutput, FormFeedEndsEachPageWithOneFormFeedLine) {
  HeadlessSession session;
  fixture::block().pages.page_length = 20;
  fixture::block().pages.lines_per_page = 12;
  fixture::block().pages.use_formfeed = true;
  rpt::set_pending_keys("x");
  start_disk_body();
  body(1, 7);
  fixture::out().end_report();
  EXPECT_EQ(finished_file(),
            header(1) + lines(1, 5) + "\f\r\n" + header(2) + lines(6, 7) + "\f\r\n");
}

// N at End of Report wins over the form feed setting: the last page is neither filled nor ejected.
TEST_F(ReportOutput, EndOfReportWithNGivesTwoBlankLinesOnly) {
  HeadlessSession session;
  fixture::block().pages.use_formfeed = true;
  rpt::set_pending_keys("n");
  start_disk_body();
  body(1, 2);
  fixture::out().end_report();
  EXPECT_EQ(finished_file(), header(1) + lines(1, 2) + "\r\n\r\n");
  EXPECT_EQ(screen_text(24, 25, 30), "End of Report...press any key ");
  EXPECT_EQ(screen_attr(24, 25), fixture::block().colours.general_highlite_color);
}

TEST_F(ReportOutput, KeepTogetherHoldsBackThePageBreak) {
  HeadlessSession session;
  fixture::block().pages.page_length = 12;
  fixture::block().pages.lines_per_page = 9;  // two body lines a page
  rpt::set_pending_keys("n");
  start_disk_body();
  body(1, 1);
  fixture::out().pager().keep_together(true);
  body(2, 4);
  fixture::out().pager().keep_together(false);
  body(5, 5);
  fixture::out().end_report();
  EXPECT_EQ(finished_file(), header(1) + lines(1, 4) + header(2) + lines(5, 5) + "\r\n\r\n");
}

TEST_F(ReportOutput, IndentThirdHeadingAndLongTitle) {
  HeadlessSession session;
  rpt::set_pending_keys("n");
  // Starting from the titles SetUp gave keeps both headings. The changed copy takes effect through
  // begin_report, which must come before the header is printed.
  reports::PageTitles titles = fixture::out().pager().titles();
  titles.indent = 8;
  // A title of 76 characters is wider than the 75 columns and must get no blanks at all, not a
  // negative number of them.
  titles.title_1 = std::string(76, 'T');
  titles.title_2 = "Odd";   // (75 - 3) / 2 = 36
  titles.title_3 = "Even";  // 35.5, rounded up
  titles.heading_3 = "third";
  fixture::out().begin_report(titles);
  start_disk_report();
  fixture::out().pager().print_page_header();
  // The third heading makes the header one line longer than the usual seven.
  EXPECT_EQ(fixture::out().pager().line_number(), 8);
  fixture::out().end_report();
  const std::string in(8, ' ');
  // With an indent the date starts after 5 blanks and the gap shrinks from 61 to 56, so the page
  // number stays in its column: 5 + 8 + 56 is the same 69 as 8 + 61.
  EXPECT_EQ(finished_file(), std::string(5, ' ') + "06-15-91" + std::string(56, ' ') +
                                 "Page: 1\r\n" + std::string(76, 'T') + "\r\n" +
                                 std::string(36, ' ') + "Odd\r\n" + std::string(36, ' ') +
                                 "Even\r\n\r\n" + in + kHeading1 + "\r\n" + in + kHeading2 +
                                 "\r\n" + in + "third\r\n\r\n\r\n");
}

// An export sink drops the header, the body lines and the filling at the end alike, so the file
// comes out empty while the calls stay the same as for a text report.
TEST_F(ReportOutput, ExportsGetNoReportLines) {
  HeadlessSession session;
  rpt::set_pending_keys(" ");
  start_disk_report("BUDGET.DIF");
  EXPECT_EQ(fixture::out().sink()->kind(), rpt::Destination::kDif);
  body(1, 3);
  fixture::out().end_report();
  EXPECT_EQ(finished_file("BUDGET.DIF"), "");
}

// Sends the printer's output to a file named by BRACK_LPT1, with the sink already set to the
// printer when a test starts.
class PrinterStream : public ReportOutput {
 protected:
  void SetUp() override {
    ReportOutput::SetUp();
    // A port left open by an earlier test would go on writing to its old file, so it is closed
    // before the variable changes.
    plat::close_printers();
    printer_file = host("lpt1.out");
    testing_support::set_variable("BRACK_LPT1", printer_file);
    fixture::out().set_sink(rpt::make_sink(fixture::block(), rpt::Destination::kPrinter));
  }
  void TearDown() override {
    plat::close_printers();
    testing_support::unset_variable("BRACK_LPT1");
    ReportOutput::TearDown();
  }
  std::string printed() {
    // The port must be closed before the file is read, so that everything written has reached it.
    plat::close_printers();
    return read_file(printer_file);
  }
  std::string printer_file;
};

// Each line starts with a blank, an empty line included. The form feed is sent bare, with neither
// the blank nor a line end, unlike the form feed line of a disk file.
TEST_F(PrinterStream, LinesCarryALeadingBlankAndTheLineEnds) {
  HeadlessSession session;
  fixture::block().pages.page_length = 20;
  fixture::block().pages.lines_per_page = 12;
  fixture::block().pages.use_formfeed = true;
  rpt::set_pending_keys(" ");
  fixture::out().pager().print_page_header();
  body(1, 6);
  fixture::out().end_report();
  auto printer_header = [](int page) {
    return " 06-15-91" + std::string(61, ' ') + "Page: " + std::to_string(page) + "\r\n " +
           std::string(31, ' ') + "Check Register\r\n " + std::string(28, ' ') +
           "06-01-91 to 06-30-91\r\n " + std::string(29, ' ') + "Household checking\r\n \r\n " +
           kHeading1 + "\r\n " + kHeading2 + "\r\n";
  };
  std::string expected = printer_header(1);
  for (int i = 1; i <= 5; ++i) expected += " Line " + std::to_string(i) + "\r\n";
  expected += "\f" + printer_header(2) + " Line 6\r\n\f";
  EXPECT_EQ(printed(), expected);
}

TEST_F(PrinterStream, WithoutLineFeedsAndWithCode2AsBlank) {
  HeadlessSession session;
  fixture::block().pages.use_linefeed = false;
  // Codes 2 and 0 both come out as blanks. The zero is added as a character because a string
  // literal would be cut off at it.
  fixture::out().emit(std::string("A\2B") + '\0' + "C");
  // Without line feeds a line ends in a carriage return alone, and a blank line is still a blank
  // and that return.
  fixture::out().pager().print_blank_line();
  EXPECT_EQ(printed(), " A B C\r \r");
}

TEST_F(PrinterStream, PortThatCannotBeOpenedRaises) {
  HeadlessSession session;
  // The sink was made in SetUp with a good path, so the error from emit shows that the port is
  // opened at the first output and not when the sink is set.
  testing_support::set_variable("BRACK_LPT1", data_dir + "/no/such/dir/lpt");
  EXPECT_THROW(fixture::out().emit("x"), plat::DosError);
}

TEST_F(ReportOutput, ScreenEchoScrollsRowsOneTo24) {
  HeadlessSession session;
  // print_at counts rows from 1 and screen_text from 0, so row 25 is read back below as row 24. It
  // lies outside the scrolling part and must survive the echo.
  rpt::print_at("fixed row 25", 0, 25, 1, 0x07);
  fixture::out().set_sink(rpt::make_sink(fixture::block(), rpt::Destination::kScreen));
  for (const char* line : {"first", "second", "\f"}) {
    fixture::out().emit(line);
  }
  // Each line is drawn on row 24 and then scrolled up by its line end. After three lines the first
  // stands at index 20 and index 23 is blank for the next. The form feed shows as a rule of 70
  // dashes and counts as an echoed line.
  EXPECT_EQ(screen_text(20, 0, 7), " first ");
  EXPECT_EQ(screen_text(21, 0, 8), " second ");
  EXPECT_EQ(screen_text(22, 0, 72), " " + std::string(70, '-') + " ");
  EXPECT_EQ(screen_attr(21, 1), fixture::block().colours.general_highlite_color);
  EXPECT_EQ(screen_text(23, 0, 80), std::string(80, ' '));
  EXPECT_EQ(screen_text(24, 0, 12), "fixed row 25");
  EXPECT_EQ(plat::cursor_row(), 23);
  EXPECT_EQ(plat::cursor_col(), 0);
  EXPECT_EQ(fixture::out().sink()->echoed_lines(), 3);
}

// Echoes n lines on the screen through emit.
void echo(int n) {
  for (int i = 0; i < n; ++i) {
    fixture::out().emit("echo");
  }
}

// A report to a file holds its echo back until the screen is looked at, and then the screen is
// as the echo of each line (drawn on row 24, then a line end) would have left it: over rows
// that held something, with lines of every length, a code 0 in a line, a form feed, and a line
// too long for its row (which runs on into row 25, drawn at once), for counts below and past
// the rows that scroll.
TEST_F(ReportOutput, AFilesEchoHeldBackEndsAsTheEchoOfEachLine) {
  HeadlessSession session;
  const int attr = fixture::block().colours.general_highlite_color;
  std::vector<std::string> lines;
  for (int i = 0; i < 40; ++i)
    lines.push_back(std::string(static_cast<std::size_t>(i * 2), static_cast<char>('a' + i % 26)));
  // The zero code is joined on separately so that the text after it stays part of the line.
  lines[3] = std::string("before") + '\0' + "after";
  lines[7] = "\f";
  lines[9] = std::string(79, 'w');
  lines[12] = std::string(95, 'L');
  // The long line has index 12, so a count of 12 stops just before it and 13 ends on it. The
  // counts 22 to 24 lie around the number of rows that scroll.
  for (const int count : {1, 5, 12, 13, 22, 23, 24, 30, 40}) {
    SCOPED_TRACE(count);
    plat::Page& page = plat::page_memory(0);
    // Letters and attributes that change from cell to cell make a row that was moved wrongly or
    // not cleared show up in the comparison.
    for (std::size_t i = 0; i < page.size(); ++i) {
      page[i] = {static_cast<std::uint8_t>('A' + i % 26), static_cast<std::uint8_t>(i % 255)};
    }
    plat::set_cursor(3, 7);
    // A copy and not a reference, since both ways of drawing must start from the same screen and
    // the same cursor.
    const plat::Page before = page;
    for (int i = 0; i < count; ++i) {  // each line drawn as it comes
      const std::string& l = lines[static_cast<std::size_t>(i)];
      rpt::locate(24, 1);
      rpt::print_at(" " + (l == "\f" ? std::string(70, '-') : l), 0, 24, 1, attr);
      plat::console_newline();
    }
    const plat::Page drawn = page;
    page = before;
    plat::set_cursor(3, 7);
    start_disk_report();
    for (int i = 0; i < count; ++i) fixture::out().emit(lines[static_cast<std::size_t>(i)]);
    // page_memory is called again because the call is a look at the screen, which brings out the
    // echo held back; reading through the reference runs no code.
    EXPECT_TRUE(plat::page_memory(0) == drawn);
    EXPECT_EQ(plat::cursor_row(), 23);
    EXPECT_EQ(plat::cursor_col(), 0);
    fixture::out().close_output_file();
  }
}

TEST_F(ReportOutput, ScreenPausesEvery23LinesWithItsPrompt) {
  HeadlessSession session;
  fixture::out().set_sink(rpt::make_sink(fixture::block(), rpt::Destination::kScreen));
  // The pause comes with the 23rd line, so 22 lines must pass without a key.
  echo(22);
  try {
    echo(1);
    FAIL() << "no pause after 23 lines";
  } catch (const plat::ExitRequest&) {  // waiting for the key with the script used up
  }
  EXPECT_EQ(screen_text(24, 20, 43), " Press <Spacebar> to continue or <N>onstop ");
  EXPECT_EQ(screen_attr(24, 20), fixture::block().colours.title_color);
  EXPECT_EQ(plat::cursor_row(), 24);
  // The prompt's 43 characters fill columns 20 to 62, and the cursor waits on the last of them.
  EXPECT_EQ(plat::cursor_col(), 62);
}

TEST_F(ReportOutput, PauseAnswers) {
  {
    HeadlessSession session(" ");  // continues; the count starts again
    fixture::out().set_sink(rpt::make_sink(fixture::block(), rpt::Destination::kScreen));
    echo(23 + 22);
    EXPECT_FALSE(fixture::out().cancelled());
    EXPECT_EQ(fixture::out().sink()->echoed_lines(), 22);
    EXPECT_EQ(screen_text(24, 28, 27), " Press <Spacebar> to pause ");
  }
  {
    HeadlessSession session("n");  // no more pauses
    fixture::restart_run();
    fixture::out().set_sink(rpt::make_sink(fixture::block(), rpt::Destination::kScreen));
    // Enough lines for eight pauses, while the script holds the single n.
    echo(200);
    EXPECT_FALSE(fixture::out().sink()->pauses());
    EXPECT_FALSE(fixture::out().cancelled());
  }
  {
    HeadlessSession session("{Esc}");
    fixture::restart_run();
    fixture::out().set_sink(rpt::make_sink(fixture::block(), rpt::Destination::kScreen));
    echo(23);
    EXPECT_TRUE(fixture::out().cancelled());
  }
}

TEST_F(ReportOutput, OnlyScreenReportsPause) {
  HeadlessSession session;
  rpt::set_pending_keys("n");
  start_disk_report();
  body(1, 60);  // a pause would wait with the script used up
  // At 52 body lines a page, 60 lines reach page 2.
  EXPECT_EQ(fixture::out().pager().page_number(), 2);
}

TEST_F(ReportOutput, AnyKeyDuringOutputAsksToCancel) {
  {
    // {Ahead} puts the x in the keyboard before output starts. That key only brings up the
    // question and is not taken as its answer, so the check then waits with nothing left to read.
    HeadlessSession session("{Ahead}x");
    EXPECT_THROW(static_cast<void>(rpt::check_pause_key(fixture::block())),
                 plat::ExitRequest);  // the answer
    EXPECT_EQ(screen_text(24, 16, 49), " Press <Esc> to cancel or <Spacebar> to continue ");
    EXPECT_EQ(screen_attr(24, 16), fixture::block().colours.general_highlite_color);
  }
  {
    HeadlessSession session("{Ahead}x{Esc}");
    start_disk_report();
    body(1, 2);
    EXPECT_TRUE(fixture::out().cancelled());
    EXPECT_EQ(screen_text(24, 28, 27), " Press <Spacebar> to pause ");
    // A cancelled report still asks its End of Report question, and the session's keys are used up
    // by then.
    rpt::set_pending_keys("n");
    fixture::out().end_report();
    EXPECT_EQ(finished_file(), "\r\n\r\n");  // nothing of the body, the header included
  }
  {
    HeadlessSession session("{Ahead}{Alt-C}x");  // no hot key here: just a key, then go on
    // begin_report clears the cancel left by the case before; without it the body lines would be
    // dropped again.
    fixture::out().begin_report(fixture::out().pager().titles());  // nothing cancelled
    start_disk_report();
    body(1, 2);
    EXPECT_FALSE(fixture::out().cancelled());
    // The question covered columns 16 to 64 and the pause text covers 28 to 54, so the blanks on
    // both sides show that the longer text was wiped.
    EXPECT_EQ(screen_text(24, 0, 79),
              std::string(28, ' ') + " Press <Spacebar> to pause " + std::string(24, ' '));
    EXPECT_EQ(finished_file(), header(1) + lines(1, 2));
  }
}

TEST_F(ReportOutput, NoKeyNoPauseQuestion) {
  HeadlessSession session;
  // With no key waiting the check returns at once and leaves the bottom row as it was.
  EXPECT_FALSE(rpt::check_pause_key(fixture::block()));
  EXPECT_EQ(screen_text(24, 0, 10), std::string(10, ' '));
}

// ---- The destination question.

TEST_F(ReportOutput, EnterRepeatsTheLastDestination) {
  {
    HeadlessSession session("{Enter}q{F10}s");
    fixture::out().ask_destination();
    // Enter is an error here because there is no last destination to repeat yet; q and F10 are the
    // other two.
    EXPECT_EQ(error_tones(), 3u);
    ASSERT_TRUE(fixture::out().sink());
    EXPECT_EQ(fixture::out().sink()->kind(), rpt::Destination::kScreen);
    EXPECT_TRUE(fixture::out().sink()->pauses());
    EXPECT_EQ(fixture::out().last_destination(), "S");
    EXPECT_EQ(screen_text(12, 15, 48), "Print report to <S>creen or <P>rinter or <D>isk?");
    EXPECT_EQ(screen_attr(12, 15), fixture::block().colours.main_menu_highlite_color);
  }
  {
    HeadlessSession session("{Enter}");
    fixture::out().ask_destination();
    ASSERT_TRUE(fixture::out().sink());
    EXPECT_EQ(fixture::out().sink()->kind(), rpt::Destination::kScreen);
    // The question ends at column 62, and the answer is shown after one blank. Enter shows the
    // repeated S as if it had been typed.
    EXPECT_EQ(screen_text(12, 64, 1), "S");
    EXPECT_EQ(screen_attr(12, 64), fixture::block().colours.input_color);
  }
}

TEST_F(ReportOutput, PrinterWaitsForReadyAndEscLeaves) {
  {
    // The space after p answers the wait for the printer to be ready.
    HeadlessSession session("p ");
    fixture::out().ask_destination();
    ASSERT_TRUE(fixture::out().sink());
    EXPECT_EQ(fixture::out().sink()->kind(), rpt::Destination::kPrinter);
    EXPECT_EQ(fixture::out().last_destination(), "P");
  }
  {
    HeadlessSession session("{Esc}");
    fixture::out().ask_destination();
    // Giving up leaves no sink, not even the printer of the case before, but the last destination
    // is still remembered.
    EXPECT_FALSE(fixture::out().sink());
    EXPECT_EQ(fixture::out().last_destination(), "P");
  }
}

TEST_F(ReportOutput, DiskNameIsUpperCasedAndChoosesTheKind) {
  HeadlessSession session("dbudget.dif{Enter}");
  fixture::out().ask_destination();
  ASSERT_TRUE(fixture::out().sink());
  EXPECT_EQ(fixture::out().sink()->kind(), rpt::Destination::kDif);
  EXPECT_EQ(fixture::out().sink()->file_name(), "D:\\BUDGET.DIF");
  EXPECT_EQ(fixture::out().last_destination(), "D");
  EXPECT_FALSE(std::filesystem::exists(host("BUDGET.DIF")));  // written beside it until the end
  // Finishing and closing puts the file in place even when nothing was written to it.
  finished_file("BUDGET.DIF");
  EXPECT_TRUE(std::filesystem::exists(host("BUDGET.DIF")));
}

TEST_F(ReportOutput, ExistingFileIsKeptUnlessTheUserSaysY) {
  testing_support::write_file(host("REPORT.TXT"), "keep me");
  {
    // The x is refused with a tone and the question stays. The n goes back to the destination
    // question, where a single Esc is enough to leave.
    HeadlessSession session("dreport.txt{Enter}xn{Esc}");
    fixture::out().ask_destination();
    EXPECT_FALSE(fixture::out().sink());
    EXPECT_EQ(error_tones(), 1u);  // the x
    EXPECT_EQ(read_file(host("REPORT.TXT")), "keep me");
  }
  {
    HeadlessSession session("dreport.txt{Enter}y");
    fixture::out().ask_destination();
    ASSERT_TRUE(fixture::out().sink());
    EXPECT_EQ(fixture::out().sink()->kind(), rpt::Destination::kDisk);
    fixture::out().emit("new");
    EXPECT_EQ(finished_file(), "new\r\n");
  }
}

TEST_F(ReportOutput, EscAtTheNameAsksTheDestinationAgain) {
  HeadlessSession session("d{Esc}s");
  fixture::out().ask_destination();
  ASSERT_TRUE(fixture::out().sink());
  EXPECT_EQ(fixture::out().sink()->kind(), rpt::Destination::kScreen);
}

TEST_F(ReportOutput, FileThatCannotBeCreatedRaisesAndStaysClosed) {
  std::filesystem::create_directory(host("SUBDIR"));
  // An existing directory brings up the overwrite question, hence the y, and fails after it; a
  // missing directory fails straight after the name. Either way no sink may remain, and a later
  // close has nothing to do.
  for (const char* keys : {"dsubdir{Enter}y", "dnodir\\x.txt{Enter}"}) {
    HeadlessSession session(keys);
    EXPECT_THROW(fixture::out().ask_destination(), plat::DosError) << keys;
    EXPECT_FALSE(fixture::out().sink());
    EXPECT_NO_THROW(fixture::out().close_output_file());
  }
}

TEST_F(ReportOutput, ANewFileClosesTheRefusedOne) {
  // The blank between the two names is the key that dismisses the refusal message; the destination
  // is then asked afresh, which is why a second d follows.
  HeadlessSession session("dfirst.grf{Enter} dsecond.txt{Enter}");
  EXPECT_TRUE(fixture::out().ask_destination_no_export());
  EXPECT_EQ(screen_text(24, 0, 79).find(".GRF and .DIF files not allowed for this report...press"),
            std::string::npos);  // the message is gone after its key
  EXPECT_EQ(fixture::out().sink()->file_name(), "D:\\SECOND.TXT");
  EXPECT_EQ(fixture::out().sink()->kind(), rpt::Destination::kDisk);
  fixture::out().emit("text");
  EXPECT_EQ(finished_file("SECOND.TXT"), "text\r\n");
  EXPECT_FALSE(std::filesystem::exists(host("FIRST.GRF")));  // no report went into it
}

TEST_F(ReportOutput, RefusedExportShowsTheMessage) {
  HeadlessSession session("dx.dif{Enter}");
  // The script ends with the file name, so the exception comes while the message is still on the
  // screen and can be read below.
  EXPECT_THROW(fixture::out().ask_destination_no_export(),
               plat::ExitRequest);  // waits at the message
  EXPECT_NE(testing_support::screen_row(24).find(
                ".GRF and .DIF files not allowed for this report...press any key"),
            std::string::npos);
  EXPECT_EQ(error_tones(), 1u);
}

TEST_F(ReportOutput, EscAtTheDestinationGivesUpTheReport) {
  HeadlessSession session("{Esc}");
  // False tells the caller that there is no destination and the report is not to be run.
  EXPECT_FALSE(fixture::out().ask_destination_no_export());
}

}  // namespace
