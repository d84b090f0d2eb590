// Key scripts: names, typed text and what is left for the next program.
#include <gtest/gtest.h>

#include "platform/backend/key_script.h"

TEST(KeyScript, ParsesTypedTextAndNamedKeys) {
  // In each pair the character comes first and the scan code second: {F10} has no character and
  // gives 0 with 68, while {Enter} gives 13 with 28. {{} types a plain brace.
  plat::KeyScript s("a{Enter}{F10}{Alt-S}{Ctrl-E}{{}{Code:255}{S-Tab}{C-Home}£");
  const std::vector<plat::Key> expected = {{'a', 0}, {13, 28}, {0, 68}, {0, 31},  {5, 0},
                                           {'{', 0}, {255, 0}, {0, 15}, {0, 119}, {156, 0}};
  for (const plat::Key& k : expected) {
    ASSERT_FALSE(s.empty());
    EXPECT_EQ(s.take(), k);
  }
  EXPECT_TRUE(s.empty());
}

TEST(KeyScript, RemainingTextStartsAtTheNextKey) {
  plat::KeyScript s("1{Esc}xy");
  s.take();
  EXPECT_EQ(s.remaining(), "{Esc}xy");
  s.take();
  EXPECT_EQ(s.remaining(), "xy");
}

TEST(KeyScript, UnknownNamesAreRefused) {
  EXPECT_THROW(plat::KeyScript("{Bogus}"), plat::KeyScriptError);
  EXPECT_THROW(plat::KeyScript("{Enter"), plat::KeyScriptError);
}

TEST(KeyScript, AheadMarksTheNextKeyOnly) {
  plat::KeyScript s("{Ahead}xy");
  EXPECT_TRUE(s.next_is_ahead());
  // {Ahead} is no key of its own: this take() returns x, and the mark is used up with it.
  EXPECT_EQ(s.take(), (plat::Key{'x', 0}));
  EXPECT_FALSE(s.next_is_ahead());
  plat::KeyScript t("a{Ahead}{Esc}");
  t.take();
  // The mark stays in the remaining text, or whoever takes over the script would lose it.
  EXPECT_EQ(t.remaining(), "{Ahead}{Esc}");
}
