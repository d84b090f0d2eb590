// DOS drives, current directories and case-blind names on the host.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <functional>

#include "platform/dos_names.h"
#include "platform/files.h"
#include "platform/run_error.h"
#include "platform/whole_file.h"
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
      {"D:\\Ab", "ab"},  // else the all-lower-case spelling
      {"D:\\", ""},
  };
  for (const Case& c : cases) {
    std::string expected = *c.host ? box.path(c.host) : box.root();
    EXPECT_EQ(plat::host_path(c.dos), expected) << c.dos;
  }
}

TEST(DosNames, MatchingRule) {
  DriveSandbox box;
  for (const char* name : {"Exact", "lower", "Mixed.Txt", "MANY", "Many", "mANY", "Two", "two"}) {
    write_file(box.path(name), "x");
  }
  struct Case {
    const char* dos;
    const char* host;
  } cases[] = {
      {"Exact", "Exact"},          // the exact spelling
      {"LOWER", "lower"},          // another case: the all-lower-case spelling
      {"MIXED.TXT", "Mixed.Txt"},  // another case that only the listing finds
      {"many", "MANY"},            // several candidates: the first in byte order
      {"MaNy", "MANY"},
      {"mANY", "mANY"},  // ... unless one is exact
      {"TWO", "two"},    // the all-lower-case spelling before the listing's first
      {"ABSENT.TXT", "ABSENT.TXT"},
  };
  for (const Case& c : cases) EXPECT_EQ(plat::host_path(c.dos), box.path(c.host)) << c.dos;
}

// A directory of 10,000 entries is listed once however many of its names are looked up, and
// again only after the program itself, or someone else, changed a name in it.
TEST(DosNames, ALargeDirectoryIsListedOnceWhileItStaysUnchanged) {
  DriveSandbox box;
  box.make_dirs("Big/data");
  write_file(box.path("Big/data/CHECKING.DTA"), "");
  for (int i = 0; i < 10000; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "Big/Entry%05d.Dat", i);
    write_file(box.path(name), "");
  }
  const int before = plat::directory_listings_read();
  auto listings = [&] { return plat::directory_listings_read() - before; };

  // The exact and the all-lower-case spellings are found without any listing.
  EXPECT_EQ(plat::host_path("D:\\BIG\\DATA\\CHECKING.DTA"), box.path("Big/data/CHECKING.DTA"));
  EXPECT_EQ(listings(), 1);  // the root, for "Big"
  for (int i = 0; i < 10000; i += 97) {
    char name[32];
    std::snprintf(name, sizeof name, "BIG\\ENTRY%05d.DAT", i);
    char host[32];
    std::snprintf(host, sizeof host, "Big/Entry%05d.Dat", i);
    EXPECT_EQ(plat::host_path(name), box.path(host));
  }
  EXPECT_EQ(plat::host_path("BIG\\NOT.HERE"), box.path("Big/NOT.HERE"));
  EXPECT_EQ(listings(), 2);  // and Big, once

  // Each change keeps the directory's modification time as it was when listed (a change within
  // the time's resolution), except the one made outside, which moves it.
  struct stat listed;
  ASSERT_EQ(stat(box.path("Big").c_str(), &listed), 0);
  auto set_time = [&](timespec modified) {
    const timespec times[2] = {listed.st_atim, modified};
    ASSERT_EQ(utimensat(AT_FDCWD, box.path("Big").c_str(), times, 0), 0);
  };
  struct Change {
    const char* what;
    std::function<void()> make;
    const char* dos;
    const char* host;
    bool outside = false;
  } changes[] = {
      {"created by the program", [] { plat::TextOutput::create("Big\\Made.Txt").close(); },
       "BIG\\MADE.TXT", "Big/Made.Txt"},
      {"moved into place by the program",
       [] {
         plat::SafeReplace r = plat::SafeReplace::begin("Big\\Moved.Txt");
         r.commit();
       },
       "BIG\\MOVED.TXT", "Big/Moved.Txt"},
      {"a directory made by the program", [] { ASSERT_TRUE(plat::make_directory("Big\\Sub.Dir")); },
       "BIG\\SUB.DIR", "Big/Sub.Dir"},
      {"made outside", [&] { write_file(box.path("Big/Outside.Txt"), ""); }, "BIG\\OUTSIDE.TXT",
       "Big/Outside.Txt", true},
  };
  int expected = listings();
  for (const Change& c : changes) {
    c.make();
    set_time(c.outside ? timespec{listed.st_mtim.tv_sec - 100, 0} : listed.st_mtim);
    EXPECT_EQ(plat::host_path(c.dos), box.path(c.host)) << c.what;
    EXPECT_EQ(plat::host_path(c.dos), box.path(c.host)) << c.what;
    EXPECT_EQ(listings(), ++expected) << c.what;  // Big read once more, then kept
  }
}

// A name's directory part is walked once and taken again while that host directory is still
// there; moved or replaced outside, it is walked afresh.
TEST(DosNames, ANamesDirectoryIsWalkedAgainWhenItMovesOutside) {
  DriveSandbox box;
  box.make_dirs("Accts/Data");
  const char* name = "D:\\ACCTS\\DATA\\CHECKING.DTA";
  EXPECT_EQ(plat::host_path(name), box.path("Accts/Data/CHECKING.DTA"));
  EXPECT_EQ(plat::host_path("ACCTS\\DATA\\CHECKING.DEF"), box.path("Accts/Data/CHECKING.DEF"));
  ASSERT_EQ(std::rename(box.path("Accts/Data").c_str(), box.path("Accts/data").c_str()), 0);
  EXPECT_EQ(plat::host_path(name), box.path("Accts/data/CHECKING.DTA"));
  ASSERT_EQ(rmdir(box.path("Accts/data").c_str()), 0);
  box.make_dirs("Accts/DATA");
  EXPECT_EQ(plat::host_path(name), box.path("Accts/DATA/CHECKING.DTA"));
  ASSERT_EQ(rmdir(box.path("Accts/DATA").c_str()), 0);
  EXPECT_EQ(plat::host_path(name), box.path("Accts/DATA/CHECKING.DTA"));  // as spelt, to create
  EXPECT_TRUE(plat::make_directory("D:\\ACCTS\\Data"));
  EXPECT_EQ(plat::host_path(name), box.path("Accts/Data/CHECKING.DTA"));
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

// DOS names are code page 437, host names UTF-8: a letter above 127 is its UTF-8 on the host,
// whether the name is looked up or made, and host names come back in code page 437. A host
// name of other bytes (raw code page 437 an earlier program wrote, or UTF-8 typed on a command
// line) is still found as given.
TEST(DosNames, CodePage437LettersAreUtf8OnTheHost) {
  DriveSandbox box;
  box.make_dirs("Mäuse");    // UTF-8, as every other program writes names
  box.make_dirs("RAW\x8E");  // the raw byte of "Ä"
  box.make_dirs("日本");     // no code page 437 spelling
  struct Case {
    const char* dos;
    const char* host;
  } cases[] = {
      {"D:\\BR\x8E"
       "CK\\R.TXT",
       "BRÄCK/R.TXT"},            // not there: made under its UTF-8 spelling
      {"D:\\M\x84USE", "Mäuse"},  // found by its code page 437 spelling
      {"d:\\m\x84use", "Mäuse"},  // ... ignoring the case of a-z
      {"D:\\RAW\x8E", "RAW\x8E"},
      {"D:\\日本", "日本"},
  };
  for (const Case& c : cases) EXPECT_EQ(plat::host_path(c.dos), box.path(c.host)) << c.dos;

  EXPECT_TRUE(
      plat::make_directory("BR\x8E"
                           "CK"));
  EXPECT_TRUE(std::filesystem::is_directory(box.path("BRÄCK")));
  EXPECT_TRUE(
      plat::change_directory("D:\\br\x8E"
                             "ck"));
  EXPECT_EQ(plat::current_directory('D'),
            "D:\\BR\x8E"
            "CK");
  box.enter(box.path("Mäuse"));
  EXPECT_EQ(plat::current_directory('D'), "D:\\M\x84USE");  // only a-z are upper-cased
  EXPECT_EQ(plat::dos_spelling("日本"), "日本");
  EXPECT_EQ(plat::dos_spelling("\xE2\x98\xBA"), "\xE2\x98\xBA");  // ☺ is the glyph of code 1
}

// A name that is all extension is no DOS file name: nothing of that name is made.
TEST(DosNames, ANameWithAnEmptyBaseIsNotCreated) {
  DriveSandbox box;
  box.make_dirs("Dir");
  for (const char* name : {".TXT", "D:\\DIR\\.TXT", "...", "DIR\\..\\.TXT"}) {
    try {
      plat::host_path_to_create(name);
      ADD_FAILURE() << name << " was taken";
    } catch (const plat::DosError& e) {
      EXPECT_EQ(e.number(), plat::err::kBadFileName) << name;
    }
    EXPECT_FALSE(plat::make_directory(name)) << name;
  }
  EXPECT_EQ(plat::host_path_to_create("DIR\\A.TXT"), box.path("Dir/A.TXT"));
  EXPECT_EQ(plat::host_path(".TXT"), box.path(".TXT"));  // looking a name up is no creation
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(box.root()), {}), 1);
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
