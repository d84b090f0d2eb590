// Record files, item and line input, text output and safe replacement.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <csignal>
#include <random>
#include <thread>
#include <vector>

#include "platform/files.h"
#include "platform/run_error.h"
#include "platform/whole_file.h"
#include "tests/platform/drive_sandbox.h"
#include "tests/support/as_user.h"
#include "tests/support/dos_error.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/hang_guard.h"

using namespace testing_support;

namespace {

std::vector<std::string> all_items(const std::string& name) {
  plat::TextInput in = plat::TextInput::open(name);
  std::vector<std::string> items;
  while (!in.eof()) items.push_back(in.read_item());
  return items;
}

std::vector<std::string> directory_entries(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir)) {
    names.push_back(e.path().filename().string());
  }
  return names;
}

using Items = std::vector<std::string>;

}  // namespace

TEST(RecordFile, CountsWholeRecordsAndReadsThemByNumber) {
  DriveSandbox box;
  write_file(box.path("T.DTA"), "AAAABBBBCC");  // two records and a partial tail
  plat::RecordFile f = plat::RecordFile::open_read("t.dta", 4);
  ASSERT_TRUE(f.is_open());
  EXPECT_EQ(f.length_bytes(), 10);
  EXPECT_EQ(f.record_count(), 2);
  char record[4];
  f.read(2, record);
  EXPECT_EQ(std::string(record, 4), "BBBB");
  f.read(1, record);
  EXPECT_EQ(std::string(record, 4), "AAAA");
  EXPECT_EQ(dos_error_of([&] { f.read(3, record); }), plat::err::kInputPastEnd);
  EXPECT_EQ(dos_error_of([&] { f.read(0, record); }), plat::err::kBadRecordNumber);

  plat::RecordFile moved = std::move(f);
  EXPECT_FALSE(f.is_open());
  moved.read(1, record);
  EXPECT_EQ(std::string(record, 4), "AAAA");
}

// Records are read through a window of the file that follows the reads: in order, back and
// forth, scattered, and at both ends, every record must come out as it stands in the file.
TEST(RecordFile, EveryOrderOfReadingGivesTheRecordsAsTheyStand) {
  DriveSandbox box;
  constexpr int kLength = 145, kCount = 3001;  // several windows of the file, and a partial tail
  std::string bytes;
  for (int n = 1; n <= kCount; ++n) {
    std::string record = std::to_string(n);
    record.resize(kLength, static_cast<char>('a' + n % 26));
    bytes += record;
  }
  bytes += "tail";
  write_file(box.path("BIG.DTA"), bytes);
  plat::RecordFile f = plat::RecordFile::open_read("BIG.DTA", kLength);
  ASSERT_EQ(f.record_count(), kCount);
  std::vector<int> order;
  for (int n = 1; n <= kCount; ++n) order.push_back(n);                       // straight on
  for (int n = kCount; n >= 1; n -= 7) order.push_back(n);                    // backwards
  for (int n = 0; n < 2000; ++n) order.push_back(1 + (n * 7919) % kCount);    // scattered
  for (int n = 1; n <= 40; ++n) order.push_back(n % 2 ? n : kCount + 1 - n);  // both ends
  std::string record(kLength, ' ');
  for (int n : order) {
    f.read(n, record.data());
    ASSERT_EQ(record, bytes.substr(static_cast<std::size_t>(n - 1) * kLength, kLength)) << n;
  }
}

TEST(RecordFile, AMissingFileHasNoRecordsAndIsNotCreated) {
  DriveSandbox box;
  plat::RecordFile f = plat::RecordFile::open_read("NONE.DTA", 145);
  EXPECT_TRUE(f.is_open());
  EXPECT_EQ(f.record_count(), 0);
  char record[145];
  EXPECT_EQ(dos_error_of([&] { f.read(1, record); }), plat::err::kInputPastEnd);
  EXPECT_FALSE(std::filesystem::exists(box.path("NONE.DTA")));

  box.make_dirs("Dir");
  EXPECT_EQ(dos_error_of([] { plat::RecordFile::open_read("NOWHERE\\X.DTA", 145); }),
            plat::err::kPathNotFound);
  EXPECT_EQ(dos_error_of([] { plat::RecordFile::open_read("DIR", 145); }),
            plat::err::kPathFileAccess);
}

TEST(TextInput, ItemsSplitAtCommasAndLineEndsTheWayTheItemInputReadsThem) {
  DriveSandbox box;
  struct Case {
    std::string bytes;
    Items items;
  } cases[] = {
      {"1,\"CITY WATER\",45.00\r\n2,x\r\n", {"1", "CITY WATER", "45.00", "2", "x"}},
      {"  A,  B  \r\n", {"A", "B  "}},             // leading blanks only are dropped
      {"\"AB\" junk,C", {"AB", "C"}},              // after the quote, on to the comma
      {"\" keep , this \"", {" keep , this "}},    // commas inside quotes
      {"\"AB,C\r\nD", {"AB,C", "D"}},              // an open quote ends with its line
      {"\"open to the end", {"open to the end"}},  // ... or with the file
      {"A\rB\rC", {"A", "B", "C"}},                // CR alone
      {"A\nB\n", {"A", "B"}},                      // LF alone
      {"A,B", {"A", "B"}},                         // no line end at the end
      {"A,,B", {"A", "", "B"}},                    // an empty item
      {"A,\r\nB", {"A", "", "B"}},                 // a comma before the line end
      {"\r\n\r\nA", {"", "", "A"}},                // empty lines are empty items
      {"A,B\r\n\x1a"
       "C,D",
       {"A", "B"}},  // the end-of-file mark ends the data
      {"\x1a", {}},
      {"", {}},
      {std::string("\0\x01\xff,\"\0\"", 7), {std::string("\0\x01\xff", 3), std::string(1, '\0')}},
  };
  for (const Case& c : cases) {
    write_file(box.path("LOG"), c.bytes);
    EXPECT_EQ(all_items("LOG"), c.items) << testing::PrintToString(c.bytes);
  }
}

TEST(TextInput, ReadingPastTheEndRaises62) {
  DriveSandbox box;
  write_file(box.path("LOG"), "A\r\n");
  plat::TextInput in = plat::TextInput::open("LOG");
  EXPECT_EQ(in.read_item(), "A");
  EXPECT_TRUE(in.eof());
  EXPECT_EQ(dos_error_of([&] { in.read_item(); }), plat::err::kInputPastEnd);
  EXPECT_EQ(dos_error_of([&] { in.read_line(); }), plat::err::kInputPastEnd);
}

TEST(TextInput, LinesEndAtCrLfCrOrLf) {
  DriveSandbox box;
  write_file(box.path("DEF"), "4.Savings\r\nL2\rL3\nL4\n\r\nL6");
  plat::TextInput in = plat::TextInput::open("DEF");
  Items lines;
  while (!in.eof()) lines.push_back(in.read_line());
  EXPECT_EQ(lines, (Items{"4.Savings", "L2", "L3", "L4", "", "L6"}));
}

TEST(TextInput, LinesAndItemsMixAsInADefinitionFile) {
  DriveSandbox box;
  write_file(box.path("A.DEF"), "Checking\r\nsub title\r\n  1234.50,1001,1\r\n");
  plat::TextInput in = plat::TextInput::open("A.DEF");
  EXPECT_EQ(in.read_line(), "Checking");
  EXPECT_EQ(in.read_line(), "sub title");
  EXPECT_DOUBLE_EQ(in.read_number_item(), 1234.5);
  EXPECT_EQ(in.read_item(), "1001");
  EXPECT_DOUBLE_EQ(in.read_number_item(), 1);
  EXPECT_TRUE(in.eof());
}

TEST(TextInput, AnyBytesEndInItemsAndThenTheEnd) {
  DriveSandbox box;
  std::mt19937 random(7);
  const char alphabet[] = {'"', ',', '\r', '\n', ' ', 'x', 26, 0, '\t', '\xff'};
  for (int round = 0; round < 300; ++round) {
    std::string bytes;
    std::size_t length = random() % 40;
    for (std::size_t i = 0; i < length; ++i) bytes.push_back(alphabet[random() % sizeof alphabet]);
    write_file(box.path("FUZZ"), bytes);
    plat::TextInput in = plat::TextInput::open("FUZZ");
    std::size_t reads = 0;
    while (!in.eof() && reads <= bytes.size()) {
      in.read_item();
      ++reads;
    }
    EXPECT_TRUE(in.eof()) << testing::PrintToString(bytes);
  }
}

TEST(TextInput, OpenFailuresCarryTheirNumbers) {
  DriveSandbox box;
  box.make_dirs("Dir");
  EXPECT_EQ(dos_error_of([] { plat::TextInput::open("NONE.LOG"); }), plat::err::kFileNotFound);
  EXPECT_EQ(dos_error_of([] { plat::TextInput::open("NOWHERE\\A.LOG"); }),
            plat::err::kPathNotFound);
  EXPECT_EQ(dos_error_of([] { plat::TextInput::open("DIR"); }), plat::err::kPathFileAccess);
  EXPECT_EQ(dos_error_of([] { plat::TextInput::open("Q:A.LOG"); }), plat::err::kDeviceUnavailable);
  // A pipe that nobody writes is refused at once instead of waiting for a writer.
  ASSERT_EQ(mkfifo(box.path("PIPE.LOG").c_str(), 0600), 0);
  EXPECT_EQ(dos_error_of([] { plat::TextInput::open("PIPE.LOG"); }), plat::err::kPathFileAccess);
  EXPECT_EQ(dos_error_of([] { plat::RecordFile::open_read("PIPE.LOG", 10); }),
            plat::err::kPathFileAccess);
}

TEST(TextOutput, WritesBytesAndCrLfLinesCreatingOrAppending) {
  DriveSandbox box;
  plat::TextOutput out = plat::TextOutput::create("REPORT.TXT");
  out.write(std::string("a\0\xff", 3));
  out.write_line("line");
  out.close();
  EXPECT_EQ(read_file(box.path("REPORT.TXT")), std::string("a\0\xffline\r\n", 9));

  plat::TextOutput more = plat::TextOutput::append("report.txt");  // the same file
  more.write_line("next");
  more.close();
  EXPECT_EQ(read_file(box.path("REPORT.TXT")), std::string("a\0\xffline\r\nnext\r\n", 15));

  plat::TextOutput again = plat::TextOutput::create("Report.Txt");
  again.close();
  EXPECT_EQ(read_file(box.path("REPORT.TXT")), "");
}

TEST(TextOutput, FailuresCarryTheirNumbers) {
  DriveSandbox box;
  box.make_dirs("Dir");
  EXPECT_EQ(dos_error_of([] {
              plat::TextOutput out = plat::TextOutput::create("Z:\\DEV\\FULL");
              out.write_line("no room");
              out.close();
            }),
            plat::err::kDiskFull);
  EXPECT_EQ(dos_error_of([] { plat::TextOutput::create("NOWHERE\\R.TXT"); }),
            plat::err::kPathNotFound);
  EXPECT_EQ(dos_error_of([] { plat::TextOutput::append("DIR"); }), plat::err::kPathFileAccess);
  write_file(box.path("RO.TXT"), "x");
  chmod(box.path("RO.TXT").c_str(), 0444);
  const std::optional<std::string> read_only = as_user(
      [] { return std::to_string(dos_error_of([] { plat::TextOutput::create("RO.TXT"); })); });
  if (read_only) {
    EXPECT_EQ(*read_only, std::to_string(plat::err::kPermissionDenied));
  }
}

// Opening for writing never waits for the other end of a pipe: without a reader it is refused
// at once; with one it is written. A device that takes anything is a file like any other.
TEST(TextOutput, PipesAndDevicesOpenWithoutWaiting) {
  HangGuard guard(30);
  DriveSandbox box;
  ASSERT_EQ(mkfifo(box.path("PIPE").c_str(), 0600), 0);
  EXPECT_EQ(dos_error_of([] { plat::TextOutput::create("PIPE"); }), plat::err::kDiskNotReady);
  EXPECT_EQ(dos_error_of([] { plat::TextOutput::append("PIPE"); }), plat::err::kDiskNotReady);
  std::string got;
  std::thread reader([&] { got = read_file(box.path("PIPE")); });
  {
    plat::TextOutput out;
    for (int tries = 0; !out.is_open(); ++tries) {  // until the reader has opened its end
      ASSERT_LT(tries, 1000);
      try {
        out = plat::TextOutput::create("PIPE");
      } catch (const plat::DosError&) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      }
    }
    out.write_line("through the pipe");
    out.close();
  }
  reader.join();
  EXPECT_EQ(got, "through the pipe\r\n");
  plat::TextOutput null = plat::TextOutput::create("Z:\\DEV\\NULL");
  null.write_line("gone");
  EXPECT_NO_THROW(null.close());
}

TEST(TextOutput, LongOutputIsWrittenInFull) {
  DriveSandbox box;
  plat::TextOutput out = plat::TextOutput::create("BIG");
  std::string line(99, 'x');
  for (int i = 0; i < 5000; ++i) out.write_line(line);
  out.close();
  EXPECT_EQ(std::filesystem::file_size(box.path("BIG")), 5000u * 101u);
}

TEST(SafeReplace, ReplacesTheWholeFileKeepingItsPermissions) {
  DriveSandbox box;
  write_file(box.path("Brack.Pro"), "old contents\r\n");
  chmod(box.path("Brack.Pro").c_str(), 0640);
  {
    plat::SafeReplace r = plat::SafeReplace::begin("BRACK.PRO");
    r.write("new\r\n");
    EXPECT_EQ(read_file(box.path("Brack.Pro")), "old contents\r\n");  // untouched until commit
    r.commit();
  }
  EXPECT_EQ(read_file(box.path("Brack.Pro")), "new\r\n");
  struct stat st;
  ASSERT_EQ(stat(box.path("Brack.Pro").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(directory_entries(box.root()), (Items{"Brack.Pro"}));
}

TEST(SafeReplace, WithoutCommitNothingChangesAndNoTemporaryFileStays) {
  DriveSandbox box;
  write_file(box.path("BRACK.PRO"), "old");
  {
    plat::SafeReplace r = plat::SafeReplace::begin("BRACK.PRO");
    r.write("half");
  }
  EXPECT_EQ(read_file(box.path("BRACK.PRO")), "old");
  EXPECT_EQ(directory_entries(box.root()), (Items{"BRACK.PRO"}));
  {
    plat::SafeReplace r = plat::SafeReplace::begin("NEW.PRO");  // a new file is made on commit
  }
  EXPECT_FALSE(std::filesystem::exists(box.path("NEW.PRO")));
}

TEST(SafeReplace, AFailedWriteKeepsTheEarlierFile) {
  DriveSandbox box;
  write_file(box.path("BRACK.PRO"), "old");
  int number = 0;
  {
    FileSizeLimit limit(1000);
    number = dos_error_of([] {
      plat::SafeReplace r = plat::SafeReplace::begin("BRACK.PRO");
      r.write(std::string(200000, 'x'));
      r.commit();
    });
  }
  EXPECT_EQ(number, plat::err::kDiskFull);
  EXPECT_EQ(read_file(box.path("BRACK.PRO")), "old");
  EXPECT_EQ(directory_entries(box.root()), (Items{"BRACK.PRO"}));
}

TEST(SafeReplace, AReadOnlyDirectoryOrFileRefusesAndKeepsTheFile) {
  DriveSandbox box;
  box.make_dirs("Ro");
  write_file(box.path("Ro/BRACK.PRO"), "old");
  write_file(box.path("RO.PRO"), "old");
  chmod(box.path("RO.PRO").c_str(), 0444);
  const std::optional<std::string> errors = as_user([&] {
    chmod(box.path("Ro").c_str(), 0555);
    return std::to_string(dos_error_of([] { plat::SafeReplace::begin("RO\\BRACK.PRO"); })) + " " +
           std::to_string(dos_error_of([] { plat::SafeReplace::begin("RO.PRO"); }));
  });
  if (!errors) GTEST_SKIP() << "no user who is not root";
  EXPECT_EQ(*errors, "70 70");
  EXPECT_EQ(read_file(box.path("Ro/BRACK.PRO")), "old");
  EXPECT_EQ(read_file(box.path("RO.PRO")), "old");
}

TEST(SafeReplace, ADirectoryCannotBeReplaced) {
  DriveSandbox box;
  box.make_dirs("Dir");
  EXPECT_EQ(dos_error_of([] { plat::SafeReplace::begin("DIR"); }), plat::err::kPathFileAccess);
}

// Two replacements of one name at once (two programs saving the same file) each write their
// own temporary file: both commit, the last one's file stands whole, nothing stays beside it.
// A temporary file nobody holds (a program killed outright) goes when the next one begins.
TEST(SafeReplace, ReplacementsAtOnceLeaveTheLastWholeAndLeftoversGo) {
  DriveSandbox box;
  write_file(box.path("BRACK.PRO"), "old");
  write_file(box.path(".BRACK.PRO.brackenfolio~Ab12Cd"), "left by a killed program");
  {
    plat::SafeReplace first = plat::SafeReplace::begin("BRACK.PRO");
    first.write("first");
    plat::SafeReplace second = plat::SafeReplace::begin("BRACK.PRO");
    second.write("second");
    EXPECT_EQ(directory_entries(box.root()).size(), 3u);  // the file and two temporaries
    second.commit();
    first.commit();
  }
  EXPECT_EQ(read_file(box.path("BRACK.PRO")), "first");
  EXPECT_EQ(directory_entries(box.root()), (Items{"BRACK.PRO"}));
}

// A signal that ends the program takes the temporary file of a replacement with it.
TEST(SafeReplace, ASignalTakesTheTemporaryFile) {
  DriveSandbox box;
  write_file(box.path("BRACK.PRO"), "old");
  EXPECT_EXIT(
      {
        plat::SafeReplace r = plat::SafeReplace::begin("BRACK.PRO");
        r.write(std::string(100000, 'x'));
        r.flush();
        raise(SIGTERM);
      },
      ::testing::KilledBySignal(SIGTERM), "");
  EXPECT_EQ(read_file(box.path("BRACK.PRO")), "old");
  EXPECT_EQ(directory_entries(box.root()), (Items{"BRACK.PRO"}));
}

// The output file of a report: a file is replaced only on commit (and then whole), a device is
// written directly, and a link that leads nowhere or a directory is refused.
TEST(OutputFile, AFileTakesItsPlaceOnlyOnCommitADeviceIsWrittenDirectly) {
  DriveSandbox box;
  write_file(box.path("R.TXT"), "old");
  {
    plat::OutputFile cut = plat::OutputFile::create("R.TXT");
    cut.write_line("half");
    cut.flush();
  }
  EXPECT_EQ(read_file(box.path("R.TXT")), "old");
  {
    plat::OutputFile whole = plat::OutputFile::create("R.TXT");
    whole.write_line("new");
    EXPECT_EQ(read_file(box.path("R.TXT")), "old");
    whole.commit();
  }
  EXPECT_EQ(read_file(box.path("R.TXT")), "new\r\n");
  EXPECT_EQ(directory_entries(box.root()), (Items{"R.TXT"}));

  box.set_env("BRACK_DRIVES", "D=" + box.root() + ";F=/dev");
  plat::OutputFile device = plat::OutputFile::create("F:\\NULL");
  device.write_line("gone");
  device.commit();

  std::filesystem::create_symlink(box.path("nowhere"), box.path("LINK.TXT"));
  box.make_dirs("Dir");
  for (const char* name : {"LINK.TXT", "DIR"}) {
    EXPECT_EQ(dos_error_of([&] { plat::OutputFile::create(name); }), plat::err::kPathFileAccess)
        << name;
  }
  EXPECT_FALSE(std::filesystem::exists(box.path("nowhere")));
}

// A window made small for a record picked out of the way grows large again as soon as the
// reading goes on from it: a second pass over the file takes a few reads, not one a record.
TEST(RecordFile, TheWindowGrowsBackWhenTheReadingGoesOnAfterAScatteredRead) {
  DriveSandbox box;
  constexpr int kLength = 313, kCount = 20000;  // 6 MB: many windows of the file
  write_file(box.path("BIG.DTA"), std::string(static_cast<std::size_t>(kLength) * kCount, 'x'));
  plat::RecordFile f = plat::RecordFile::open_read("BIG.DTA", kLength);
  for (int n = 1; n <= kCount; ++n) f.view(n);
  for (int n : {9000, 100, 15000}) f.view(n);  // scattered: small windows
  const int before = f.window_fills();
  for (int n = 1; n <= kCount; ++n) f.view(n);
  EXPECT_LE(f.window_fills() - before, 16);  // 6 MB by 448 KiB, the window's reach ahead
}
