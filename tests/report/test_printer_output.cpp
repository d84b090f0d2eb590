// The printer-ready question, the output file name question, the overwrite question and the
// end of a print job.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/keyboard.h"
#include "platform/program.h"
#include "platform/speaker.h"
#include "report/keys.h"
#include "report/printer_output.h"
#include "report/screen.h"
#include "tests/report/account_fixture.h"
#include "tests/support/dos_error.h"
#include "tests/support/environment_variables.h"
#include "tests/support/headless_session.h"

namespace {

using testing_support::HeadlessSession;
using testing_support::screen_attr;
using testing_support::screen_row;
using testing_support::screen_text;

using PrinterOutput = fixture::ReportTest;

// A screen of dots, so that a rectangle put back can be told from a cleared one.
void fill_screen() {
  // print_at counts rows from 1, while the screen checks below count them from 0.
  for (int row = 1; row <= 25; ++row) rpt::print_at(std::string(80, '.'), 0, row, 1, 0x07);
}

TEST_F(PrinterOutput, PrinterReadyWaitsForAKeyAndPutsTheScreenBack) {
  {
    // Without a key the wait ends in ExitRequest before the screen is put back, so the message can
    // still be examined.
    HeadlessSession session;
    fill_screen();
    EXPECT_THROW(rpt::wait_printer_ready(fixture::block().colours), plat::ExitRequest);
    EXPECT_EQ(screen_text(12, 20, 39), "When printer is ready, press any key...");
    EXPECT_EQ(screen_attr(12, 20), fixture::block().colours.main_menu_highlite_color);
    EXPECT_EQ(plat::cursor_row(), 12);
    // The cursor stands right behind the message: 20 + 39 = 59.
    EXPECT_EQ(plat::cursor_col(), 59);
  }
  // Esc is a key like any other here; it ends the wait and does not cancel.
  HeadlessSession session("{Esc}");
  fill_screen();
  rpt::wait_printer_ready(fixture::block().colours);
  // Dots in these rows mean that the old contents came back, where a cleared window would leave
  // blanks.
  for (int row = 11; row <= 14; ++row) EXPECT_EQ(screen_row(row), std::string(80, '.')) << row;
}

TEST_F(PrinterOutput, OverwriteIsAskedOnlyForAnExistingName) {
  HeadlessSession session;
  // The script is empty, so a question would throw; returning true shows that no key was wanted.
  EXPECT_TRUE(rpt::confirm_overwrite(fixture::block(), "D:\\NEW.TXT"));
  EXPECT_EQ(screen_row(8), std::string(80, ' '));
}

TEST_F(PrinterOutput, OverwriteTakesYOrNInEitherCaseAndBeepsOtherwise) {
  // The file is created in capitals, and the first case finds it by a name in small letters.
  testing_support::write_file(host("OLD.TXT"), "x");
  std::filesystem::create_directory(host("FOLDER"));
  const struct {
    const char* name;
    const char* keys;
    bool ok;
    std::size_t error_tones;
  } cases[] = {
      {"D:\\old.txt", "y", true, 0},
      {"D:\\OLD.TXT", "{Esc}{Enter}n", false, 2},
      {"D:\\OLD.TXT", "qY", true, 1},
      {"D:\\FOLDER", "N", false, 0},  // a directory counts as existing
  };
  for (const auto& c : cases) {
    HeadlessSession session(c.keys);
    EXPECT_EQ(rpt::confirm_overwrite(fixture::block(), c.name), c.ok) << c.name << " " << c.keys;
    std::size_t tones = 0;
    // An error tone contains exactly one tone of 700, so counting those counts the refused keys
    // and leaves out any other sound.
    for (const plat::Tone& t : plat::recorded_tones()) tones += t.frequency == 700;
    EXPECT_EQ(tones, c.error_tones) << c.keys;
    EXPECT_EQ(screen_text(8, 19, 42), "That file already exists. Overwrite (Y/N)?");
    EXPECT_EQ(screen_attr(8, 19), fixture::block().colours.main_menu_highlite_color);
  }
}

TEST_F(PrinterOutput, OutputNameGetsTheDataPathUnlessItHasADriveOrDirectory) {
  // A data path with its own directory, so that a name completed with it can be told from one left
  // as typed.
  fixture::block().account.data_path = "D:\\ACCTS\\";
  const struct {
    // A drive letter or a leading backslash keeps the name as typed. A bare name gets the path in
    // front and keeps its small letters, and Enter on an empty field does not end the question.
    const char* keys;
    const char* name;
  } cases[] = {
      {"BUDGET.DIF{Enter}", "D:\\ACCTS\\BUDGET.DIF"},
      {"A:BUDGET.DIF{Enter}", "A:BUDGET.DIF"},
      {"\\TMP\\R.TXT{Enter}", "\\TMP\\R.TXT"},
      {"{Enter}{Enter}r.txt{Enter}", "D:\\ACCTS\\r.txt"},  // an empty name asks again
  };
  for (const auto& c : cases) {
    HeadlessSession session(c.keys);
    const std::optional<rpt::OutputName> typed = rpt::ask_output_name(fixture::block());
    ASSERT_TRUE(typed) << c.keys;
    EXPECT_EQ(typed->name, c.name) << c.keys;
    // The second name is used only in name pair mode and stays empty otherwise.
    EXPECT_EQ(typed->pair_data_name, "") << c.keys;
  }
}

TEST_F(PrinterOutput, OutputNameWindowAndEsc) {
  {
    // The name is typed without Enter, so the script ends inside the field and the window stays on
    // the screen.
    HeadlessSession session("report.txt");
    fill_screen();
    EXPECT_THROW(rpt::ask_output_name(fixture::block()), plat::ExitRequest);
    EXPECT_EQ(screen_text(17, 28, 26), "Enter name for OUTPUT FILE");
    EXPECT_EQ(screen_attr(17, 28), fixture::block().colours.sub_menu_highlite_color);
    EXPECT_EQ(screen_text(18, 4, 10), "report.txt");
  }
  HeadlessSession session("abc{Esc}");
  fill_screen();
  // Esc gives no name at all, although "abc" was already typed, and the rows under the window must
  // show their dots again.
  EXPECT_FALSE(rpt::ask_output_name(fixture::block()));
  for (int row = 16; row <= 20; ++row) EXPECT_EQ(screen_row(row), std::string(80, '.')) << row;
}

TEST_F(PrinterOutput, NamePairMode) {
  // In this mode one typed name stands for two files, so the prompt asks for it without an
  // extension.
  fixture::block().pages.name_pair_mode = true;
  {
    HeadlessSession session("EXPORT");
    EXPECT_THROW(rpt::ask_output_name(fixture::block()), plat::ExitRequest);
    EXPECT_EQ(screen_text(17, 15, 52), "Enter name for OUTPUT FILE (don't include extension)");
  }
  HeadlessSession session("EXPORT{Enter}");
  const std::optional<rpt::OutputName> typed = rpt::ask_output_name(fixture::block());
  ASSERT_TRUE(typed);
  // EXPORT gets the data path as usual, and then .HDR for the first file and .DTA for the second.
  EXPECT_EQ(typed->name, "D:\\EXPORT.HDR");
  EXPECT_EQ(typed->pair_data_name, "D:\\EXPORT.DTA");
}

}  // namespace

// The end of a print job waits for the printer command with " Printing... " on row 25; Esc,
// straight from the keyboard, gives the job up at once, which is no failure. A command that
// fails is the device error.
TEST_F(PrinterOutput, TheEndOfAPrintJobWaitsForItsCommandUntilEsc) {
  const std::string job = host("JOB.OUT");
  // A value that begins with "|" names a command that receives the print job. The short sleep
  // keeps it running for a moment after the data has been sent.
  testing_support::set_variable("BRACK_LPT1", "|sleep 0.3; cat > '" + job + "'");
  {
    HeadlessSession session;
    rpt::print_raw(fixture::block().pages, "line\r\n", {});
    rpt::end_print_job(fixture::block().colours);
    // The command writes the file only after its sleep, so complete contents show that
    // end_print_job waited for it.
    EXPECT_EQ(testing_support::read_file(job), "line\r\n");
    EXPECT_EQ(screen_row(24).find(" Printing...  Press <Esc> to stop the printer "), 16u);
  }
  // Runs far longer than the test may take, so only Esc can end the wait in time.
  testing_support::set_variable("BRACK_LPT1", "|sleep 100");
  {
    // The x must not stop the wait; the Esc after it must.
    HeadlessSession session("{Ahead}x{Ahead}{Esc}");
    rpt::print_raw(fixture::block().pages, "line\r\n", {});
    const auto start = std::chrono::steady_clock::now();
    EXPECT_NO_THROW(rpt::end_print_job(fixture::block().colours));
    // The limit is wide enough for a slow machine and still far below the command's 100 seconds.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  }
  // The command first reads the whole job, so the sending succeeds and the failure lies in its
  // exit code alone, which appears as error 57 when the job is ended.
  testing_support::set_variable("BRACK_LPT1", "|cat > /dev/null; exit 3");
  HeadlessSession session;
  rpt::print_raw(fixture::block().pages, "line\r\n", {});
  EXPECT_EQ(testing_support::dos_error_of([] { rpt::end_print_job(fixture::block().colours); }),
            57);
  // The variable belongs to the whole process, and later tests would otherwise print to the
  // failing command.
  testing_support::unset_variable("BRACK_LPT1");
}
