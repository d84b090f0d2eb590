// DOS drives, current directories and case-blind names on the host.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/dos_names.h"
#include "platform/run_error.h"
#include "tests/platform/drive_sandbox.h"

using namespace testing_support;

namespace {

int error_of(const std::string& name) {
  try {
    plat::host_path(name);
  } catch (const plat::DosError& e) {
    return e.number();
  }
  return 0;
}

char* cwd_now() {
  static char buffer[PATH_MAX];
  return getcwd(buffer, sizeof buffer);
}

}  // namespace

TEST(DriveTable, CurrentDriveIsTheOneHoldingTheProcessDirectoryMostClosely) {
  DriveSandbox box;
  box.make_dirs("Brack/Data");
  box.set_env("BRACK_DRIVES", "D=" + box.root() + ";e=" + box.path("Brack") + "/");
  box.enter(box.path("Brack/Data"));
  EXPECT_EQ(plat::current_drive(), 'E');
  EXPECT_EQ(plat::current_directory('E'), "E:\\DATA");
  EXPECT_EQ(plat::current_directory('d'), "D:\\");  // every other drive starts in its root
  EXPECT_EQ(plat::current_directory('Z'), "Z:\\");
  EXPECT_EQ(plat::drive_root('E'), box.path("Brack"));
  EXPECT_EQ(plat::current_directory('Q'), "");
  EXPECT_FALSE(plat::drive_root('Q'));
}

TEST(DriveTable, DefaultsAreTheHomeDirectoryAsCAndTheRootAsZ) {
  DriveSandbox box;
  box.make_dirs("home/Work");
  box.set_env("BRACK_DRIVES", std::nullopt);
  box.set_env("HOME", box.path("home"));
  box.enter(box.path("home/Work"));
  EXPECT_EQ(plat::current_drive(), 'C');
  EXPECT_EQ(plat::current_directory('C'), "C:\\WORK");
  EXPECT_EQ(plat::host_path("Z:\\ETC"), "/etc");

  box.enter(box.root());  // outside the home directory
  EXPECT_EQ(plat::current_drive(), 'Z');
  EXPECT_EQ(plat::host_path("notes.txt"), box.path("notes.txt"));
}

TEST(DosNames, ComponentsMatchTheHostIgnoringCaseAndMissingOnesKeepTheirSpelling) {
  DriveSandbox box;
  box.make_dirs("Data/Accts");
  write_file(box.path("Data/Accts/file.Txt"), "x");
  box.make_dirs("AB");
  box.make_dirs("ab");
  struct Case {
    const char* dos;
    const char* host;
  } cases[] = {
      {"D:\\DATA\\ACCTS\\FILE.TXT", "Data/Accts/file.Txt"},
      {"d:/data/accts/FILE.txt", "Data/Accts/file.Txt"},
      {"\\Data\\Accts\\file.Txt", "Data/Accts/file.Txt"},
      {"D:\\DATA\\NEW\\Sub\\X.TXT", "Data/NEW/Sub/X.TXT"},
      {"D:\\DATA\\..\\DATA\\.\\ACCTS\\\\", "Data/Accts"},
      {"D:\\..\\..\\DATA", "Data"},  // never above the drive's root
      {"D:\\ab", "ab"},              // an exact match wins
      {"D:\\AB", "AB"},
      {"D:\\Ab", "AB"},  // else the first in byte order
      {"D:\\", ""},
  };
  for (const Case& c : cases) {
    std::string expected = *c.host ? box.path(c.host) : box.root();
    EXPECT_EQ(plat::host_path(c.dos), expected) << c.dos;
  }
}

TEST(DosNames, RelativeNamesStartInTheirDrivesCurrentDirectory) {
  DriveSandbox box;
  box.make_dirs("Data/Accts");
  box.make_dirs("other/Sub");
  box.set_env("BRACK_DRIVES", "D=" + box.root() + ";E=" + box.path("other"));
  ASSERT_TRUE(plat::change_directory("data"));
  EXPECT_EQ(plat::host_path("accts\\x.dta"), box.path("Data/Accts/x.dta"));
  EXPECT_EQ(plat::host_path("D:ACCTS"), box.path("Data/Accts"));
  EXPECT_EQ(plat::host_path(".."), box.root());

  // Another drive's directory changes without moving the process.
  ASSERT_TRUE(plat::change_directory("E:\\SUB"));
  EXPECT_EQ(plat::current_directory('E'), "E:\\SUB");
  EXPECT_EQ(plat::host_path("E:x"), box.path("other/Sub/x"));
  EXPECT_EQ(std::string(cwd_now()), box.path("Data"));
  EXPECT_EQ(plat::current_directory('D'), "D:\\DATA");

  ASSERT_TRUE(plat::set_current_drive('e'));
  EXPECT_EQ(plat::current_drive(), 'E');
  EXPECT_EQ(std::string(cwd_now()), box.path("other/Sub"));
  EXPECT_FALSE(plat::set_current_drive('Q'));
  EXPECT_EQ(plat::current_drive(), 'E');
}

TEST(DosNames, ChangeDirectoryRefusesFilesAndMissingNames) {
  DriveSandbox box;
  write_file(box.path("FILE"), "x");
  EXPECT_FALSE(plat::change_directory("FILE"));
  EXPECT_FALSE(plat::change_directory("MISSING"));
  EXPECT_FALSE(plat::change_directory("Q:\\"));
  EXPECT_EQ(plat::current_directory('D'), "D:\\");
}

TEST(DosNames, BadNamesAndInvalidDrivesRaiseTheirErrors) {
  DriveSandbox box;
  EXPECT_EQ(error_of("Q:\\X"), plat::err::kDeviceUnavailable);
  EXPECT_EQ(error_of(""), plat::err::kBadFileName);
  EXPECT_EQ(error_of(std::string("A\0B", 3)), plat::err::kBadFileName);
  EXPECT_EQ(error_of("1:X"), plat::err::kBadFileName);
  EXPECT_EQ(error_of("D:X:Y"), plat::err::kBadFileName);
  EXPECT_FALSE(plat::try_host_path("Q:X"));
  EXPECT_FALSE(plat::exists("Q:X"));
  EXPECT_FALSE(plat::is_directory(""));
}

TEST(DosNames, ExistenceAndDirectoryTests) {
  DriveSandbox box;
  box.make_dirs("Dir");
  write_file(box.path("Dir/File"), "x");
  EXPECT_TRUE(plat::exists("DIR\\FILE"));
  EXPECT_FALSE(plat::is_directory("DIR\\FILE"));
  EXPECT_TRUE(plat::is_directory("dir"));
  EXPECT_FALSE(plat::exists("DIR\\NONE"));
}

TEST(DosNames, MakeDirectoryCreatesOneLevelAndLeavesExistingNamesAlone) {
  DriveSandbox box;
  box.make_dirs("Brack");
  EXPECT_FALSE(plat::make_directory("BRACK"));  // exists already, in other case
  EXPECT_TRUE(plat::make_directory("BRACK\\NEW"));
  EXPECT_TRUE(std::filesystem::is_directory(box.path("Brack/NEW")));
  EXPECT_FALSE(plat::make_directory("MISSING\\SUB"));
  EXPECT_FALSE(std::filesystem::exists(box.path("MISSING")));
  EXPECT_FALSE(plat::make_directory("Q:\\X"));
}

TEST(FreeSpace, FiguresComeFromTheFileSystemOrTheTestOverride) {
  DriveSandbox box;
  EXPECT_GT(plat::free_bytes('D'), 0);
  EXPECT_EQ(plat::free_bytes('Q'), -1);
  box.set_env("BRACK_FREE", "A=5;D=340000;z=100");
  EXPECT_EQ(plat::free_bytes('D'), 340000);
  EXPECT_EQ(plat::free_bytes('Z'), 100);
  EXPECT_EQ(plat::free_bytes('A'), -1);  // not mapped
  box.set_env("BRACK_DRIVES", "D=" + box.path("vanished"));
  box.set_env("BRACK_FREE", std::nullopt);
  EXPECT_EQ(plat::free_bytes('D'), -1);  // the query fails
}
