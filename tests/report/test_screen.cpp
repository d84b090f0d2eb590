// Windows and screen drawing: both output paths, the exploding window and its shadow, the
// clears, the region stores and the message that waits for a key.
#include <gtest/gtest.h>

#include <string>

#include "platform/text_screen.h"
#include "report/keys.h"
#include "report/screen.h"
#include "tests/report/account_fixture.h"
#include "tests/report/probe_backend.h"
#include "tests/support/headless_session.h"

namespace {

using testing_support::screen_attr;
using testing_support::screen_bytes;

class ScreenTest : public fixture::ReportTest {};

// Single-line box characters of code page 437, as the one byte that a screen cell holds for each.
constexpr char kTopLeft = '\xDA', kTopRight = '\xBF', kTop = '\xC4', kSide = '\xB3';

// Writes page 0 cell by cell. Tests start from a known letter and colour, so a cell that a call
// left alone can be told from one it cleared or painted.
void fill_screen(char ch, std::uint8_t attr) {
  for (int r = 0; r < plat::kRows; ++r)
    for (int c = 0; c < plat::kCols; ++c) plat::put_cell(0, r, c, ch, attr);
}

// The inner width of the frame whose top row is row (0-based) in a picture.
int inner_width(const testing_support::Picture& p, int row) {
  const std::string line = p.bytes(row, 0, plat::kCols);
  // The distance between the corners less one: with the corners at columns 29 and 50 the inner
  // width is 50 - 29 - 1 = 20.
  return static_cast<int>(line.rfind(kTopRight) - line.find(kTopLeft)) - 1;
}

TEST_F(ScreenTest, ExplodingWindowGrowsInFourFramesToThePassedRectangle) {
  testing_support::HeadlessSession session;
  auto& probe = testing_support::install_probe("");
  fixture::block().screen.explode_window = true;
  fixture::restart_run();  // the screen's look is the run's
  // Window coordinates are 1-based and include the frame, while the picture and screen readers
  // count from 0. Rows 8 to 10 and columns 30 to 51 are therefore read back as rows 7 to 9 and
  // columns 29 to 50.
  const int inner = rpt::draw_window_at(8, 30, 10, 51, 0x74);

  ASSERT_EQ(probe.at_pause.size(), 3u);  // a pause after each frame but the last
  // The three smaller frames exist only in the pictures taken at the pauses, because each is drawn
  // over by the next. The fourth is read from the screen itself, after the call has returned.
  EXPECT_EQ(inner_width(probe.at_pause[0], 7), 5);
  EXPECT_EQ(inner_width(probe.at_pause[1], 7), 7);
  EXPECT_EQ(inner_width(probe.at_pause[2], 7), 10);
  EXPECT_EQ(screen_bytes(7, 29, 22), kTopLeft + std::string(20, kTop) + kTopRight);
  EXPECT_EQ(screen_bytes(8, 29, 22), kSide + std::string(20, ' ') + kSide);
  // The cells on either side of the top row must still be blank, which shows that no frame reached
  // beyond the passed rectangle.
  EXPECT_EQ(screen_bytes(7, 28, 1), " ");
  EXPECT_EQ(screen_bytes(7, 51, 1), " ");
  EXPECT_EQ(inner, 20);
}

// The window takes rows 7 to 9 and columns 29 to 50, counted from 0. Its shadow is the same
// rectangle moved one down and one right, so what shows of it is column 51 on rows 8 to 10 and row
// 10 from column 30. The checks at columns 29 and 52 and at row 11 fix its ends.
TEST_F(ScreenTest, ShadowCoversTheColumnRightAndTheRowBelow) {
  testing_support::HeadlessSession session;
  fill_screen('x', 0x17);
  rpt::draw_window_at(8, 30, 10, 51, 0x74);
  const std::uint8_t shadow = static_cast<std::uint8_t>(fixture::block().colours.shadow_color);
  EXPECT_EQ(screen_attr(7, 51), 0x17);  // beside the top row: no shadow
  EXPECT_EQ(screen_attr(8, 51), shadow);
  EXPECT_EQ(screen_attr(9, 51), shadow);
  EXPECT_EQ(screen_attr(10, 29), 0x17);
  for (int col = 30; col <= 51; ++col) EXPECT_EQ(screen_attr(10, col), shadow) << col;
  EXPECT_EQ(screen_attr(10, 52), 0x17);
  EXPECT_EQ(screen_attr(11, 51), 0x17);
  EXPECT_EQ(screen_bytes(10, 30, 22), std::string(22, 'x'));  // characters stay
}

TEST_F(ScreenTest, WindowWithShadowOffHasNoneAndTheNextHasOne) {
  testing_support::HeadlessSession session;
  fill_screen('x', 0x17);
  // Switching the shadow off holds for one window only: drawing that window switches it on again,
  // as the check of window_shadow() after it shows. A caller that wants several windows without
  // shadow must call this before each.
  rpt::set_window_shadow(false);
  rpt::draw_window_at(2, 2, 4, 20, 0x74);
  EXPECT_EQ(screen_attr(3, 20), 0x17);
  EXPECT_EQ(screen_attr(4, 10), 0x17);
  EXPECT_TRUE(rpt::window_shadow());
  rpt::draw_window_at(12, 2, 14, 20, 0x74);
  EXPECT_EQ(screen_attr(13, 20), fixture::block().colours.shadow_color);
  EXPECT_EQ(screen_attr(14, 10), fixture::block().colours.shadow_color);
}

TEST_F(ScreenTest, SlowDisplayDrawsOneFrameWithoutPauseAndTheSameCells) {
  auto draw_everything = [] {
    rpt::clear_screen_plain();
    rpt::print_at("Total", 0, 3, 5, 0x1E);
    rpt::print_at("", 0, 4, 5, 0x4F);
    rpt::print_at(std::string(85, 'w'), 0, 20, 1, 0x1F);  // runs on into the next row
    rpt::draw_window_at(8, 30, 10, 51, 0x74);
    rpt::clear_line(9);
    // Starts at column 78 with five cells: three reach column 80 and two go on into row 16, so
    // both paths must agree on the step to the next row as well.
    rpt::paint_cells(0, 15, 78, 0x70, 5);
  };
  plat::Page fast, slow;
  {
    testing_support::HeadlessSession session;
    fixture::block().screen.explode_window = true;
    fixture::restart_run();  // the screen's look is the run's
    draw_everything();
    fast = plat::page_memory(0);
  }
  {
    testing_support::HeadlessSession session;
    auto& probe = testing_support::install_probe("");
    fixture::block().screen.explode_window = true;
    fixture::block().screen.display_slow = true;
    fixture::restart_run();
    draw_everything();
    // The exploding window is still switched on here, so the absence of pauses shows that the slow
    // display overrides it.
    EXPECT_TRUE(probe.at_pause.empty());
    slow = plat::page_memory(0);
  }
  for (int i = 0; i < plat::kRows * plat::kCols; ++i) {
    // Compares character and colour together and stops at the first cell that differs. Row and
    // column in the message count from 0.
    ASSERT_EQ(fast[i], slow[i]) << "row " << i / plat::kCols << " col " << i % plat::kCols;
  }
}

TEST_F(ScreenTest, PrintAtEmptyTextWritesOneBlankOnBothPaths) {
  for (bool slow : {false, true}) {
    testing_support::HeadlessSession session;
    fill_screen('x', 0x07);
    fixture::block().screen.display_slow = slow;
    fixture::restart_run();  // the screen's look is the run's
    rpt::print_at("", 0, 5, 10, 0x4F);
    // Column 10 of the call is column 9 here. The letters on both sides must survive, so the empty
    // text costs exactly one cell.
    EXPECT_EQ(screen_bytes(4, 8, 3), "x x") << slow;
    EXPECT_EQ(screen_attr(4, 9), 0x4F) << slow;
  }
}

TEST_F(ScreenTest, DirectWritesKeepTheCursorStopAtCodeZeroAndKeepToTheirPage) {
  testing_support::HeadlessSession session;
  plat::set_cursor(0, 0);
  // The explicit length keeps the zero and the letters behind it in the string. Without it the
  // constructor would stop at the zero itself and the check would say nothing about print_at.
  rpt::print_at(std::string("AB\0CD", 5), 0, 2, 3, 0x1E);
  EXPECT_EQ(screen_bytes(1, 2, 4), "AB  ");
  EXPECT_EQ(plat::cursor_row(), 0);
  EXPECT_EQ(plat::cursor_col(), 0);
  // Both texts go to row 1, column 1 of their pages, so a write that ignored the page number would
  // show up in the top left corner of page 0.
  rpt::print_at("P1", 1, 1, 1, 0x1E);
  rpt::print_at("P4", 4, 1, 1, 0x1E);
  EXPECT_EQ(plat::get_cell(1, 0, 0).ch, 'P');
  EXPECT_EQ(screen_bytes(0, 0, 2), "  ");
}

TEST_F(ScreenTest, ConsolePathLeavesTheCursorBehindTheText) {
  testing_support::HeadlessSession session;
  fixture::block().screen.display_slow = true;
  fixture::restart_run();  // the screen's look is the run's
  rpt::print_at("Hello", 0, 7, 10, 0x1E);
  EXPECT_EQ(plat::cursor_row(), 6);
  // The text starts at column 9, counted from 0, and its five letters end at column 13, so the
  // cursor stands at 14.
  EXPECT_EQ(plat::cursor_col(), 14);
  EXPECT_EQ(screen_attr(6, 9), 0x1E);
}

TEST_F(ScreenTest, ClearLineLeavesColumn80) {
  testing_support::HeadlessSession session;
  fill_screen('x', 0x07);
  rpt::clear_line(25);
  EXPECT_EQ(screen_bytes(24, 0, 80), std::string(79, ' ') + "x");
  EXPECT_EQ(screen_attr(24, 0), fixture::block().colours.general_color);
  EXPECT_EQ(screen_attr(24, 78), fixture::block().colours.general_color);
  EXPECT_EQ(screen_attr(24, 79), 0x07);
}

TEST_F(ScreenTest, ClearScreenFilledWithShadeFillsEveryCell) {
  testing_support::HeadlessSession session;
  fixture::block().screen.clear_char = 177;
  fixture::restart_run();  // the screen's look is the run's
  rpt::clear_screen_filled();
  for (int r = 0; r < plat::kRows; ++r) {
    for (int c = 0; c < plat::kCols; ++c) {
      ASSERT_EQ(plat::get_cell(0, r, c), (plat::Cell{177, 0x1F})) << r << "," << c;
    }
  }
}

TEST_F(ScreenTest, ClearScreenFilledWithBlankClearsThroughTheConsole) {
  testing_support::HeadlessSession session;
  fill_screen('x', 0x07);
  fixture::block().colours.general_color = 0x2E;
  fixture::restart_run();  // the screen's look is the run's
  rpt::clear_screen_filled();
  // The last cell shows that the clear reached the whole screen. The console's own attribute must
  // change too, which tells this path from one that only writes cells.
  EXPECT_EQ(plat::get_cell(0, 24, 79), (plat::Cell{' ', 0x2E}));
  EXPECT_EQ(plat::console_attr(), 0x2E);
  EXPECT_EQ(plat::cursor_row(), 0);
}

TEST_F(ScreenTest, PaintCellsRunsOnIntoTheNextRowAndKeepsCharacters) {
  testing_support::HeadlessSession session;
  fill_screen('x', 0x07);
  rpt::paint_cells(0, 3, 79, 0x70, 3);
  // A count of zero paints nothing, not even the first cell; the check of row 4 below covers it.
  rpt::paint_cells(0, 5, 1, 0x70, 0);
  EXPECT_EQ(screen_attr(2, 77), 0x07);
  EXPECT_EQ(screen_attr(2, 78), 0x70);
  EXPECT_EQ(screen_attr(2, 79), 0x70);
  EXPECT_EQ(screen_attr(3, 0), 0x70);
  EXPECT_EQ(screen_attr(3, 1), 0x07);
  EXPECT_EQ(screen_attr(4, 0), 0x07);
  EXPECT_EQ(screen_bytes(2, 78, 2), "xx");
}

TEST_F(ScreenTest, RegionIsRestoredAfterAWindowCoveredIt) {
  testing_support::HeadlessSession session;
  fill_screen('x', 0x17);
  rpt::print_at("under the window", 0, 3, 3, 0x1E);
  const plat::Page before = plat::page_memory(0);
  // The region is one row and one column larger than the window drawn next, because the shadow
  // falls on row 5 and column 50. A region of the window's own size would leave the shadow behind
  // after the restore.
  rpt::save_region(1, 2, 2, 5, 50);
  rpt::draw_window_at(2, 2, 4, 49, 0x0F);
  rpt::restore_region(1, 2, 2, 5, 50);
  // Comparing the whole page also catches a cell changed outside the region.
  EXPECT_TRUE(plat::page_memory(0) == before);
}

TEST_F(ScreenTest, SaveLargerThanItsStoreKeepsOnlyWhatFits) {
  testing_support::HeadlessSession session;
  fill_screen('a', 0x17);
  rpt::save_region(3, 1, 1, 25, 80);  // 2,000 cells into a store of 501 words
  fill_screen('b', 0x17);
  rpt::restore_region(3, 1, 1, 25, 80);
  // Row 6 starts at cell 6 * 80 = 480, so the last stored cell, 500, is its column 20. That gives
  // 21 restored letters, and from column 21 on the restore must leave the screen alone.
  EXPECT_EQ(screen_bytes(6, 0, 22), std::string(21, 'a') + "b");  // cells 0-500 come back
  EXPECT_EQ(screen_bytes(24, 79, 1), "b");
  rpt::save_region(2, 1, 1, 25, 80);  // store 2 holds the whole screen
  fill_screen('c', 0x17);
  rpt::restore_region(2, 1, 1, 25, 80);
  EXPECT_EQ(screen_bytes(24, 79, 1), "b");
}

TEST_F(ScreenTest, ReadingWindow) {
  testing_support::HeadlessSession session;
  rpt::show_reading_window(fixture::block().colours);
  EXPECT_EQ(screen_bytes(8, 31, 10), "Reading...");
  EXPECT_EQ(screen_attr(8, 31), fixture::block().colours.main_menu_highlite_color);
  EXPECT_EQ(screen_attr(7, 29), fixture::block().colours.main_menu_color);
}

TEST_F(ScreenTest, MessageWaitIsCentredWaitsForAKeyAndClearsItsRow) {
  struct Case {
    int length;
    int first_column;  // 1-based
  } cases[] = {{80, 1}, {40, 21}, {10, 36}, {9, 36}};
  // The first column is (80 - length) / 2 + 1 with the half dropped: nine letters leave 71 blanks,
  // 35 before the text and 36 after, so they start at column 36 just as ten letters do.
  for (const Case& c : cases) {
    testing_support::HeadlessSession session;
    auto& probe = testing_support::install_probe("q");
    const std::string text(static_cast<std::size_t>(c.length), 'M');
    const rpt::Key key = rpt::show_message_wait(text, 25, 0x1E);
    ASSERT_EQ(probe.at_key.size(), 1u);
    // The message is gone once the call returns, so it is read from the picture taken when the key
    // was asked for.
    const std::string shown = probe.at_key[0].bytes(24, 0, 80);
    EXPECT_EQ(static_cast<int>(shown.find('M')) + 1, c.first_column) << c.length;
    // The code keeps the key as typed, while ch holds its capital, so callers can compare ch
    // without regard to case.
    EXPECT_EQ(key.code, 'q');
    EXPECT_EQ(key.ch, 'Q');
    EXPECT_EQ(screen_bytes(24, 0, 79), std::string(79, ' '));
  }
}

}  // namespace
