// The field editor driven by key scripts: the window and its "+" mark, the full field, the
// endings, numeric fields, deleting and moving, insert mode, the calculator mode.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/speaker.h"
#include "report/field_input.h"
#include "report/keys.h"
#include "tests/report/account_fixture.h"
#include "tests/report/probe_backend.h"
#include "tests/support/headless_session.h"

namespace {

using testing_support::screen_attr;
using testing_support::screen_bytes;

// Each test types a key script into one field on a headless screen, then checks the result handed
// back and the pictures of the screen. Picture i is taken as key i, counted from 0, is about to be
// read, so it shows the work of the keys before it. The field's position counts from 1 while
// pictures count rows and columns from 0, hence the "- 1" terms.
constexpr int kRow = 5, kCol = 10;  // the field's position, 1-based

// The description outlives a call of edit(), while session, probe and result are replaced. A test
// that edits twice therefore keeps settings such as numeric or calculator mode until it changes
// them.
class FieldInputTest : public fixture::ReportTest {
 protected:
  // Edits a field of the length and window width with the key script; the pictures of the
  // screen at each key read stay in probe().
  void edit(const std::string& script, int length, int view = 0) {
    session_.emplace(script);
    probe_ = &testing_support::install_probe(script);
    description_.row = kRow;
    description_.column = kCol;
    description_.length = length;
    description_.view = view;
    // Only an empty set is filled in. "!" is outside it, which is why "A!B" beeps once and gives
    // "AB".
    if (description_.chars.empty()) description_.chars = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.-";
    result_ = rpt::input_field(fixture::block(), description_);
  }
  const testing_support::Picture& at_key(std::size_t i) const { return probe_->at_key.at(i); }
  // The tones other than the closing click: each error tone is 1000 Hz then 700 Hz.
  int error_tones() const {
    int n = 0;
    // Counting the 700 Hz half alone leaves out the click: one refused key and Enter record 1000,
    // 700 and 1000, which counts as 1.
    for (const plat::Tone& t : plat::recorded_tones()) n += t.frequency == 700;
    return n;
  }

  std::optional<testing_support::HeadlessSession> session_;
  testing_support::ProbeBackend* probe_ = nullptr;
  rpt::FieldDescription description_;
  rpt::FieldResult result_;
};

TEST_F(FieldInputTest, FieldShowsFillCharactersAndNoMarkWithoutWindow) {
  edit("{Enter}", 8);
  EXPECT_EQ(at_key(0).bytes(kRow - 1, kCol - 1, 9), "________ ");
  EXPECT_EQ(at_key(0).cells[(kRow - 1) * 80 + kCol - 1].attr, fixture::block().colours.input_color);
  EXPECT_EQ(at_key(0).cursor_col, kCol - 1);
  EXPECT_EQ(result_.text, "");
  EXPECT_EQ(result_.key, 13);
}

TEST_F(FieldInputTest, NarrowWindowShowsPlusAndScrollsWhenItsLastColumnIsTyped) {
  edit("ABCDE{Enter}", 8, 5);
  EXPECT_EQ(at_key(0).bytes(kRow - 1, kCol - 1, 6), "_____+");
  // Cells lie 80 to a row. Column kCol + 4 is 14 from 0, five past the field's first column 9: the
  // cell just behind the window.
  EXPECT_EQ(at_key(0).cells[(kRow - 1) * 80 + kCol + 4].attr,
            fixture::block().colours.scroll_mark_color);
  EXPECT_EQ(at_key(4).bytes(kRow - 1, kCol - 1, 5), "ABCD_");  // before the fifth
  // The fifth letter landed in the window's last column, so the view moved on by one and that
  // column is free for the next letter.
  EXPECT_EQ(at_key(5).bytes(kRow - 1, kCol - 1, 6), "BCDE_+");
  EXPECT_EQ(at_key(5).cursor_col, kCol - 1 + 4);
  EXPECT_EQ(result_.text, "ABCDE");
}

TEST_F(FieldInputTest, FullFieldWaitsBehindItWithSmallCursorAndTakesOnlyCommands) {
  edit("ABCD{Enter}", 3);
  EXPECT_EQ(at_key(3).cursor_col, kCol - 1 + 3);
  EXPECT_EQ(at_key(3).shape_start, 1);
  EXPECT_EQ(at_key(3).shape_end, 3);
  EXPECT_EQ(at_key(2).shape_start, 6);
  EXPECT_EQ(error_tones(), 1);  // the fourth character
  EXPECT_EQ(result_.text, "ABC");
  EXPECT_EQ(result_.key, 13);
}

TEST_F(FieldInputTest, FullFieldBehindANarrowWindowBlanksThePlusWhileItWaits) {
  edit("ABCDE{BS}{Enter}", 5, 3);
  // After E the cursor stands where the "+" was, which is blank while the key is read.
  EXPECT_EQ(at_key(5).bytes(kRow - 1, kCol - 1, 4), "CDE ");
  // Backspace removes E but leaves the view starting at C, and the mark comes back in the general
  // colour, not the scroll mark colour.
  EXPECT_EQ(at_key(6).bytes(kRow - 1, kCol - 1, 4), "CD_+");
  EXPECT_EQ(at_key(6).cells[(kRow - 1) * 80 + kCol + 2].attr,
            fixture::block().colours.general_color);
  EXPECT_EQ(result_.text, "ABCD");
}

// Home and End end the field only when the cursor has nowhere to go: after "AB" the first {Home}
// moves to A and the second gives 327. Tab and Shift-Tab report the codes of Down and Up.
TEST_F(FieldInputTest, EndingKeysAndWhatTheyHandBack) {
  struct Case {
    const char* script;
    int key;
    const char* text;
  } cases[] = {
      {"{Home}", 327, ""},     {"AB{End}", 335, "AB"},   {"AB{Home}{Home}", 327, "AB"},
      {"A{Tab}", 336, "A"},    {"A{S-Tab}", 328, "A"},   {"A{Up}", 328, "A"},
      {"A{Down}", 336, "A"},   {"A{PgUp}", 329, "A"},    {"A{PgDn}", 337, "A"},
      {"A{F10}", 324, "A"},    {"A{Esc}", 27, "A"},      {"A{Ctrl-E}", 328, "A"},
      {"A{Ctrl-W}", 324, "A"}, {"AB{Ctrl-Q}", 27, "AB"}, {"ABC{Enter}", 13, "ABC"},
  };
  for (const Case& c : cases) {
    edit(c.script, 8);
    EXPECT_EQ(result_.key, c.key) << c.script;
    EXPECT_EQ(result_.text, c.text) << c.script;
  }
}

// Typing overwrites until Ins is pressed, and a second Ins switches back: X typed over the A of
// "AB" gives "XAB" after one Ins, "XB" after two. Del behind the text is silent in a part-filled
// field but beeps in a full one, so the last case has two beeps, from Del and Right.
TEST_F(FieldInputTest, EditingKeys) {
  struct Case {
    const char* script;
    const char* text;
    int beeps;
  } cases[] = {
      {"ABC{BS}{Enter}", "AB", 0},
      {"{BS}A{Enter}", "A", 1},
      {"ABC{Home}{Del}{Enter}", "BC", 0},
      {"ABC{Left}{Del}{Del}{Enter}", "AB", 0},
      {"ABC{Home}{Right}{Ctrl-G}{Enter}", "AC", 0},
      {"ABCD{Home}{Right}{C-End}{Enter}", "A", 0},
      {"ABCD{Home}{Right}{Ctrl-T}X{Enter}", "AX", 0},
      {"AB{C-Home}C{Enter}", "C", 0},
      {"AB{Right}X{Enter}", "ABX", 1},
      {"{Left}A{Enter}", "A", 1},
      {"ABC{Left}{Left}X{Enter}", "AXC", 0},
      {"ABC{Home}{End}X{Enter}", "ABCX", 0},
      {"A!B{Enter}", "AB", 1},
      {"AB{Ins}{Home}X{Enter}", "XAB", 0},
      {"AB{Ins}{Ins}{Home}X{Enter}", "XB", 0},
      {"ABCDEFGH{Del}{Right}{BS}{Enter}", "ABCDEFG", 2},
  };
  for (const Case& c : cases) {
    edit(c.script, 8);
    EXPECT_EQ(result_.text, c.text) << c.script;
    EXPECT_EQ(error_tones(), c.beeps) << c.script;
  }
}

TEST_F(FieldInputTest, BackspaceAtTheLeftEdgeOfAScrolledWindowBeepsAndLeftScrollsBack) {
  // C and D each scroll the window by one, leaving "CD_" in view. Two Lefts put the cursor on C in
  // the first column, with A and B hidden to its left.
  edit("ABCD{Left}{Left}{BS}{Left}{Enter}", 8, 3);
  EXPECT_EQ(at_key(6).bytes(kRow - 1, kCol - 1, 3), "CD_");  // the Backspace did nothing
  EXPECT_EQ(at_key(6).cursor_col, kCol - 1);
  EXPECT_EQ(at_key(8).bytes(kRow - 1, kCol - 1, 3), "BCD");
  EXPECT_EQ(at_key(8).cursor_col, kCol - 1);
  EXPECT_EQ(error_tones(), 1);
  EXPECT_EQ(result_.text, "ABCD");
}

TEST_F(FieldInputTest, EndPlacesTheWindowAtTheValuesEnd) {
  // The two fill characters are not part of the value: used is 6, so End goes behind F, and the
  // window then starts at the fifth character.
  description_.kept = rpt::KeptText{.text = "ABCDEF__", .used = 6, .view_start = std::nullopt};
  edit("{End}X{Enter}", 8, 3);
  EXPECT_EQ(at_key(1).bytes(kRow - 1, kCol - 1, 4), "EF_+");
  EXPECT_EQ(at_key(1).cursor_col, kCol - 1 + 2);
  EXPECT_EQ(result_.text, "ABCDEFX");
}

TEST_F(FieldInputTest, InsertModeCursorShapeAndLostLastCharacter) {
  description_.kept = rpt::KeptText{.text = "ABCD", .used = 4, .view_start = std::nullopt};
  edit("{Ins}X{Enter}", 4);
  EXPECT_EQ(at_key(1).shape_start, 4);
  EXPECT_EQ(at_key(1).shape_end, 9);
  EXPECT_EQ(result_.text, "XABC");
  EXPECT_EQ(plat::cursor_shape_start(), 6);
}

TEST_F(FieldInputTest, NumericFieldRefusesASecondPointAndBlankClearsToTheEnd) {
  description_.numeric = true;
  description_.chars = "0123456789.-";
  // The second point is refused while 12.5 already has one, but a point typed over the existing
  // one is accepted, so only one error sounds. The cursor is then on the 5; two Lefts take it to
  // the 2, and the blank clears from there.
  edit("12.5.{Home}{Right}{Right}.{Left}{Left} {Enter}", 8);
  EXPECT_EQ(error_tones(), 1);
  EXPECT_EQ(result_.text, "1");
  EXPECT_DOUBLE_EQ(result_.number, 1.0);
}

TEST_F(FieldInputTest, NumericFieldHandsBackItsNumber) {
  // An empty field counts as 0, and a minus behind the digits does not change the number.
  struct Case {
    const char* script;
    double number;
  } cases[] = {{"-12.5{Enter}", -12.5}, {"{Enter}", 0.0}, {"3.-{Tab}", 3.0}};
  for (const Case& c : cases) {
    description_.numeric = true;
    description_.chars = "0123456789.-";
    edit(c.script, 8);
    EXPECT_DOUBLE_EQ(result_.number, c.number) << c.script;
  }
}

TEST_F(FieldInputTest, SoundOffSilencesBeepsAndTheClick) {
  fixture::block().options.sound_on = false;
  edit("{BS}{Right}A{Enter}", 8);
  EXPECT_TRUE(plat::recorded_tones().empty());
  fixture::block().options.sound_on = true;
  edit("A{Enter}", 8);
  ASSERT_EQ(plat::recorded_tones().size(), 1u);
  EXPECT_EQ(plat::recorded_tones()[0].frequency, 1000);
}

std::vector<std::string> echoed;
// The callback is given only the key's label, so it records into a global, which the test clears
// before use.
void record_echo(const std::string& label) { echoed.push_back(label); }

TEST_F(FieldInputTest, CalculatorModeEndsOnAnOperatorAndEchoesTypedKeys) {
  echoed.clear();
  description_.calculator = true;
  description_.calculator_echo = record_echo;
  edit("12*", 8);
  EXPECT_EQ(result_.calculator_key, '*');
  EXPECT_EQ(result_.key, 13);
  EXPECT_EQ(result_.text, "12");
  EXPECT_EQ(echoed, (std::vector<std::string>{"1", "2"}));

  edit("123{Enter}", 3);  // Enter in the full field
  EXPECT_EQ(result_.calculator_key, 13);
  EXPECT_EQ(result_.text, "123");
  // The three codes tell the caller how the operand ended: the operator itself, 13 for Enter, or 1
  // for a key that skips it.
  edit("1{Tab}", 3);  // another key: the operand is skipped
  EXPECT_EQ(result_.calculator_key, 1);
  description_.calculator = false;
  description_.calculator_echo = nullptr;
  edit("c{Enter}", 3);  // outside calculator mode an operator is an ordinary key
  EXPECT_EQ(result_.text, "");
}

TEST_F(FieldInputTest, KeptViewStartIsHonouredAndCursorIsVisibleInTheField) {
  // The caller keeps the cursor with its window.
  description_.kept = rpt::KeptText{.text = "ABCDEF__", .used = 6, .cursor = 2, .view_start = 3};
  edit("X{Enter}", 8, 4);
  EXPECT_EQ(at_key(1).bytes(kRow - 1, kCol - 1, 1), "X");
  EXPECT_EQ(result_.text, "ABXDEF");
  EXPECT_TRUE(at_key(0).cursor_visible);
}

TEST_F(FieldInputTest, ShowFieldWritesTheWindowInInputColour) {
  testing_support::HeadlessSession session;
  rpt::show_window(fixture::block().colours, kRow, kCol, "ABCDEFGH", 0,
                   3);  // view start 0 taken as 1
  // The fourth cell stays blank: the text is cut at the window's width and no "+" is drawn here.
  EXPECT_EQ(screen_bytes(kRow - 1, kCol - 1, 4), "ABC ");
  rpt::show_window(fixture::block().colours, kRow, kCol, "ABCDEFGH", 4, 3);
  EXPECT_EQ(screen_bytes(kRow - 1, kCol - 1, 4), "DEF ");
  EXPECT_EQ(screen_attr(kRow - 1, kCol - 1), fixture::block().colours.input_color);
}

}  // namespace
