// The pop-up calculator driven by key scripts: sequences and their answers, the face and the
// key highlight, and the screen, the cursor and the interrupted field put back after Esc.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/speaker.h"
#include "platform/text_screen.h"
#include "report/calculator.h"
#include "report/field_input.h"
#include "report/keys.h"
#include "report/screen.h"
#include "tests/report/account_fixture.h"
#include "tests/report/probe_backend.h"
#include "tests/support/headless_session.h"

namespace {

using testing_support::Picture;

constexpr int kAnswerRow = 6;      // 0-based row 7
constexpr int kSpillColumn = 18;   // 0-based column 19, before the answer field
constexpr int kAnswerColumn = 19;  // 0-based column 20

class CalculatorTest : public fixture::ReportTest {
 protected:
  // Types the script into a waiting key read; the script opens the calculator with {Alt-C}
  // and must end with a key the waiting read receives.
  rpt::Key run(const std::string& script) {
    session_.emplace(script);
    probe_ = &testing_support::install_probe(script);
    return rpt::wait_key();
  }
  // The picture taken before the key read n keys from the end (1: the last key).
  const Picture& before_last(std::size_t n) const {
    return probe_->at_key.at(probe_->at_key.size() - n);
  }
  // The answer field with the blank before it, as shown before the closing Esc is read
  // (scripts end "{Esc}x").
  std::string answer_shown(const std::string& keys) {
    EXPECT_EQ(run("{Alt-C}" + keys + "{Esc}x").code, 'x') << keys;
    return before_last(2).bytes(kAnswerRow, kSpillColumn, 16);
  }
  static std::uint8_t attr(const Picture& p, int row, int col) {
    return p.cells[row * plat::kCols + col].attr;
  }

  std::optional<testing_support::HeadlessSession> session_;
  testing_support::ProbeBackend* probe_ = nullptr;
};

// The 16 characters from column 19: a blank, then the 15 of the answer field.
std::string shown(const std::string& answer) {
  return std::string(16 - answer.size(), ' ') + answer;
}

TEST_F(CalculatorTest, SequencesEvaluateLeftToRight) {
  const std::string error = "          ERROR";
  struct Case {
    const char* keys;
    std::string answer;
  } cases[] = {
      {"12+3=", shown("15.00")},
      {"12+3{Enter}", shown("15.00")},
      {"2+3*4=", shown("20.00")},
      {"12+3=*2=", shown("0.00")},  // after = the next calculation starts from nothing
      {"-5=", shown("-5.00")},      // a minus typed first is an operator on an empty entry
      {"12+", shown("12.00")},      // the running answer shows at each operator
      {"5/0=", shown(error)},
      {"5/0=2+3=", shown("5.00")},  // the next entry starts a new calculation
      {"5/0.00=", shown(error)},
      {"999999999999+1=", shown(error)},
      {"999999999999+.99=", shown("999999999999.99")},
      {"-999999999999=", "-999999999999.00"},  // the minus takes the blank before the field
      {"-999999999999=1+1=", shown("2.00")},   // and a shorter answer blanks it again
      {"12+3=C", shown("")},
      {"7+c2=", shown("2.00")},       // C forgets the running calculation
      {"5+3{Tab}", shown("5.00")},    // another ending key shows the answer unchanged
      {"5+3{Tab}7=", shown("5.00")},  // and the number before the next operator is unused
      {"1/3=", shown("0.33")},
      {"2/3=", shown("0.67")},
      {"0.125=", shown("0.13")},           // halves away from zero
      {"1.005=", shown("1.01")},           // on the number as typed
      {"0-0.001=", shown("0.00")},         // no minus sign before a zero answer
      {"12{Alt-C}3+1=", shown("124.00")},  // the calculator key goes to the field
      {"1..5+1=", shown("2.50")},          // a second point refused
  };
  for (const Case& c : cases) {
    EXPECT_EQ(answer_shown(c.keys), c.answer) << c.keys;
    EXPECT_FALSE(fixture::run().hot_keys.calculator_open()) << c.keys;
  }
}

TEST_F(CalculatorTest, AnswerAndErrorInTheHighlightColourClearedInTheWindowColour) {
  const int hi = fixture::block().colours.main_menu_highlite_color,
            window = fixture::block().colours.sub_menu_color;
  answer_shown("12+");
  EXPECT_EQ(attr(before_last(2), kAnswerRow, kAnswerColumn), hi);
  EXPECT_EQ(attr(before_last(2), kAnswerRow, kSpillColumn), window);
  answer_shown("5/0=");
  EXPECT_EQ(attr(before_last(2), kAnswerRow, kAnswerColumn + 14), hi);
  answer_shown("12+C");
  for (int col = kSpillColumn; col < kAnswerColumn + 15; ++col) {
    EXPECT_EQ(attr(before_last(2), kAnswerRow, col), window) << col;
  }
}

TEST_F(CalculatorTest, FaceWindowAndEntryField) {
  run("{Alt-C}{Esc}x");
  const Picture& p = before_last(2);
  const std::string top = "\xDA\xC4\xC4\xC4\xB7", bottom = "\xD4\xCD\xCD\xCD\xBC";
  const std::string keys_top = top + " " + top + " " + top + "  " + top;
  const std::string keys_bottom = bottom + " " + bottom + " " + bottom + "  " + bottom;
  EXPECT_EQ(p.bytes(3, 11, 24), "\xDA" + std::string(22, '\xC4') + "\xB7");
  EXPECT_EQ(p.bytes(4, 11, 24), "\xB3____________          \xBA");
  EXPECT_EQ(p.bytes(5, 11, 24), "\xD4" + std::string(22, '\xCD') + "\xBC");
  EXPECT_EQ(p.bytes(6, 11, 24), "Answer:                 ");
  const char* faces[] = {"\xB3 7 \xBA \xB3 8 \xBA \xB3 9 \xBA  \xB3 + \xBA",
                         "\xB3 4 \xBA \xB3 5 \xBA \xB3 6 \xBA  \xB3 - \xBA",
                         "\xB3 1 \xBA \xB3 2 \xBA \xB3 3 \xBA  \xB3 * \xBA",
                         "\xB3 0 \xBA \xB3 . \xBA \xB3 = \xBA  \xB3 / \xBA"};
  for (int k = 0; k < 4; ++k) {
    const int row = 8 + 3 * k;  // 0-based rows of the key faces
    EXPECT_EQ(p.bytes(row - 1, 11, 24), keys_top) << k;
    EXPECT_EQ(p.bytes(row, 11, 24), faces[k]) << k;
    EXPECT_EQ(p.bytes(row + 1, 11, 24), keys_bottom) << k;
  }
  EXPECT_EQ(attr(p, 3, 11), fixture::block().colours.sub_menu_highlite_color);
  EXPECT_EQ(attr(p, 8, 12), fixture::block().colours.sub_menu_highlite_color);  // no key lit yet
  EXPECT_EQ(attr(p, 4, 12), fixture::block().colours.input_color);
  // The window over rows 3-20, columns 10-37, and its shadow.
  EXPECT_EQ(p.bytes(2, 9, 1), "\xDA");
  EXPECT_EQ(p.bytes(19, 36, 1), "\xD9");
  EXPECT_EQ(attr(p, 10, 10), fixture::block().colours.sub_menu_color);
  EXPECT_EQ(attr(p, 20, 37), fixture::block().colours.shadow_color);
  EXPECT_EQ(p.cursor_row, 4);
  EXPECT_EQ(p.cursor_col, 12);
}

TEST_F(CalculatorTest, OnlyTheLastKeyStaysHighlighted) {
  const int hi = fixture::block().colours.main_menu_highlite_color,
            face = fixture::block().colours.sub_menu_highlite_color;
  run("{Alt-C}7+{Esc}x");
  const Picture& after_seven = before_last(3);
  const Picture& after_plus = before_last(2);
  for (int col = 12; col <= 14; ++col) EXPECT_EQ(attr(after_seven, 8, col), hi) << col;
  EXPECT_EQ(attr(after_seven, 8, 11), face);
  EXPECT_EQ(attr(after_seven, 8, 15), face);
  EXPECT_EQ(attr(after_plus, 8, 12), face);
  for (int col = 31; col <= 33; ++col) EXPECT_EQ(attr(after_plus, 8, col), hi) << col;
  run("{Alt-C}4{Enter}{Esc}x");  // Enter lights the "=" key
  EXPECT_EQ(attr(before_last(3), 11, 12), hi);
  EXPECT_EQ(attr(before_last(2), 17, 24), hi);
  EXPECT_EQ(attr(before_last(2), 11, 12), face);
}

TEST_F(CalculatorTest, DisplaySlowDrawsTheFaceOnceAndHighlightsNothing) {
  fixture::block().screen.display_slow = true;
  fixture::restart_run();  // the screen's look is the run's
  run("{Alt-C}7+1={Esc}x");
  const Picture& p = before_last(2);
  EXPECT_EQ(p.bytes(8, 11, 24), "\xB3 7 \xBA \xB3 8 \xBA \xB3 9 \xBA  \xB3 + \xBA");
  for (int col = 11; col < 35; ++col) {
    EXPECT_EQ(attr(p, 8, col), fixture::block().colours.sub_menu_highlite_color) << col;
    EXPECT_EQ(attr(p, 17, col), fixture::block().colours.sub_menu_highlite_color) << col;
  }
  EXPECT_EQ(p.bytes(kAnswerRow, kAnswerColumn, 15), shown("8.00").substr(1));
}

TEST_F(CalculatorTest, EscAndF10PutBackTheHalfTypedFieldScreenAndCursor) {
  for (const char* close : {"{Esc}", "{F10}"}) {
    // A field with text in it, insert mode on and the cursor inside the text.
    const std::string script = std::string("ABC{Left}{Ins}{Alt-C}12+3=") + close + "X{Enter}";
    session_.emplace(script);
    probe_ = &testing_support::install_probe(script);
    fixture::block().screen.explode_window = true;
    fixture::restart_run();  // the screen's look is the run's
    rpt::print_at("a screen under the calculator", 0, 5, 8, 0x1E);
    rpt::FieldDescription description;
    description.row = 12;
    description.column = 14;
    description.length = 10;
    description.chars = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    const rpt::FieldResult typed = rpt::input_field(fixture::block(), description);
    EXPECT_EQ(typed.text, "ABXC") << close;
    EXPECT_EQ(typed.key, 13) << close;
    EXPECT_EQ(typed.calculator_key, 0) << close;
    EXPECT_FALSE(fixture::run().hot_keys.calculator_open()) << close;
    // The picture when the calculator key was read, and when the next key for the field was.
    const Picture& before = probe_->at_key.at(5);
    const Picture& after = before_last(2);
    EXPECT_TRUE(before.cells == after.cells) << close;
    EXPECT_EQ(after.cursor_row, before.cursor_row) << close;
    EXPECT_EQ(after.cursor_col, before.cursor_col) << close;
    EXPECT_EQ(after.cursor_visible, before.cursor_visible) << close;
    EXPECT_EQ(after.shape_start, 4) << close;  // the insert-mode cursor
    EXPECT_EQ(after.shape_end, before.shape_end) << close;
  }
}

TEST_F(CalculatorTest, HiddenCursorAndMemoryFiguresOutsideTheWindowStay) {
  const std::string script = "{Alt-C}{Alt-I}{Esc}x";
  session_.emplace(script);
  probe_ = &testing_support::install_probe(script);
  rpt::hide_cursor();
  EXPECT_EQ(rpt::wait_key().code, 'x');
  const Picture& after = before_last(1);
  EXPECT_FALSE(after.cursor_visible);
  EXPECT_NE(after.bytes(0, 0, 3), "   ");  // the figures written from inside the calculator
  EXPECT_EQ(after.bytes(2, 9, 1), " ");    // the window is gone
}

}  // namespace
