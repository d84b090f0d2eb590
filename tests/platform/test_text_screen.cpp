// Screen memory and the console path.
#include <gtest/gtest.h>

#include "platform/backend/screen_dump.h"
#include "platform/backend/screen_echo.h"
#include "platform/keyboard.h"
#include "platform/program.h"
#include "platform/text_screen.h"
#include "tests/support/headless_session.h"

using namespace testing_support;

TEST(ConsolePath, PrintWrapsAndLineEndScrollsRowsAboveTheLast) {
  HeadlessSession session;
  plat::put_cell(0, 24, 5, 'K', 0x1F);  // row 25 never scrolls
  plat::console_color(14, 1);
  plat::set_cursor(0, 0);
  plat::console_print("top");
  plat::set_cursor(23, 78);
  plat::console_print("ab");  // fills columns 78 and 79, no scroll yet
  EXPECT_EQ(screen_text(0, 0, 3), "top");
  plat::console_print("c");  // continues on the next line: rows 0-23 scroll
  EXPECT_EQ(screen_text(22, 78, 2), "ab");
  EXPECT_EQ(screen_text(23, 0, 1), "c");
  EXPECT_EQ(screen_attr(23, 0), 0x1E);
  EXPECT_EQ(screen_text(24, 5, 1), "K");
  plat::console_newline();
  EXPECT_EQ(plat::cursor_row(), 23);
  EXPECT_EQ(screen_text(22, 0, 1), "c");
  EXPECT_EQ(screen_text(23, 0, 1), " ");
}

TEST(ConsolePath, ClearFillsWithTheConsoleColour) {
  HeadlessSession session;
  plat::console_color(15, 4);
  plat::set_cursor(10, 10);
  plat::console_clear();
  EXPECT_EQ(screen_attr(24, 79), 0x4F);
  EXPECT_EQ(plat::cursor_row(), 0);
  EXPECT_EQ(plat::cursor_col(), 0);
}

TEST(ScreenMemory, WritesOutsideTheScreenAreIgnored) {
  HeadlessSession session;
  plat::put_cell(0, 25, 0, 'X', 0x70);
  plat::put_cell(4, 0, 0, 'X', 0x70);
  plat::put_cell(0, 0, 80, 'X', 0x70);
  EXPECT_EQ(plat::get_cell(0, 25, 0), plat::Cell{});
  EXPECT_EQ(screen_row(0), std::string(80, ' '));
}

// What a terminal keeps of the last screen: the text rows, then the cursor where the program
// left it below them (the shell's window with the cursor two rows lower, the farewell screen
// with the cursor at row 23), so that the next prompt stands where it stood on DOS.
TEST(ScreenEcho, EndsWhereTheProgramLeftTheCursor) {
  HeadlessSession session;
  plat::put_cell(0, 2, 1, 'A', 0x1F);
  plat::put_cell(0, 4, 0, 0xDB, 0x1F);
  EXPECT_EQ(plat::screen_echo_text(), " A\n\n\xE2\x96\x88\n");
  struct Case {
    int row, col;
    std::string tail;
  };
  for (const Case& c : {Case{8, 0, "\n\n\n"}, Case{5, 3, "   "}, Case{22, 0, std::string(17, '\n')},
                        Case{4, 9, ""}, Case{0, 0, ""}}) {
    plat::set_cursor(c.row, c.col);
    EXPECT_EQ(plat::screen_echo_to_cursor(), plat::screen_echo_text() + c.tail) << c.row;
  }
  plat::put_cell(0, 2, 1, ' ', 0x1F);
  plat::put_cell(0, 4, 0, ' ', 0x1F);
  plat::set_cursor(8, 0);
  EXPECT_EQ(plat::screen_echo_to_cursor(), "");  // a blank screen leaves nothing
}

TEST(ScreenDump, TextAndAttributesOfEveryCellAndTheCursor) {
  HeadlessSession session;
  plat::put_cell(0, 0, 0, 0xDB, 0x4E);
  plat::put_cell(0, 24, 79, 'z', 0x9F);
  plat::set_cursor(22, 5);
  plat::set_cursor_visible(false);
  const std::string dir = temp_dir();
  plat::write_screen_dump((dir + "/screen").c_str());
  plat::write_attribute_dump((dir + "/attributes").c_str());

  const std::string blank_text(80, ' ');
  const std::string blank_attrs = [] {
    std::string row;
    for (int i = 0; i < 80; ++i) row += "07";
    return row;
  }();
  std::string text = "\xE2\x96\x88" + blank_text.substr(1) + "\n";
  std::string attrs = "4E" + blank_attrs.substr(2) + "\n";
  for (int row = 1; row < 24; ++row) {
    text += blank_text + "\n";
    attrs += blank_attrs + "\n";
  }
  text += blank_text.substr(1) + "z\n";
  attrs += blank_attrs.substr(2) + "9F\ncursor 22 5 off\n";
  EXPECT_EQ(read_file(dir + "/screen"), text);
  EXPECT_EQ(read_file(dir + "/attributes"), attrs);
}

TEST(HeadlessKeyboard, ScriptKeysAreTypedWhenTheProgramWaits) {
  HeadlessSession session("a{Ahead}b");
  EXPECT_FALSE(plat::key_waiting());  // nothing typed yet: the program has not waited
  plat::wait_for_key();
  EXPECT_TRUE(plat::key_waiting());
  EXPECT_EQ(plat::read_key().ch, 'a');
  EXPECT_TRUE(plat::key_waiting());  // typed ahead
  EXPECT_EQ(plat::read_key().ch, 'b');
  EXPECT_THROW(plat::wait_for_key(), plat::ExitRequest);
}
