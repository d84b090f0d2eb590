// The work directory: made with a name of its own, removed with all it holds when it goes,
// never following a link out of it.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/work_directory.h"
#include "tests/support/headless_session.h"

namespace fs = std::filesystem;
using testing_support::read_file;
using testing_support::temp_dir;
using testing_support::write_file;

TEST(WorkDirectory, GoesWithAllItHoldsAndNothingOutsideIt) {
  const std::string parent = temp_dir();
  const std::string outside = temp_dir();
  write_file(outside + "/KEEP.DTA", "the user's");
  std::string made;
  {
    const plat::WorkDirectory work(parent, "~INSTALL.");
    made = work.path();
    ASSERT_FALSE(made.empty());
    EXPECT_TRUE(fs::path(made).filename().string().starts_with("~INSTALL."));
    EXPECT_EQ(fs::path(made).parent_path(), fs::path(parent));
    fs::create_directories(made + "/a/b/c");
    for (const char* file : {"/REPORT.EXE", "/a/X", "/a/b/Y", "/a/b/c/Z"}) {
      write_file(made + file, "partial");
    }
    for (int i = 0; i < 300; ++i) write_file(made + "/MEMBER" + std::to_string(i), "m");
    fs::create_directory_symlink(outside, made + "/link");
    fs::create_symlink(outside + "/KEEP.DTA", made + "/a/file-link");
  }
  EXPECT_FALSE(fs::exists(made));
  EXPECT_EQ(read_file(outside + "/KEEP.DTA"), "the user's");
  EXPECT_TRUE(fs::is_empty(parent));
  // A parent that does not exist: no directory, an empty path.
  const plat::WorkDirectory nowhere(parent + "/missing", "~INSTALL.");
  EXPECT_TRUE(nowhere.path().empty());
}
