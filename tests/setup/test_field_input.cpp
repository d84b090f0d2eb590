// The editor's field input: typed keys against the field's text, the ending keys, beeps and
// clicks, what the field shows, and the text output on both display paths.
#include <gtest/gtest.h>

#include <algorithm>

#include "formats/char_sets.h"
#include "platform/keyboard.h"
#include "platform/program.h"
#include "platform/speaker.h"
#include "platform/text_screen.h"
#include "setup/field_input.h"
#include "tests/support/headless_session.h"

namespace setup {
namespace {

namespace key = plat::key;
using testing_support::HeadlessSession;
using testing_support::screen_attr;
using testing_support::screen_bytes;

// Runs get_field on scripted keys inside a HeadlessSession and checks the returned value and
// ending key, the recorded tones, and the cells and cursor left on page 0. The session must exist
// before the call, as it installs the script and resets the screen and the tones. error_beeps
// counts the 700 tones in that shared recording, so it is read while the session still lives. A
// script with no ending key makes get_field throw plat::ExitRequest, which leaves a half-edited
// field on the screen to look at. The last test compares show_at's pages for both display_slow
// settings.
int error_beeps() {
  const auto& tones = plat::recorded_tones();
  return static_cast<int>(std::count_if(tones.begin(), tones.end(),
                                        [](const plat::Tone& t) { return t.frequency == 700; }));
}

// A row holds the inputs, then the script in keys, then the expected value, ending key and count
// of 700 tones; accepted is a view, so its characters must outlive the table.
struct FieldCase {
  const char* name;
  std::string text;
  int width;
  std::string_view accepted;
  int page;
  const char* keys;
  std::string value;
  int key;
  int beeps;
};

TEST(GetField, KeysAgainstTheText) {
  const std::string_view digits = formats::digit_chars();
  const std::string_view letters = formats::letter_chars();
  // In "right within the value" three Rights step from A to behind C, the fourth has nowhere to go
  // and beeps, and X is appended: ABCX with one beep. In "insert into a full field" X goes in
  // before A and D drops off the end, giving XABC without a beep. In "full one-letter field" the
  // first y replaces N and the second finds no room, hence one beep.
  const std::vector<FieldCase> cases = {
      {"left at once", "66", 2, digits, 1, "{Enter}", "66", key::kEnter, 0},
      {"typed over", "66", 2, digits, 1, "5{Enter}", "56", key::kEnter, 0},
      {"blank clears the rest", "66", 2, digits, 1, "5 {Enter}", "5", key::kEnter, 0},
      {"full one-letter field", "N", 1, "YyNn", 1, "yy{Enter}", "y", key::kEnter, 1},
      {"backspace at the start", "AB", 4, letters, 1, "{BS}{Enter}", "AB", key::kEnter, 1},
      {"left at the start", "AB", 4, letters, 1, "{Left}{Enter}", "AB", key::kEnter, 1},
      {"right at the end of the value", "AB", 5, letters, 1, "{End}{Right}{Enter}", "AB",
       key::kEnter, 1},
      {"right within the value", "ABC", 5, letters, 1, "{Right}{Right}{Right}{Right}X{Enter}",
       "ABCX", key::kEnter, 1},
      {"home at the start ends", "AB", 4, letters, 1, "{Home}", "AB", key::kHome, 0},
      {"home moves to the start first", "AB", 4, letters, 1, "{Right}{Home}X{Left}{Home}", "XB",
       key::kHome, 0},
      {"end at the end of the value ends", "AB", 4, letters, 1, "{End}{End}", "AB", key::kEnd, 0},
      {"pgup on page 1 beeps", "AB", 4, letters, 1, "{PgUp}{Enter}", "AB", key::kEnter, 1},
      {"pgup on page 2 ends", "AB", 4, letters, 2, "{PgUp}", "AB", key::kPgUp, 0},
      {"pgdn on page 3 beeps", "AB", 4, letters, 3, "{PgDn}{Enter}", "AB", key::kEnter, 1},
      {"pgdn on page 2 ends", "AB", 4, letters, 2, "{PgDn}", "AB", key::kPgDn, 0},
      {"insert into a full field", "ABCD", 4, letters, 1, "{Ins}X{Enter}", "XABC", key::kEnter, 0},
      {"insert into a short field", "AB", 4, letters, 1, "{Right}{Ins}X{Enter}", "AXB", key::kEnter,
       0},
      {"del at the cursor", "ABCD", 4, letters, 1, "{Right}{Del}{Enter}", "ACD", key::kEnter, 0},
      {"del behind the value", "AB", 4, letters, 1, "{End}{Del}{Enter}", "AB", key::kEnter, 0},
      {"del in a full field beeps", "AB", 2, letters, 1, "{End}{Del}{Enter}", "AB", key::kEnter, 1},
      {"backspace inside", "ABCD", 6, letters, 1, "{End}{Left}{BS}{Enter}", "ABD", key::kEnter, 0},
      {"backspace in a full field", "AB", 2, letters, 1, "{End}{BS}{Enter}", "A", key::kEnter, 0},
      {"a letter in a full field beeps", "AB", 2, letters, 1, "{End}C{Enter}", "AB", key::kEnter,
       1},
      {"a blank in a full number field does nothing", "AB", 2, letters, 1, "{End} {Enter}", "AB",
       key::kEnter, 0},
      {"typing on lengthens", "A", 3, letters, 1, "{End}BC{Enter}", "ABC", key::kEnter, 0},
      {"tab ends as down", "AB", 4, letters, 1, "{Tab}", "AB", key::kDown, 0},
      {"shift-tab ends as up", "AB", 4, letters, 1, "{S-Tab}", "AB", key::kUp, 0},
      {"up", "AB", 4, letters, 1, "{Up}", "AB", key::kUp, 0},
      {"down", "AB", 4, letters, 1, "{Down}", "AB", key::kDown, 0},
      {"f10", "AB", 4, letters, 1, "X{F10}", "XB", key::kF10, 0},
      {"esc", "AB", 4, letters, 1, "{Esc}", "AB", key::kEsc, 0},
      {"a comma is refused", "AB", 4, formats::text_chars(), 1, ",\"{Enter}", "AB", key::kEnter, 2},
      {"other keys beep", "AB", 4, letters, 1, "{F1}{Ctrl-E}{Enter}", "AB", key::kEnter, 2},
      {"code 255 is passed over", "AB", 4, letters, 1, "{Code:255}{Enter}", "AB", key::kEnter, 0},
  };
  formats::Profile p;
  for (const FieldCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new session per row installs that row's script and clears the tones, so beeps do not add
    // up across rows.
    HeadlessSession session(c.keys);
    FieldResult r;
    try {
      r = get_field(p, FieldLayout{5, 10, c.width, c.accepted}, c.text, true, true, c.page);
    } catch (const plat::ExitRequest&) {
      // The script ran out before a key ended the field; r is still default-made, so its checks
      // are skipped and the next row runs.
      ADD_FAILURE() << "the field did not end";
      continue;
    }
    EXPECT_EQ(r.value, c.value);
    EXPECT_EQ(r.key, c.key);
    EXPECT_EQ(error_beeps(), c.beeps);
  }
}

TEST(GetField, NumberOfTheValue) {
  HeadlessSession session("-12{Enter}");
  formats::Profile p;
  EXPECT_EQ(get_field(p, FieldLayout{2, 64, 4, formats::digit_chars()}, "", false, true, 2).number,
            -12);
}

TEST(GetField, WithoutNumberABlankIsRefused) {
  // The 5 replaces the first 6, then the blank beeps and leaves the second 6, giving 56. With the
  // flag after it true, as in the table, the same keys give 5 and no beep.
  HeadlessSession session("5 {Enter}");
  formats::Profile p;
  FieldResult r = get_field(p, FieldLayout{2, 64, 2, formats::digit_chars()}, "66", true, false, 2);
  EXPECT_EQ(r.value, "56");
  EXPECT_EQ(error_beeps(), 1);
}

TEST(GetField, TonesAndSilence) {
  formats::Profile p;
  {
    HeadlessSession session("{Left}{Enter}");
    get_field(p, FieldLayout{2, 64, 2, formats::digit_chars()}, "1", true, true, 2);
    const auto& t = plat::recorded_tones();
    // An assertion that stops the test, as the lines below index three tones. Left at the start
    // gives the 700 and 400 pair, Enter the short 500.
    ASSERT_EQ(t.size(), 3u);
    EXPECT_EQ(t[0].frequency, 700);
    EXPECT_DOUBLE_EQ(t[0].duration_ms, plat::kClockTickMs);
    EXPECT_EQ(t[1].frequency, 400);
    EXPECT_DOUBLE_EQ(t[1].duration_ms, plat::kClockTickMs);
    EXPECT_EQ(t[2].frequency, 500);
    EXPECT_DOUBLE_EQ(t[2].duration_ms, plat::kClockTickMs / 4);
  }
  p.sound_on = false;
  // Left at the start and the refused comma would each beep and Enter would click; with sound_on
  // false none of them is recorded.
  HeadlessSession session("{Left},{Enter}");
  get_field(p, FieldLayout{2, 64, 2, formats::digit_chars()}, "1", true, true, 2);
  EXPECT_TRUE(plat::recorded_tones().empty());
}

TEST(GetField, EmptyStartShowsTheFillCharacters) {
  HeadlessSession session("ab");
  formats::Profile p;
  p.space_char = 219;
  // The false flag makes the field start empty, whatever text is passed. The script ends after b,
  // so the throw leaves the field as it stood then.
  EXPECT_THROW(
      get_field(p, FieldLayout{3, 5, 6, formats::letter_chars()}, "ignored", false, true, 1),
      plat::ExitRequest);
  // The layout counts from 1 and the screen helpers from 0, so row 3, column 5 is cell (2, 4). The
  // letters take columns 4 and 5, the fill byte 219 (0xDB) columns 6 to 9, and the cursor waits at
  // 6.
  EXPECT_EQ(screen_bytes(2, 4, 6), "ab\xDB\xDB\xDB\xDB");
  for (int col = 4; col < 10; ++col) EXPECT_EQ(screen_attr(2, col), kFieldAttr);
  EXPECT_EQ(plat::cursor_row(), 2);
  EXPECT_EQ(plat::cursor_col(), 6);
  EXPECT_EQ(plat::cursor_shape_start(), 6);
  EXPECT_EQ(plat::cursor_shape_end(), 7);
}

TEST(GetField, FullFieldWaitsBehindItWithAThinCursor) {
  HeadlessSession session("y");
  formats::Profile p;
  EXPECT_THROW(get_field(p, FieldLayout{5, 38, 1, "YyNn"}, "N", true, true, 1), plat::ExitRequest);
  EXPECT_EQ(screen_bytes(4, 37, 1), "y");
  EXPECT_EQ(plat::cursor_row(), 4);
  // The one-cell field is column 37 counted from 0, so the cursor stands one cell past it.
  EXPECT_EQ(plat::cursor_col(), 38);
  EXPECT_EQ(plat::cursor_shape_start(), 1);
  EXPECT_EQ(plat::cursor_shape_end(), 3);
}

TEST(GetField, InsertModeCursorAndShiftedText) {
  HeadlessSession session("{Ins}X");
  formats::Profile p;
  EXPECT_THROW(get_field(p, FieldLayout{5, 10, 6, formats::letter_chars()}, "ABCD", true, true, 1),
               plat::ExitRequest);
  // X pushes ABCD one cell right, and the sixth cell shows the default profile's fill character.
  EXPECT_EQ(screen_bytes(4, 9, 6), "XABCD_");
  EXPECT_EQ(plat::cursor_shape_start(), 4);
  EXPECT_EQ(plat::cursor_shape_end(), 9);
}

TEST(ShowText, BothPathsGiveTheSameScreen) {
  plat::Page fast, slow;
  for (bool display_slow : {false, true}) {
    // The session resets the screen in each round, so the second page cannot match merely by
    // keeping the first round's cells.
    HeadlessSession session;
    formats::Profile p;
    p.display_slow = display_slow;
    show_at(p, 1, 1, std::string(80, 'T'), 0x0F);
    // Taken before the next show_at moves the cursor: after 80 characters it stays on the last
    // column, 79, and does not wrap.
    int after_row = plat::cursor_row(), after_col = plat::cursor_col();
    show_at(p, 3, 70, "", 0x1E);
    EXPECT_EQ(plat::cursor_col(), 70);
    show_at(p, 25, 12, "help", 0x70);
    EXPECT_EQ(plat::cursor_row(), 24);
    EXPECT_EQ(plat::cursor_col(), 15);
    EXPECT_EQ(after_row, 0);
    EXPECT_EQ(after_col, 79);
    (display_slow ? slow : fast) = plat::page_memory(0);
  }
  EXPECT_TRUE(fast == slow);
  // Even an empty text draws one blank in its attribute: row 3, column 70 is index 2 * 80 + 69 =
  // 229.
  EXPECT_EQ(fast[2 * 80 + 69], (plat::Cell{' ', 0x1E}));
}

}  // namespace
}  // namespace setup
