// The account writer in the test's own process: the files a change replaces kept among the last
// five backups with their permissions, an account never created over one of another case, a
// failed write leaving the old files and nothing beside them; and records added to an account's
// bytes (the index, the end mark and what follows it, the next check number, codes and log
// entries before an end-of-file mark).
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "formats/account_additions.h"
#include "formats/account_format.h"
#include "formats/account_writer.h"
#include "tests/platform/drive_sandbox.h"
#include "tests/support/small_file_system.h"

namespace {

namespace fs = std::filesystem;
using testing_support::read_file;

formats::AccountFiles files_of(const std::string& marker) {
  formats::AccountFiles f;
  f.def = marker + " def";
  f.dta = marker + " dta";
  f.sor = marker + " sor";
  return f;
}

TEST(AccountWriter, KeepsTheReplacedFilesOfTheLastFiveChangesWithTheirPermissions) {
  testing_support::DriveSandbox box;
  formats::AccountWriter("D:\\ACCT").write(files_of("0"), {}, true);
  fs::permissions(box.path("ACCT.DTA"), fs::perms::owner_read | fs::perms::owner_write);
  for (int i = 1; i <= 7; ++i) {
    formats::AccountWriter w("D:\\ACCT");
    w.write(files_of(std::to_string(i)), {{'C', "1", "01-01-91", "P", "1.00"}});
  }
  EXPECT_EQ(read_file(box.path("ACCT.DTA")), "7 dta");
  EXPECT_EQ(fs::status(box.path("ACCT.DTA")).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
  std::vector<std::string> kept;
  for (const auto& e : fs::directory_iterator(box.path("ACCT.BACKUP"))) {
    kept.push_back(e.path().filename());
  }
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(kept, (std::vector<std::string>{"3", "4", "5", "6", "7"}));
  EXPECT_EQ(read_file(box.path("ACCT.BACKUP/7/ACCT.DEF")), "6 def");
  EXPECT_EQ(read_file(box.path("ACCT.BACKUP/3/ACCT.SOR")), "2 sor");
  // No code list was written, none kept; the log grows by an entry a change, each backup
  // holding it as it was.
  EXPECT_FALSE(fs::exists(box.path("ACCT.BACKUP/3/ACCT.BGT")));
  EXPECT_EQ(read_file(box.path("ACCT.BACKUP/7/ACTIVITY.LOG")).size(), 6 * 75u);
  EXPECT_EQ(read_file(box.path("ACTIVITY.LOG")).size(), 7 * 75u);
}

TEST(AccountWriter, CreatesNoAccountOverAFileOfAnyCase) {
  testing_support::DriveSandbox box;
  testing_support::write_file(box.path("acct.sor"), "the user's");
  EXPECT_THROW(formats::AccountWriter("D:\\ACCT").write(files_of("0"), {}, true),
               formats::AccountExists);
  EXPECT_EQ(read_file(box.path("acct.sor")), "the user's");
  EXPECT_FALSE(fs::exists(box.path("ACCT.DEF")));
  EXPECT_FALSE(fs::exists(box.path("acct.def")));
}

TEST(AccountWriter, AWriteThatFailsLeavesTheOldFilesAndNothingBeside) {
  testing_support::DriveSandbox box;
  const testing_support::SmallFileSystem disk(box.path("disk"), "256k");
  if (!disk.mounted()) GTEST_SKIP() << "mounting a small file system needs root";
  formats::AccountWriter("D:\\DISK\\ACCT").write(files_of("old"), {}, true);
  disk.fill("FILLER");
  formats::AccountFiles big;
  big.dta = std::string(300'000, 'x');
  EXPECT_THROW(formats::AccountWriter("D:\\DISK\\ACCT").write(big), plat::DosError);
  EXPECT_EQ(read_file(box.path("disk/ACCT.DTA")), "old dta");
  for (const auto& e : fs::directory_iterator(box.path("disk"))) {
    const std::string name = e.path().filename();
    EXPECT_TRUE(name.starts_with("ACCT.") || name == "FILLER") << name;
  }
}

// Records of dates 01-05, 01-10, 01-10, 01-20 (in date order), the end mark and a record behind
// it; three added of 01-10, 01-01 and 01-30.
TEST(AccountAdditions, EachEntryFollowsTheOldOnesOfItsDateAndTheEndMarkStaysLast) {
  const auto record = [](char kind, const char* number, const char* date) {
    return formats::record_bytes({kind, number, date, "P", "1.00", "", {}, false}, 0);
  };
  std::string dta = record('C', "1001", "01-05-91") + record('D', "", "01-10-91") +
                    record('C', "1002", "01-10-91") + record('C', "1010", "01-20-91");
  const std::string tail = record('\\', "", "01-20-91") + record('C', "JUNK", "");
  formats::AccountFiles files;
  files.def = std::string("4.T\r\nS\r\n100.00, 1011 ,0\r\n");
  files.dta = dta + tail;
  files.sor = formats::index_bytes({1, 2, 3, 4}) + "\x07";
  files.bgt = std::string("FOOD,1\r\n\x1a");
  formats::AccountAdditions added;
  added.records = {record('C', "1041", "01-10-91"), record('D', "", "01-01-91"),
                   record('C', "ATM", "01-30-91")};
  added.codes = {{"LOTTERY", 2}};
  const formats::AccountFiles out = formats::with_additions(files, 0, 4, false, added);
  EXPECT_EQ(*out.dta, dta + added.records[0] + added.records[1] + added.records[2] + tail);
  EXPECT_EQ(*out.sor, formats::index_bytes({6, 1, 2, 3, 5, 4, 7}) + "\x07");
  EXPECT_EQ(out.def, std::string("4.T\r\nS\r\n100.00, 1042,0\r\n"));
  EXPECT_EQ(out.bgt, std::string("FOOD,1\r\nLOTTERY,2\r\n\x1a"));

  // A check below the next number leaves the definition; lines go on a line of their own.
  added.records = {record('C', "17", "01-30-91")};
  EXPECT_FALSE(formats::with_additions(files, 0, 4, false, added).def);
  EXPECT_EQ(formats::with_lines_added("A\r\nB", "C\r\n"), "A\r\nB\r\nC\r\n");
  EXPECT_EQ(
      formats::activity_entry_bytes(
          formats::log_entry(added.records[0], 0, formats::LogAction::kAdded)),
      "1,\"17      \",\"01-30-91\",\"P                               \",\"      1.00\",1\r\n");
}

}  // namespace
