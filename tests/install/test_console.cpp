// The installer's console: the field editor, the push-back stack, the attribute sets and
// their monochrome mapping, the cursor shapes, the text helpers and the free-space figure.
#include <gtest/gtest.h>

#include <cstdlib>

#include "install/console.h"
#include "platform/dos_names.h"
#include "platform/keyboard.h"
#include "platform/program.h"
#include "platform/text_screen.h"
#include "tests/support/environment_variables.h"
#include "tests/support/headless_session.h"

namespace {

using testing_support::HeadlessSession;
using testing_support::screen_attr;
using testing_support::screen_text;

// Checks the installer's console calls against the headless screen, cursor and keyboard. edit()
// runs a key script through edit_field and hands back the ending key and the text, leaving its
// session open for the caller to inspect. Display type and colour scheme are set by calls and not
// passed along, so a test that compares attributes first calls video_start() and then picks a
// scheme. Keys come from the push-back stack before the script is read.
struct Edit {
  int key = 0;       // the key that ended the edit; 0 when the script ran out first
  std::string text;  // the text as it stood then
};

// Edits text in a field at row 5, column 10 with the keys of the script. The session stays
// open so that the screen and cursor can be looked at afterwards.
Edit edit(const std::string& text, int width, const std::string& keys,
          std::unique_ptr<HeadlessSession>& session) {
  session.reset();  // the old session's end would replace the new one's backend
  session = std::make_unique<HeadlessSession>(keys);
  install::video_start();
  install::set_colour_scheme();
  Edit e{0, text};
  // edit_field changes e.text in place, so when the script runs out and ExitRequest is thrown, the
  // text typed so far is kept and key stays 0.
  try {
    e.key = install::edit_field(5, 10, e.text, width, 0x0E);
  } catch (const plat::ExitRequest&) {
  }
  return e;
}

std::pair<int, int> cursor_lines() {
  return {plat::cursor_shape_start(), plat::cursor_shape_end()};
}

TEST(EditField, PushedEndStartsBehindTheDefaultText) {
  std::unique_ptr<HeadlessSession> s;
  // The key is pushed before the session exists and still has to reach the field. End puts the
  // cursor behind the six characters, at column 10 + 6 = 16, and the 63 cells of the field end at
  // column 72.
  install::push_key(plat::key::kEnd);
  Edit e = edit("BRACK\\", 63, "", s);
  EXPECT_EQ(e.key, 0);  // the script ran out at the first real read
  EXPECT_EQ(screen_text(5, 10, 63), "BRACK\\" + std::string(57, ' '));
  EXPECT_EQ(screen_attr(5, 72), 0x0E);
  EXPECT_EQ(plat::cursor_col(), 16);
  EXPECT_EQ(plat::cursor_row(), 5);
  EXPECT_EQ(cursor_lines(), std::make_pair(6, 7));
}

TEST(EditField, FilledFieldParksTheCursorBehindItUntilBackspace) {
  std::unique_ptr<HeadlessSession> s;
  // The keys d and e find no room and are dropped. The cursor rests at 10 + 3 = 13, one cell
  // outside the field, in its end shape, and Backspace from there removes the c.
  edit("", 3, "abcde", s);
  EXPECT_EQ(screen_text(5, 10, 3), "abc");
  EXPECT_EQ(plat::cursor_col(), 13);
  EXPECT_EQ(cursor_lines(), std::make_pair(1, 2));

  edit("", 3, "abcd{BS}", s);
  EXPECT_EQ(screen_text(5, 10, 3), "ab ");
  EXPECT_EQ(plat::cursor_col(), 12);
  EXPECT_EQ(cursor_lines(), std::make_pair(6, 7));
}

TEST(EditField, KeysTable) {
  // The result has the full field width: short text comes back padded with blanks and long text
  // cut. Esc returns the edited text as well, not the original. In the third row Backspace and
  // Left do nothing at the start, and the third Right stops behind the b, so X becomes the third
  // character.
  struct Case {
    std::string text;
    int width;
    std::string keys;
    int key;
    std::string result;
  } cases[] = {
      {"abc", 3, "{Home}{Ins}x{Enter}", 13, "xab"},     // insert into a full field
      {"abc", 5, "{Ins}{Home}xy{Enter}", 13, "xyabc"},  // insert grows the length
      {"ab", 5, "{BS}{Left}{Right}{Right}{Right}X{Enter}", 13, "abX  "},
      {"abc", 5, "{Home}{Del}{Enter}", 13, "bc   "},
      {"abc", 5, "{End}{Del}{BS}{Enter}", 13, "ab   "},
      {"abc", 3, "{End}{Del}{Enter}", 13, "abc"},  // Del behind the field: nothing
      {"abc", 5, "{Right}{BS}{End}!{Enter}", 13, "bc!  "},
      {"C", 1, "d{Enter}", 13, "d"},  // width 1: the letter replaced
      {"C", 1, "{Del}{Enter}", 13, " "},
      {"C", 1, "dx{BS}e{Esc}", 27, "e"},
      {"BRACK\\", 63, "{Esc}", 27, "BRACK\\" + std::string(57, ' ')},
      {"toolong", 4, "{Enter}", 13, "tool"},
      {"ab", 4, "{F1}{Code:1}{Enter}", 13, "ab  "},  // other keys do nothing
  };
  for (const Case& c : cases) {
    std::unique_ptr<HeadlessSession> s;
    Edit e = edit(c.text, c.width, c.keys, s);
    EXPECT_EQ(e.key, c.key) << c.keys;
    EXPECT_EQ(e.text, c.result) << c.keys;
    EXPECT_FALSE(plat::cursor_visible()) << c.keys;
  }
}

TEST(EditField, InsertKeyShowsTheInsertCursor) {
  std::unique_ptr<HeadlessSession> s;
  edit("ab", 5, "{Ins}", s);
  EXPECT_EQ(cursor_lines(), std::make_pair(0, 7));
  edit("ab", 5, "{Ins}{Ins}", s);
  EXPECT_EQ(cursor_lines(), std::make_pair(6, 7));
}

TEST(Keys, PushBackStackHoldsTen) {
  HeadlessSession s("z{End}");
  // Eleven keys go into ten places, so the oldest, 1, drops out. The others come back last in,
  // first out, and only then is the script read. Named keys have codes above 255, such as 335 for
  // End, and cannot be mistaken for characters.
  for (int code = 1; code <= 11; ++code) install::push_key(code);
  for (int code = 11; code >= 2; --code) EXPECT_EQ(install::get_key(), code);
  EXPECT_EQ(install::get_key(), 'z');  // the first key pushed was lost
  EXPECT_EQ(install::get_key(), 335);
}

TEST(Keys, UpperFoldsOnlyLetters) {
  HeadlessSession s("aZ1{Code:133}{Home}");
  EXPECT_EQ(install::get_key_upper(), 'A');
  EXPECT_EQ(install::get_key_upper(), 'Z');
  EXPECT_EQ(install::get_key_upper(), '1');
  EXPECT_EQ(install::get_key_upper(), 133);
  EXPECT_EQ(install::get_key_upper(), 327);
}

TEST(Attributes, MonochromeMappingTable) {
  // Most colours are reduced to the intensity and blink bits: 1E is bright and becomes 0F, 17 is
  // not and becomes 07, and 9F keeps its blink bit as 8F. A black foreground turns into reverse
  // video, 10 into 70 and 80 into F0. A background of 7 without blink is kept, so 71 stays 71, but
  // F1 becomes 87.
  const std::pair<int, int> cases[] = {
      {0x07, 0x07}, {0x0F, 0x0F}, {0x70, 0x70}, {0x1F, 0x0F}, {0x1E, 0x0F}, {0x0E, 0x0F},
      {0x4F, 0x0F}, {0x17, 0x07}, {0x10, 0x70}, {0x00, 0x70}, {0x71, 0x71}, {0x7F, 0x7F},
      {0x9F, 0x8F}, {0x80, 0xF0}, {0x87, 0x87}, {0xF1, 0x87},
  };
  for (auto [given, written] : cases) {
    EXPECT_EQ(install::mono_mapped(static_cast<std::uint8_t>(given)), written) << given;
  }
}

TEST(Attributes, SetsAndWhenTheMappingApplies) {
  HeadlessSession s;
  install::video_start();
  install::set_colour_scheme();
  EXPECT_EQ(install::attr_normal(), 0x1F);
  EXPECT_EQ(install::attr_highlight(), 0x1E);
  EXPECT_EQ(install::attr_input(), 0x0E);
  EXPECT_EQ(install::attr_error(), 0x4F);
  install::put_text(0, 0, "x", 0x1F);
  EXPECT_EQ(screen_attr(0, 0), 0x1F);

  // The mapping applies under this scheme only: 1F reached the screen unchanged above, while 4F is
  // written as 0F below. The scheme's own attributes map to themselves.
  install::set_mono_scheme();
  EXPECT_EQ(install::attr_normal(), 0x07);
  EXPECT_EQ(install::attr_highlight(), 0x0F);
  EXPECT_EQ(install::attr_input(), 0x70);
  EXPECT_EQ(install::attr_error(), 0x0F);
  int col = 0;
  for (int a : {0x07, 0x0F, 0x70}) {
    install::put_text(1, col, "x", static_cast<std::uint8_t>(a));
    EXPECT_EQ(screen_attr(1, col++), a);
  }
  install::put_text(2, 0, "x", 0x4F);
  EXPECT_EQ(screen_attr(2, 0), 0x0F);
}

TEST(Screen, PutTextRunsOnAndBlanksFill) {
  HeadlessSession s;
  install::video_start();
  install::set_colour_scheme();
  install::clear_screen(0x1F);
  EXPECT_EQ(screen_attr(24, 79), 0x1F);
  install::put_text(3, 78, "abcd", 0x1E);
  EXPECT_EQ(screen_text(3, 78, 2), "ab");
  EXPECT_EQ(screen_text(4, 0, 2), "cd");
  install::put_text(24, 79, "xyz", 0x1E);  // past the last cell: nothing
  EXPECT_EQ(screen_text(24, 79, 1), "x");
  // The corners are inclusive and bound a rectangle, not a run of text. Only column 79 is blanked
  // in both rows, so the b goes and the cd at the start of row 4 stays.
  install::fill_blank(3, 79, 4, 79, 0x07);
  EXPECT_EQ(screen_text(3, 78, 2), "a ");
  EXPECT_EQ(screen_attr(4, 79), 0x07);
  EXPECT_EQ(screen_text(4, 0, 2), "cd");
  install::clear_row(4, 0x4F);
  EXPECT_EQ(screen_text(4, 0, 80), std::string(80, ' '));
  EXPECT_EQ(screen_attr(4, 0), 0x4F);
}

TEST(Screen, CursorShapesOnBothDisplays) {
  HeadlessSession s;
  install::video_start();
  const std::pair<int, std::pair<int, int>> colour[] = {{install::cursor_normal, {6, 7}},
                                                        {install::cursor_insert, {0, 7}},
                                                        {install::cursor_end, {1, 2}},
                                                        {9, {6, 7}}};
  // The undefined shape 9 falls back to the normal cursor lines.
  for (auto [shape, lines] : colour) {
    install::set_cursor_shape(shape);
    EXPECT_EQ(cursor_lines(), lines) << shape;
    EXPECT_TRUE(plat::cursor_visible());
  }
  install::set_cursor(3, 4);
  // Hiding the cursor also moves it to column 0, so its old position is lost and must be set
  // again.
  install::set_cursor_shape(install::cursor_hidden);
  EXPECT_FALSE(plat::cursor_visible());
  EXPECT_EQ(plat::cursor_col(), 0);

  testing_support::set_variable("BRACK_MONO", "1");
  // The variable is read during this call and the answer is kept, so the display stays monochrome
  // after the variable is unset.
  install::video_start();
  testing_support::unset_variable("BRACK_MONO");
  EXPECT_TRUE(install::display_is_monochrome());
  install::set_cursor_shape(install::cursor_normal);
  EXPECT_EQ(cursor_lines(), std::make_pair(11, 13));
  install::set_cursor_shape(install::cursor_insert);
  EXPECT_EQ(cursor_lines(), std::make_pair(0, 13));
}

TEST(Texts, SpacesTrimAndUpper) {
  // The length is held between 0 and 250, so 300 gives 250 blanks and a negative count gives none.
  EXPECT_EQ(install::spaces(300), std::string(250, ' '));
  EXPECT_EQ(install::spaces(0), "");
  EXPECT_EQ(install::spaces(-5), "");
  std::string t = "BRACK\\  ";
  install::trim_right(t);
  EXPECT_EQ(t, "BRACK\\");
  t = "   ";
  install::trim_right(t);
  EXPECT_EQ(t, "");
  EXPECT_EQ(install::upper("brack\\new\x84z"), "BRACK\\NEW\x84Z");
}

TEST(FreeBytes, FiguresAndFailures) {
  const std::string dir = testing_support::temp_dir();
  testing_support::set_variable("BRACK_DRIVES", "D=" + dir + ";E=" + dir);
  testing_support::set_variable("BRACK_FREE", "D=362496;E=99999999999");
  // The reset follows the change of the variables, here and at the end, so that no drive mapping
  // from before is used. Drives count from A = 1, which makes 4 D: and 17 Q:, with 0 and 27
  // outside the alphabet. D: and E: share one directory, so their different figures can only come
  // from BRACK_FREE.
  plat::reset_drives_for_tests();
  EXPECT_EQ(install::free_bytes(4), 362496);
  EXPECT_EQ(install::free_bytes(5), 2147483647);  // the 32-bit figure's largest
  EXPECT_EQ(install::free_bytes(17), -1);         // Q: is not mapped
  EXPECT_EQ(install::free_bytes(0), -1);
  EXPECT_EQ(install::free_bytes(27), -1);
  testing_support::unset_variable("BRACK_FREE");
  testing_support::unset_variable("BRACK_DRIVES");
  plat::reset_drives_for_tests();
}

}  // namespace
