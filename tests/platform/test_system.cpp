// The date, the memory figures and the kind of display.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <ctime>
#include <fstream>
#include <string>

#include "platform/clock.h"
#include "platform/system_info.h"
#include "tests/platform/drive_sandbox.h"

using namespace testing_support;

// A setting counts only in the exact form YYYY-MM-DD and only for a day that exists: 2024-02-29 is
// taken, 2023-02-29 is not, since 2023 is no leap year. Anything else falls back to the system's
// date.
TEST(Clock, BrackTodayFixesTheDateUnlessItIsMalformed) {
  DriveSandbox box;
  std::time_t now = std::time(nullptr);
  std::tm local = {};
  localtime_r(&now, &local);
  // tm counts years from 1900 and months from 0, so both are adjusted to the calendar numbers in
  // Date.
  const plat::Date system{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
  struct Case {
    const char* setting;
    plat::Date expected;
  } cases[] = {
      {"1991-03-15", {1991, 3, 15}}, {"2024-02-29", {2024, 2, 29}},
      {"2023-02-29", system},        {"1991-3-15", system},
      {"1991-13-01", system},        {"1991-03-15x", system},
      {"199a-03-15", system},        {"", system},
  };
  for (const Case& c : cases) {
    box.set_env("BRACK_TODAY", c.setting);
    plat::Date d = plat::today();
    // Packs the date into one number for a single comparison: 15 March 1991 becomes 19910315.
    EXPECT_EQ(d.year * 10000 + d.month * 100 + d.day,
              c.expected.year * 10000 + c.expected.month * 100 + c.expected.day)
        << c.setting;
  }
}

TEST(SystemInfo, MemoryFiguresComeFromTheSystem) {
  EXPECT_GT(plat::free_memory_bytes(), 0);
  EXPECT_GT(plat::free_string_space_bytes(), 0);
  // Under a data limit the figure is the room left below it.
  std::int64_t data = 0;
  std::string line;
  for (std::ifstream status("/proc/self/status"); std::getline(status, line);) {
    // The label takes seven characters and the figure after it is in kB, hence the factor 1024.
    if (line.starts_with("VmData:")) data = std::stoll(line.substr(7)) * 1024;
  }
  ASSERT_GT(data, 0);
  const std::int64_t gib = std::int64_t{1} << 30;
  rlimit saved;
  getrlimit(RLIMIT_DATA, &saved);
  rlimit limited = saved;
  limited.rlim_cur = static_cast<rlim_t>(data + gib);
  // A soft limit already below the wanted one would leave less than 1 GiB of room, and the bounds
  // below would not apply.
  if (saved.rlim_cur < limited.rlim_cur) GTEST_SKIP() << "the data limit is lower already";
  ASSERT_EQ(setrlimit(RLIMIT_DATA, &limited), 0);
  std::int64_t room = plat::free_string_space_bytes();
  // Restored before the checks, so that the lower limit covers just the one call.
  setrlimit(RLIMIT_DATA, &saved);
  // Allows 64 MiB for data the process may have taken since VmData was read.
  EXPECT_GT(room, gib - 64 * 1024 * 1024);
  EXPECT_LE(room, gib);
}

TEST(SystemInfo, MonochromeWhenBrackMonoIsOne) {
  HeadlessSession session;
  DriveSandbox box;
  // Cleared first, so that a value set where the tests are run does not decide the result.
  box.set_env("BRACK_MONO", std::nullopt);
  EXPECT_FALSE(plat::is_monochrome());
  box.set_env("BRACK_MONO", "1");
  EXPECT_TRUE(plat::is_monochrome());
}
