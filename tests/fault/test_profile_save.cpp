// A profile save that fails part way (the file size limit of the process stands in for a disk
// that fills) raises the disk error and leaves the earlier BRACK.PRO as it was.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "formats/profile.h"
#include "platform/dos_names.h"
#include "platform/run_error.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/headless_session.h"

namespace {

using testing_support::FileSizeLimit;

TEST(ProfileSaveFault, AFailedSaveKeepsTheEarlierFile) {
  const std::string dir = testing_support::temp_dir();
  const std::filesystem::path before = std::filesystem::current_path();
  ASSERT_EQ(chdir(dir.c_str()), 0);
  plat::reset_drives_for_tests();

  formats::Profile earlier;
  formats::profile_defaults(earlier);
  earlier.reconcile_name = "EARLIER";
  formats::save_profile(earlier);
  const std::string earlier_bytes = testing_support::read_file(dir + "/BRACK.PRO");
  ASSERT_EQ(earlier_bytes, formats::profile_text(earlier));

  formats::Profile changed = earlier;
  changed.reconcile_name = "CHANGED";
  {
    const FileSizeLimit limit(earlier_bytes.size() / 2);
    EXPECT_THROW(formats::save_profile(changed), plat::DosError);
  }
  EXPECT_EQ(testing_support::read_file(dir + "/BRACK.PRO"), earlier_bytes);
  int files = 0;  // no half-written temporary file is left beside it
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir)) ++files;
  EXPECT_EQ(files, 1);

  formats::Profile loaded;
  formats::load_profile(loaded);
  EXPECT_EQ(loaded.reconcile_name, "EARLIER");

  std::filesystem::current_path(before);
  plat::reset_drives_for_tests();
}

}  // namespace
