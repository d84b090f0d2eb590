// The key poll: control keys, pending keys, the Esc flush, the dropped code 255.
#include <gtest/gtest.h>

#include <string>

#include "report/key_poll.h"
#include "report/keys.h"
#include "tests/report/account_fixture.h"
#include "tests/support/headless_session.h"

namespace {

// poll_key looks at the keyboard without waiting: the keys of these scripts are typed ahead.
std::string ahead(const std::string& keys) {
  std::string out;
  for (std::size_t i = 0; i < keys.size();) {
    std::size_t end = keys[i] == '{' ? keys.find('}', i) + 1 : i + 1;
    out += "{Ahead}" + keys.substr(i, end - i);
    i = end;
  }
  return out;
}

class KeyPollTest : public fixture::ReportTest {};

TEST_F(KeyPollTest, ControlKeysStandForCursorAndFunctionKeys) {
  struct Case {
    const char* typed;
    int delivered;
  } cases[] = {
      {"{Ctrl-A}", 271}, {"{Ctrl-D}", 333}, {"{Ctrl-E}", 328}, {"{Ctrl-F}", 9},   {"{Ctrl-G}", 339},
      {"{Ctrl-J}", 324}, {"{Ctrl-Q}", 27},  {"{Ctrl-S}", 331}, {"{Ctrl-T}", 373}, {"{Ctrl-V}", 338},
      {"{Ctrl-W}", 324}, {"{Ctrl-X}", 336}, {"{Ctrl-Y}", 375}, {"{Ctrl-B}", 2},   {"{Ctrl-H}", 8},
      {"{Enter}", 13},   {"{Code:26}", 26}, {"{Up}", 328},     {"{C-Home}", 375}, {"A", 'A'},
  };
  for (const Case& c : cases) {
    testing_support::HeadlessSession session(ahead(c.typed));
    EXPECT_EQ(rpt::poll_key(), c.delivered) << c.typed;
    EXPECT_EQ(rpt::poll_key(), 0) << c.typed;
  }
}

TEST_F(KeyPollTest, TabAndEscTranslationsUseTheHandedOverCodes) {
  testing_support::HeadlessSession session(ahead("{Ctrl-F}{Ctrl-Q}"));
  fixture::block().keys.tab_key = 200;
  fixture::block().keys.esc_key = 201;
  fixture::restart_run();  // the run takes them at its start
  EXPECT_EQ(rpt::poll_key(), 200);
  EXPECT_EQ(rpt::poll_key(), 201);
}

TEST_F(KeyPollTest, PendingKeysComeFirstOnePerCallAndTypedKeysQueueBehind) {
  testing_support::HeadlessSession session(ahead("C{Ctrl-S}"));
  rpt::set_pending_keys(std::string("AB\0\x48", 4));  // A, B, Up
  EXPECT_EQ(rpt::poll_key(), 'A');
  EXPECT_EQ(rpt::poll_key(), 'B');
  EXPECT_EQ(rpt::poll_key(), 328);
  EXPECT_EQ(rpt::poll_key(), 'C');
  EXPECT_EQ(rpt::poll_key(), 331);
  EXPECT_EQ(rpt::poll_key(), 0);
  EXPECT_TRUE(rpt::pending_keys().empty());
}

TEST_F(KeyPollTest, EscWhileKeysArePendingThrowsThemAwayAndIsUsedUp) {
  testing_support::HeadlessSession session(ahead("{Esc}x{Esc}"));
  rpt::set_pending_keys("abc");
  EXPECT_EQ(rpt::poll_key(), 0);
  EXPECT_TRUE(rpt::pending_keys().empty());
  EXPECT_EQ(rpt::poll_key(), 'x');
  EXPECT_EQ(rpt::poll_key(), 27);  // nothing pending: Esc is an ordinary key
}

TEST_F(KeyPollTest, Code255IsNoKey) {
  testing_support::HeadlessSession session(ahead("{Code:255}q"));
  EXPECT_EQ(rpt::poll_key(), 0);
  EXPECT_EQ(rpt::poll_key(), 'q');
}

TEST_F(KeyPollTest, WaitKeyPassesOverNoKeysAndFlushes) {
  testing_support::HeadlessSession session("{Ahead}{Esc}{Code:255}{Ctrl-X}");
  rpt::set_pending_keys("zz");
  const rpt::Key key = rpt::wait_key();
  EXPECT_EQ(key.code, 336);
  EXPECT_TRUE(key.extended());
}

TEST_F(KeyPollTest, DamagedPendingTextIsDropped) {
  testing_support::HeadlessSession session("");
  rpt::set_pending_keys(std::string(1, '\0'));  // code 0 without its scan code
  EXPECT_EQ(rpt::poll_key(), 0);
  EXPECT_TRUE(rpt::pending_keys().empty());
}

}  // namespace

namespace {

// The key poll knows no hot key itself: it offers each key to the step the program installed.
TEST_F(KeyPollTest, HotKeysAreTheInstalledStepsOnly) {
  testing_support::HeadlessSession session("");
  rpt::serve_hot_keys_with(nullptr);
  rpt::set_pending_keys(std::string("\0\x1F", 2));  // Alt-S
  EXPECT_EQ(rpt::poll_key(), 287);
  rpt::serve_hot_keys_with([](int key) { return key == 'a' ? 0 : key + 1; });
  rpt::set_pending_keys("ab");
  EXPECT_EQ(rpt::poll_key(), 0);
  EXPECT_EQ(rpt::poll_key(), 'c');
}

}  // namespace
