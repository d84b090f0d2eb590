// The settings taken from the environment: read once a run, each with its default.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "platform/environment.h"
#include "tests/support/environment_variables.h"

namespace {

using plat::BellSetting;
using plat::Environment;

// Covers both ways a variable can say nothing: removed altogether (std::nullopt) or present but
// empty.
TEST(Environment, UnsetOrEmptyVariablesGiveTheDefaults) {
  testing_support::ScopedVariables v;
  // Removing these keeps values from the shell that runs the tests out of the expectations below.
  for (const char* name : {"BRACK_DRIVES", "BRACK_LPT1", "BRACK_BELL", "BRACK_MONO", "BRACK_TODAY",
                           "BRACK_FREE", "BRACK_FPS", "PATH"}) {
    v.set(name, std::nullopt);
  }
  // TMPDIR and SHELL exist here but are empty, and still yield /tmp and /bin/sh.
  v.set("TMPDIR", "");
  v.set("XDG_RUNTIME_DIR", std::nullopt);
  v.set("SHELL", "");
  const Environment& e = plat::environment();
  EXPECT_EQ(e.drives, "");
  EXPECT_EQ(e.printer_ports[0], "");
  EXPECT_EQ(e.bell, BellSetting::kErrorTones);
  EXPECT_FALSE(e.monochrome);
  EXPECT_EQ(e.today, "");
  EXPECT_EQ(e.free_space, "");
  EXPECT_EQ(e.frames_per_second, 30);
  EXPECT_EQ(e.path, std::nullopt);
  EXPECT_EQ(e.temporary_directory, "/tmp");
  // The flag stays false for an empty TMPDIR, so it tells a usable value from the fallback, not
  // whether the variable exists.
  EXPECT_FALSE(e.temporary_directory_set);
  EXPECT_EQ(e.runtime_directory, "");
  EXPECT_EQ(e.shell, "/bin/sh");

  v.set("PATH", "");  // set but empty: one entry, the current directory
  // PATH is the exception to empty meaning unset: it is an optional, and "" differs from the
  // std::nullopt expected above.
  EXPECT_EQ(plat::environment().path, "");
}

TEST(Environment, ValuesAreTakenAsTheReadmeDescribesThem) {
  testing_support::ScopedVariables v;
  // Frame rates 1 and 1000 are the accepted ends; 0, 1001 and "fast" fall back to 30. Bell words
  // must match exactly, so "ALL" and "none " give the error tones, and only "1" itself turns
  // monochrome on.
  const struct {
    const char *fps, *bell, *mono;
    int frames_per_second;
    BellSetting bell_setting;
    bool monochrome;
  } cases[] = {
      {"60", "all", "1", 60, BellSetting::kAll, true},
      {"1000", "none", "0", 1000, BellSetting::kNone, false},
      {"1", "ALL", "yes", 1, BellSetting::kErrorTones, false},
      {"0", "", "", 30, BellSetting::kErrorTones, false},
      {"1001", "loud", "11", 30, BellSetting::kErrorTones, false},
      {"fast", "none ", " 1", 30, BellSetting::kErrorTones, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.fps) + " / " + c.bell + " / " + c.mono);
    v.set("BRACK_FPS", c.fps);
    v.set("BRACK_BELL", c.bell);
    v.set("BRACK_MONO", c.mono);
    const Environment& e = plat::environment();
    EXPECT_EQ(e.frames_per_second, c.frames_per_second);
    EXPECT_EQ(e.bell, c.bell_setting);
    EXPECT_EQ(e.monochrome, c.monochrome);
  }
  v.set("BRACK_LPT2", "|lp");
  v.set("TMPDIR", "/var/tmp");
  // Ports count from zero in the array, so LPT2 is element 1.
  EXPECT_EQ(plat::environment().printer_ports[1], "|lp");
  v.set("XDG_RUNTIME_DIR", "/run/user/1000");
  EXPECT_EQ(plat::environment().temporary_directory, "/var/tmp");
  EXPECT_TRUE(plat::environment().temporary_directory_set);
  EXPECT_EQ(plat::environment().runtime_directory, "/run/user/1000");
}

TEST(Environment, AChangeIsSeenOnlyWhenTheSettingsAreReadAgain) {
  testing_support::ScopedVariables v;
  v.set("BRACK_TODAY", "1991-06-15");
  ::setenv("BRACK_TODAY", "2001-01-01", 1);
  EXPECT_EQ(plat::environment().today, "1991-06-15");
  plat::reread_environment();
  EXPECT_EQ(plat::environment().today, "2001-01-01");
}

TEST(Environment, TheReadmeStatesTheFrameRateDefault) {
  std::ifstream readme(BRACK_SOURCE_DIR "/README.md");
  std::stringstream text;
  text << readme.rdbuf();
  std::string line;
  // Stops with the table row in line; an unreadable README leaves line empty, which fails the
  // check below.
  for (std::istringstream lines(text.str()); std::getline(lines, line);) {
    if (line.starts_with("| `BRACK_FPS`")) break;
  }
  // Built from the constant, so changing the default without the README fails; the closing
  // parenthesis keeps 30 from matching 300.
  EXPECT_NE(line.find("(default " + std::to_string(Environment::kDefaultFramesPerSecond) + ")"),
            std::string::npos)
      << line;
}

}  // namespace
