// The whole-file write against what others do in the same directory: a name made meanwhile is
// not replaced unless the user asked, a link another user planted is neither followed nor
// replaced, the sweep takes only the suite's own unheld temporaries, and an output never takes
// the place of one of the program's inputs.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/run_error.h"
#include "platform/whole_file.h"
#include "tests/platform/drive_sandbox.h"
#include "tests/support/dos_error.h"

using namespace testing_support;

namespace {

std::vector<std::string> names_in(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir)) {
    names.push_back(e.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// The user "nobody", to own what another user plants; none when the tests are not root (who
// alone may give a file away).
const passwd* other_user() { return geteuid() == 0 ? getpwnam("nobody") : nullptr; }

}  // namespace

// Without the user's say, a name that is there when the write ends is kept, even one made after
// the write began (another program that wrote the same new name first); the name free, or the
// replacement asked for, the file takes it. A name as long as a directory entry takes still
// gets its temporary (the name in the temporary's is cut). A write given up is not committed.
TEST(WholeFile, ANameMadeMeanwhileIsReplacedOnlyWhenAsked) {
  DriveSandbox box;
  {
    plat::SafeReplace late = plat::SafeReplace::begin("NEW.TXT");
    late.write("second");
    write_file(box.path("NEW.TXT"), "first");
    EXPECT_EQ(dos_error_of([&] { late.commit(plat::Existing::kKeep); }),
              plat::err::kFileAlreadyExists);
  }
  EXPECT_EQ(read_file(box.path("NEW.TXT")), "first");
  EXPECT_EQ(names_in(box.root()), std::vector<std::string>{"NEW.TXT"});

  const std::string long_name = std::string(250, 'L') + ".TXT";
  for (const std::string& name : {std::string("FREE.TXT"), long_name}) {
    plat::SafeReplace free = plat::SafeReplace::begin_host(box.path(name));
    free.write("whole");
    free.commit(plat::Existing::kKeep);
    EXPECT_EQ(read_file(box.path(name)), "whole");
  }
  plat::SafeReplace asked = plat::SafeReplace::begin("NEW.TXT");
  asked.write("asked");
  asked.commit(plat::Existing::kReplace);
  EXPECT_EQ(read_file(box.path("NEW.TXT")), "asked");
  EXPECT_EQ(names_in(box.root()).size(), 3u);  // and no temporary

  // A write given up is never committed as if it were whole.
  plat::SafeReplace given_up = plat::SafeReplace::begin("NEW.TXT");
  given_up.write("half");
  given_up.drop();
  EXPECT_EQ(dos_error_of([&] { given_up.commit(plat::Existing::kReplace); }), plat::err::kDeviceIO);
  EXPECT_EQ(read_file(box.path("NEW.TXT")), "asked");
}

// A link another user planted in a directory both may write, at the name written: neither the
// file it leads to nor the link itself is touched, by a replacement or by an output. The user's
// own link is followed to the file it names, as always.
TEST(WholeFile, ALinkAnotherUserOwnsIsNeitherFollowedNorReplaced) {
  const passwd* other = other_user();
  if (other == nullptr) GTEST_SKIP() << "needs root, to plant a link as another user";
  DriveSandbox box;
  write_file(box.path("MINE.TXT"), "mine");
  std::filesystem::create_symlink(box.path("MINE.TXT"), box.path("PLANTED.TXT"));
  ASSERT_EQ(lchown(box.path("PLANTED.TXT").c_str(), other->pw_uid, other->pw_gid), 0);
  EXPECT_TRUE(plat::is_foreign_link(box.path("PLANTED.TXT")));
  EXPECT_EQ(dos_error_of([] { plat::SafeReplace::begin("PLANTED.TXT"); }),
            plat::err::kPermissionDenied);
  EXPECT_EQ(dos_error_of([] { plat::OutputFile::create("PLANTED.TXT"); }),
            plat::err::kPermissionDenied);
  EXPECT_EQ(read_file(box.path("MINE.TXT")), "mine");
  EXPECT_TRUE(std::filesystem::is_symlink(box.path("PLANTED.TXT")));

  std::filesystem::create_symlink(box.path("MINE.TXT"), box.path("OWN.TXT"));
  plat::OutputFile own = plat::OutputFile::create("OWN.TXT");
  own.write("through my link");
  own.commit();
  EXPECT_EQ(read_file(box.path("MINE.TXT")), "through my link");
  EXPECT_TRUE(std::filesystem::is_symlink(box.path("OWN.TXT")));
}

// The sweep at the start of a write: the suite's temporaries that no one holds go, for whatever
// name they were; the user's files stay, however much their names look like a temporary's,
// and so do a temporary still being written, another user's, and a link planted with the mark
// (and the file it leads to).
TEST(WholeFile, TheSweepTakesOnlyTheSuitesOwnTemporariesNoOneHolds) {
  DriveSandbox box;
  const std::vector<std::string> users = {".R.TXT.backup",        ".R.TXT.swp123",
                                          ".BRACK.PRO.orig01",    "R.TXT.brackenfolio~Ab12Cd",
                                          ".brackenfolio~Ab12Cd", ".R.TXT.brackenfolio~Ab12C"};
  for (const std::string& name : users) write_file(box.path(name), "the user's");
  write_file(box.path(".OTHER.DIF.brackenfolio~Zz9Yy8"), "left by a killed program");
  write_file(box.path(".R.TXT.brackenfolio~Qq1Ww2"), "left by a killed program");
  std::vector<std::string> staying = users;

  plat::SafeReplace live = plat::SafeReplace::begin("LIVE.TXT");
  live.write("being written");
  live.flush();
  const passwd* other = other_user();
  if (other != nullptr) {
    write_file(box.path(".THEIRS.TXT.brackenfolio~Ee3Rr4"), "another user's");
    ASSERT_EQ(
        chown(box.path(".THEIRS.TXT.brackenfolio~Ee3Rr4").c_str(), other->pw_uid, other->pw_gid),
        0);
    std::filesystem::create_symlink(box.path("R.TXT.backup"), box.path(".L.brackenfolio~Tt5Yy6"));
    staying.insert(staying.end(), {".THEIRS.TXT.brackenfolio~Ee3Rr4", ".L.brackenfolio~Tt5Yy6"});
  }

  plat::SafeReplace r = plat::SafeReplace::begin("R.TXT");
  r.write("report");
  r.commit();
  live.commit();
  staying.insert(staying.end(), {"R.TXT", "LIVE.TXT"});
  std::sort(staying.begin(), staying.end());
  EXPECT_EQ(names_in(box.root()), staying);
  EXPECT_EQ(read_file(box.path("LIVE.TXT")), "being written");
  EXPECT_EQ(read_file(box.path(".R.TXT.backup")), "the user's");
}

// A file the program reads (an account, a graph file) is no output: refused when the output
// is created, and when it is committed should the file have been opened for reading meanwhile;
// the file stays as it was. A file the program only writes is not held against it.
TEST(WholeFile, AnOutputNeverTakesThePlaceOfAnInput) {
  DriveSandbox box;
  write_file(box.path("IN.DTA"), "records");
  write_file(box.path("LATER.DEF"), "definition");
  const plat::RecordFile in = plat::RecordFile::open_read("IN.DTA", 7);
  EXPECT_EQ(dos_error_of([] { plat::OutputFile::create("IN.DTA"); }), plat::err::kFileAlreadyOpen);

  plat::OutputFile out = plat::OutputFile::create("LATER.DEF");
  out.write("report");
  plat::TextInput::open("LATER.DEF");
  EXPECT_EQ(dos_error_of([&] { out.commit(); }), plat::err::kFileAlreadyOpen);
  EXPECT_EQ(read_file(box.path("IN.DTA")), "records");
  EXPECT_EQ(read_file(box.path("LATER.DEF")), "definition");
  EXPECT_EQ(names_in(box.root()), (std::vector<std::string>{"IN.DTA", "LATER.DEF"}));
}
