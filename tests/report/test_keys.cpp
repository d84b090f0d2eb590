// The key readers and the two sounds.
#include <gtest/gtest.h>

#include "platform/program.h"
#include "platform/speaker.h"
#include "report/key_poll.h"
#include "report/keys.h"
#include "tests/report/account_fixture.h"
#include "tests/support/headless_session.h"

namespace {

// Feeds the key readers from two sources, the key script of a headless session and the pending-key
// string, and checks the code, text and extended flag they return. Pending keys are served without
// touching the script; once both are used up, a further read ends in plat::ExitRequest. The sound
// test reads back the recorded tones, which depend on the options in the fixture's block.
class KeysTest : public fixture::ReportTest {};

TEST_F(KeysTest, WaitKeyGivesCodeTextAndExtendedFlag) {
  testing_support::HeadlessSession session("a{F10}{Code:254}");
  rpt::Key key = rpt::wait_key();
  EXPECT_EQ(key.code, 'a');
  EXPECT_EQ(key.ch, 'a');
  EXPECT_FALSE(key.extended());
  key = rpt::wait_key();
  // F10 is 256 plus its scan code 68, so 324, and its text is the marker \x01 instead of a
  // character.
  EXPECT_EQ(key.code, 324);
  EXPECT_EQ(key.ch, '\x01');
  EXPECT_TRUE(key.extended());
  key = rpt::wait_key();
  EXPECT_EQ(key.code, 254);
  EXPECT_FALSE(key.extended());
}

TEST_F(KeysTest, WaitKeyUpperChangesOnlyTheText) {
  // The two UTF-8 bytes C3 A4 reach the reader as one key, 84 hex in code page 437.
  testing_support::HeadlessSession session("z\xC3\xA4");
  const rpt::Key z = rpt::wait_key_upper();
  EXPECT_EQ(z.ch, 'Z');
  EXPECT_EQ(z.code, 'z');
  EXPECT_EQ(rpt::wait_key_upper().ch, '\x84');  // a-umlaut stays as it is
}

TEST_F(KeysTest, WaitKeyServesPendingKeysWithoutTheKeyboardAndEndsWhenTheScriptRunsOut) {
  testing_support::HeadlessSession session("");
  rpt::set_pending_keys("x");
  EXPECT_EQ(rpt::wait_key().code, 'x');
  try {
    rpt::wait_key();
    FAIL() << "wait_key returned without a key";
  } catch (const plat::ExitRequest& e) {
    EXPECT_EQ(e.code, 3);
  }
}

TEST_F(KeysTest, ClickAndErrorToneFollowTheSoundSetting) {
  testing_support::HeadlessSession session;
  rpt::key_click(fixture::block().options);
  rpt::error_tone(fixture::block().options);
  const auto& tones = plat::recorded_tones();
  // The click is one tone and the error tone two, a high one and a low one.
  ASSERT_EQ(tones.size(), 3u);
  EXPECT_EQ(tones[0].frequency, 1000);
  EXPECT_DOUBLE_EQ(tones[0].duration_ms, plat::kClockTickMs / 4);
  EXPECT_EQ(tones[1].frequency, 1000);
  EXPECT_DOUBLE_EQ(tones[1].duration_ms, plat::kClockTickMs);
  EXPECT_EQ(tones[2].frequency, 700);
  EXPECT_DOUBLE_EQ(tones[2].duration_ms, plat::kClockTickMs);
  // Without this the three tones above would still be in the list and the last check would fail.
  plat::clear_recorded_tones();
  fixture::block().options.sound_on = false;
  rpt::key_click(fixture::block().options);
  rpt::error_tone(fixture::block().options);
  EXPECT_TRUE(plat::recorded_tones().empty());
}

}  // namespace
