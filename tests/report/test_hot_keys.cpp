// The hot-key step: the codes it gives back, the memory figures, the screen dump appended to
// SCREEN.DMP, the shell with the screen put back, and the quit question with the farewell
// screen.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/backend/backend.h"
#include "platform/program.h"
#include "platform/speaker.h"
#include "platform/system_info.h"
#include "platform/text_screen.h"
#include "report/hot_keys.h"
#include "report/keys.h"
#include "report/menu.h"
#include "report/screen.h"
#include "tests/report/account_fixture.h"
#include "tests/report/probe_backend.h"
#include "tests/support/environment_variables.h"
#include "tests/support/headless_session.h"

namespace {

using testing_support::HeadlessSession;
using testing_support::Picture;
using testing_support::read_file;
using testing_support::screen_attr;
using testing_support::screen_bytes;
using testing_support::screen_text;

// The tests send hot keys through wait_key(), as a waiting screen would, or straight to serve(),
// and check the code given back and what is left on the screen, in files and in the recorded
// tones. From serve(), 0 means the key is used up; other codes go on to the caller. To show that a
// screen is put back, a test draws the sample, copies it and compares afterwards, while a probe or
// backend pictures what was shown in between. Quitting leaves by a thrown plat::ExitRequest, so
// the farewell screen can still be examined after it is caught.
class HotKeyTest : public fixture::ReportTest {
 protected:
  // A screen worth keeping: texts in two colours, code page 437 characters, the cursor off
  // its home.
  static void draw_sample_screen() {
    rpt::print_at("Top row \x01\xB0\xDB", 0, 1, 1, 0x1E);
    rpt::print_at("middle", 0, 12, 40, 0x4F);
    // Eleven letters from column 70 reach column 80, one beyond what a dump holds, so the dump
    // shows the cut.
    rpt::print_at("last column", 0, 25, 70, 0x07);
    rpt::locate(12, 46, true);
  }
};

// ---- What the step gives back ----

TEST_F(HotKeyTest, WaitingScreenReceivesOneAfterAltSAndAltM) {
  for (const char* key : {"{Alt-S}", "{Alt-M}"}) {
    HeadlessSession session(key);
    // Unlike the calculator and the shell, these two keys end the wait: the screen gets code 1 in
    // place of the key.
    EXPECT_EQ(rpt::wait_key().code, 1) << key;
  }
}

TEST_F(HotKeyTest, CalculatorAndShellGiveNothingOtherKeysPassUnchanged) {
  // /bin/true exits at once, so the shell step comes back without needing any keys.
  testing_support::set_variable("SHELL", "/bin/true");
  HeadlessSession session("{Esc}");  // closes the calculator
  EXPECT_EQ(fixture::run().hot_keys.serve(fixture::block().keys.calculator_key), 0);
  EXPECT_EQ(fixture::run().hot_keys.serve(fixture::block().keys.shell_key), 0);
  EXPECT_EQ(fixture::run().hot_keys.serve(fixture::block().keys.memory_key),
            fixture::block().keys.memory_key);
  for (int key : {65, 13, 27, 301, 315, 336})
    EXPECT_EQ(fixture::run().hot_keys.serve(key), key) << key;
  // The codes of the hand-over decide.
  fixture::block().keys.memory_key = 315;
  EXPECT_EQ(fixture::run().hot_keys.serve(315), 315);
  EXPECT_NE(screen_text(0, 0, 2), "  ");
  testing_support::unset_variable("SHELL");
}

// ---- Memory figures ----

// The two numbers of row 1.
std::vector<long long> figures_on_row_one() {
  // Reading stops at the first thing that is not a number or at the end of the row, so a blank row
  // gives an empty list and the size checks fail before shown[0] is touched.
  std::istringstream in(screen_text(0, 0, 80));
  std::vector<long long> numbers;
  long long n = 0;
  while (in >> n) numbers.push_back(n);
  return numbers;
}

TEST_F(HotKeyTest, MemoryKeyShowsFreeMemoryFirstAltMTheOtherOrder) {
  // A data limit far above the machine's memory makes the text storage the larger figure.
  rlimit old{};
  ASSERT_EQ(getrlimit(RLIMIT_DATA, &old), 0);
  rlimit raised = old;
  // A process may raise its soft limit only up to the hard one, so the smaller of the two is
  // taken. With an unlimited hard limit that is 2 to the power 50 bytes.
  raised.rlim_cur = std::min<rlim_t>(old.rlim_max, rlim_t{1} << 50);
  ASSERT_EQ(setrlimit(RLIMIT_DATA, &raised), 0);
  // The order of the figures can be told only if one is known to be larger, so the test stops here
  // if the raised limit did not achieve that.
  ASSERT_GT(plat::free_string_space_bytes(), plat::free_memory_bytes());

  HeadlessSession session;
  fixture::run().hot_keys.serve(fixture::block().keys.memory_key);
  std::vector<long long> shown = figures_on_row_one();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_LT(shown[0], shown[1]);
  EXPECT_EQ(screen_bytes(0, 0, 1), " ");  // a number is written with a blank before it
  EXPECT_EQ(screen_attr(0, 1), fixture::block().colours.general_color);

  // 306 is Alt-M, 256 plus its scan code 50. It puts the larger figure, the text storage, first.
  fixture::run().hot_keys.serve(306);
  shown = figures_on_row_one();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_GT(shown[0], shown[1]);
  // The limit holds for the whole process, so it must go back before other tests run.
  setrlimit(RLIMIT_DATA, &old);
}

// ---- Screen dump ----

// One dump of the sample screen: the dated line and 25 rows of 79 characters.
std::string sample_dump() {
  std::string out = std::string(70, '-') + "06-15-1991\r\n";
  for (int row = 1; row <= 25; ++row) {
    // Rows count from 1 here but positions in the line from 0, so "middle" at column 40 goes to
    // 39. Each replacement is as long as its text, which keeps the line at 79 characters.
    std::string line(79, ' ');
    if (row == 1) line.replace(0, 11, "Top row \x01\xB0\xDB");
    if (row == 12) line.replace(39, 6, "middle");
    if (row == 25) line.replace(69, 10, "last colum");  // column 80 is not dumped
    out += line + "\r\n";
  }
  return out;
}

TEST_F(HotKeyTest, TwoDumpsAppendTwoBlocksOfTwentySixLines) {
  testing_support::write_file(host("SCREEN.DMP"), "earlier\r\n");
  HeadlessSession session("{Alt-S}{Alt-S}");
  draw_sample_screen();
  const plat::Page before = plat::page_memory(0);
  // Each Alt-S ends one wait, so two dumps need two calls.
  rpt::wait_key();
  rpt::wait_key();
  EXPECT_EQ(read_file(host("SCREEN.DMP")), "earlier\r\n" + sample_dump() + sample_dump());
  EXPECT_TRUE(plat::page_memory(0) == before);
  EXPECT_EQ(plat::cursor_row(), 11);
  EXPECT_EQ(plat::cursor_col(), 45);
}

TEST_F(HotKeyTest, DumpThatCannotBeWrittenIsSkippedQuietly) {
  ASSERT_EQ(mkdir(host("TAKEN").c_str(), 0755), 0);
  ASSERT_EQ(mkdir(host("TAKEN/SCREEN.DMP").c_str(), 0755), 0);  // a directory in the way
  for (const char* path : {"D:\\MISSING\\", "D:\\TAKEN\\", "Q:\\"}) {
    HeadlessSession session("{Alt-S}");
    draw_sample_screen();
    const plat::Page before = plat::page_memory(0);
    fixture::block().account.data_path = path;
    rpt::Key key;
    // A failed dump must look like a good one to the caller: code 1, the same screen and no tone.
    // The key is declared outside because the macro runs its statement in a block of its own.
    ASSERT_NO_THROW(key = rpt::wait_key()) << path;
    EXPECT_EQ(key.code, 1) << path;
    EXPECT_TRUE(plat::page_memory(0) == before) << path;
    EXPECT_TRUE(plat::recorded_tones().empty()) << path;
  }
}

// ---- Shell ----

// A headless backend that pictures the screen when the terminal is handed to the shell.
class ShellWatch final : public testing_support::ForwardingBackend {
 public:
  ShellWatch() : ForwardingBackend("x") {}
  // Stays empty until suspend() is called, so the test can tell a shell that never got the
  // terminal from one that did.
  std::optional<Picture> at_suspend;

  void suspend() override { at_suspend = Picture::take(); }
};

TEST_F(HotKeyTest, ShellRunsOverItsMessageAndTheScreenComesBack) {
  const std::string marker = data_dir + "/shell-ran";
  const std::string shell = data_dir + "/shell.sh";
  testing_support::write_file(shell, "#!/bin/sh\ntouch '" + marker + "'\n");
  chmod(shell.c_str(), 0755);
  testing_support::set_variable("SHELL", shell);
  HeadlessSession session;
  auto watch = std::make_unique<ShellWatch>();
  // The reference is taken before the pointer is moved away, since the test still needs the
  // picture once the platform owns the backend.
  ShellWatch& shell_watch = *watch;
  plat::set_backend(std::move(watch));
  draw_sample_screen();
  // A shape other than the usual one, which starts at 6, so that a mere reset would not pass for
  // putting it back.
  plat::set_cursor_shape(4, 9);
  const Picture before = Picture::take();

  EXPECT_EQ(fixture::run().hot_keys.serve(fixture::block().keys.shell_key), 0);
  EXPECT_EQ(read_file(marker), "");  // the shell ran
  ASSERT_TRUE(shell_watch.at_suspend.has_value());
  const Picture& during = *shell_watch.at_suspend;
  EXPECT_EQ(during.bytes(4, 21, 35), "Type EXIT to return to Brackenfolio");
  EXPECT_EQ(during.cells[4 * 80 + 21].attr, fixture::block().colours.main_menu_highlite_color);
  // In code page 437 these are the top left and bottom right corners of the box, rows 2 to 6, with
  // the message on its middle row.
  EXPECT_EQ(during.bytes(2, 19, 1), "\xDA");
  EXPECT_EQ(during.bytes(6, 58, 1), "\xD9");
  EXPECT_EQ(during.bytes(0, 0, 11), std::string(11, ' '));  // cleared
  EXPECT_EQ(during.cells[0].attr, fixture::block().colours.general_color);
  EXPECT_EQ(during.cursor_row, 8);
  EXPECT_EQ(during.cursor_col, 0);
  EXPECT_TRUE(during.cursor_visible);

  const Picture after = Picture::take();
  EXPECT_TRUE(after.cells == before.cells);
  EXPECT_EQ(after.cursor_row, before.cursor_row);
  EXPECT_EQ(after.cursor_col, before.cursor_col);
  EXPECT_EQ(after.shape_start, 4);
  EXPECT_TRUE(plat::recorded_tones().empty());
  testing_support::unset_variable("SHELL");
}

TEST_F(HotKeyTest, ShellThatCannotStartBeepsAndTheScreenComesBack) {
  testing_support::set_variable("SHELL", data_dir + "/no-such-shell");
  HeadlessSession session("{Alt-D}x");
  draw_sample_screen();
  const plat::Page before = plat::page_memory(0);
  // One call is enough: the shell key gives back 0, so the same wait goes on and returns the x.
  EXPECT_EQ(rpt::wait_key().code, 'x');
  EXPECT_TRUE(plat::page_memory(0) == before);
  EXPECT_EQ(plat::cursor_row(), 11);
  EXPECT_EQ(plat::recorded_tones().size(), 2u);  // the error tone
  testing_support::unset_variable("SHELL");
}

// ---- The quit question ----

TEST_F(HotKeyTest, QuestionShowsItsTextsAndOtherKeysPutTheScreenBack) {
  // Only Y, y and Enter quit. Alt-Y is here because it arrives as an extended code, not as the
  // letter.
  for (const char* key : {"n", "N", "{Esc}", "x", " ", "{F1}", "{Alt-Y}"}) {
    HeadlessSession session;
    testing_support::ProbeBackend& probe = testing_support::install_probe(key);
    draw_sample_screen();
    const plat::Page before = plat::page_memory(0);
    ASSERT_NO_THROW(rpt::confirm_quit(fixture::run())) << key;
    EXPECT_TRUE(plat::page_memory(0) == before) << key;
    const Picture& asked = probe.at_key.at(0);
    // The 38th character, at column 57, is the preset answer Y. It has the input colour and the
    // cursor stands on it, which is why a bare Enter means yes.
    EXPECT_EQ(asked.bytes(9, 20, 38), "Are you sure you want to Quit (Y/N)? Y") << key;
    EXPECT_EQ(asked.cells[9 * 80 + 20].attr, fixture::block().colours.sub_menu_highlite_color)
        << key;
    EXPECT_EQ(asked.cells[9 * 80 + 57].attr, fixture::block().colours.input_color) << key;
    EXPECT_EQ(asked.bytes(7, 18, 1), "\xDA") << key;
    EXPECT_EQ(asked.bytes(11, 61, 1), "\xD9") << key;
    EXPECT_EQ(asked.cursor_row, 9) << key;
    EXPECT_EQ(asked.cursor_col, 57) << key;
    EXPECT_TRUE(asked.cursor_visible) << key;
  }
}

// Runs the quit question (or the menu) and expects the program to end with exit code 0.
template <typename Routine>
void expect_program_end(Routine routine, const std::string& keys) {
  // Returning normally is the failure here. Exceptions other than ExitRequest are not caught, so
  // they reach the test framework and fail the test there.
  try {
    routine();
    ADD_FAILURE() << keys << ": returned";
  } catch (const plat::ExitRequest& e) {
    EXPECT_EQ(e.code, 0) << keys;
  }
}

TEST_F(HotKeyTest, YesOrEnterEndsTheProgramOnTheFarewellScreen) {
  for (const char* key : {"Y", "y", "{Enter}"}) {
    HeadlessSession session(key);
    draw_sample_screen();
    expect_program_end([] { rpt::confirm_quit(fixture::run()); }, key);
    const int hi = fixture::block().colours.main_menu_highlite_color;
    // The lines are centred on 80 columns: 32 characters start at (80 - 32) / 2 = 24, 14 at 33 and
    // 26 at 27.
    EXPECT_EQ(screen_text(10, 24, 32), "Thank you for using Brackenfolio") << key;
    EXPECT_EQ(screen_text(11, 33, 14), "by Marrowfield") << key;
    EXPECT_EQ(screen_text(13, 27, 26), "(Remember to make backups)") << key;
    EXPECT_EQ(screen_attr(10, 24), hi) << key;
    EXPECT_EQ(screen_attr(13, 27), hi) << key;
    EXPECT_EQ(screen_bytes(9, 19, 1), "\xDA") << key;
    EXPECT_EQ(screen_bytes(14, 59, 1), "\xD9") << key;
    EXPECT_EQ(screen_attr(12, 21), fixture::block().colours.main_menu_color) << key;
    EXPECT_EQ(screen_text(0, 0, 80), std::string(80, ' ')) << key;
    EXPECT_EQ(screen_attr(0, 0), 0x17) << key;  // the exit colours: grey on blue
    EXPECT_EQ(plat::cursor_row(), 22) << key;
    EXPECT_EQ(plat::cursor_col(), 0) << key;
    EXPECT_TRUE(plat::cursor_visible()) << key;
  }
}

TEST_F(HotKeyTest, ExitColoursBlackOnBlackClearLightGreyOnBlack) {
  // The attribute is background times 16 plus foreground: 15 on 4 gives 0x4F and 0 on 7 gives
  // 0x70. Black on black would give 0x00, which cannot be read, so 0x07 takes its place.
  struct Case {
    int foreground, background, cleared;
  } cases[] = {{0, 0, 0x07}, {15, 4, 0x4F}, {0, 7, 0x70}};
  for (const Case& c : cases) {
    HeadlessSession session("y");
    fixture::block().colours.exit_foreground = c.foreground;
    fixture::block().colours.exit_background = c.background;
    expect_program_end([] { rpt::confirm_quit(fixture::run()); }, "y");
    // The last cell of the screen shows that the clearing reached the far corner.
    EXPECT_EQ(screen_attr(24, 79), c.cleared) << c.foreground << " " << c.background;
  }
}

TEST_F(HotKeyTest, MenuReachesTheQuestionByQLowerQAndTheQuitKey) {
  make_current(fixture::Account{});
  for (const char* key : {"Q", "q", "{Alt-X}"}) {
    // The first key makes the menu ask the question and the y answers it; the exit request then
    // passes out through report_menu().
    const std::string keys = std::string(key) + "y";
    HeadlessSession session(keys);
    expect_program_end([] { rpt::report_menu(fixture::run()); }, keys);
    EXPECT_EQ(screen_text(10, 24, 32), "Thank you for using Brackenfolio") << key;
  }
}

}  // namespace
