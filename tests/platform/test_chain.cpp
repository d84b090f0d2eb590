// Finding the partner program and handing over to it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <optional>

#include "platform/chain.h"
#include "platform/dos_names.h"
#include "platform/keyboard.h"
#include "platform/program.h"
#include "platform/run_error.h"
#include "tests/platform/drive_sandbox.h"

using namespace testing_support;

namespace {

// The hook passed to set_chain_hook is a plain function, so what it receives lands in these two
// globals. They hold the last hand-over only, and the fixture clears them before each test; an
// empty chained_program therefore means the hook has not run.
std::string chained_program;
std::vector<std::string> chained_args;

// Records the call and returns without starting anything, which lets a test go on and inspect what
// would have been run.
void capture(const std::string& program, const std::vector<std::string>& args) {
  chained_program = program;
  chained_args = args;
}

struct ChainTest : ::testing::Test {
  DriveSandbox box;
  ChainTest() {
    box.make_dirs("bin");
    // The first PATH entry is never created, so each lookup that succeeds has first got past a
    // directory that is not there. The change is undone when box is destroyed.
    box.set_env("PATH", box.path("nothing-here") + ":" + box.path("bin"));
    chained_program.clear();
    chained_args.clear();
  }
  // The hook outlives a single test, so it is taken out here; otherwise capture would stay
  // installed for whichever test runs next in this process.
  ~ChainTest() override { plat::set_chain_hook(nullptr); }
  void executable(const std::string& name, mode_t mode = 0755) {
    write_file(box.path("bin/" + name), "#!/bin/sh\n");
    // The explicit chmod sets the exact mode whatever the umask is; 0644 gives a file that exists
    // on PATH but may not be executed.
    chmod(box.path("bin/" + name).c_str(), mode);
  }
};

}  // namespace

TEST_F(ChainTest, ProgramsAreFoundOnPathIgnoringCaseWithOrWithoutExe) {
  executable("chainpartner");
  executable("OTHER.EXE");
  executable("notexec", 0644);
  for (const char* name : {"CHAINPARTNER", "chainpartner.exe", "ChainPartner.EXE"}) {
    EXPECT_EQ(plat::find_program(name), box.path("bin/chainpartner")) << name;
  }
  EXPECT_EQ(plat::find_program("other"), box.path("bin/OTHER.EXE"));
  EXPECT_EQ(plat::find_program("NOTEXEC"), "");
  EXPECT_EQ(plat::find_program("MISSING"), "");
  // Read as a DOS name from the drive's root, this would lead to the existing bin/chainpartner,
  // yet a name with directory parts finds nothing.
  EXPECT_EQ(plat::find_program("..\\BIN\\CHAINPARTNER"), "");
}

// The running program's directory is listed once (no such program there); the directory that
// holds the program in lower case is never listed.
TEST_F(ChainTest, DirectoriesAreListedAtMostOnceAndNotForALowerCaseName) {
  executable("chainpartner");
  executable("otherpartner");
  EXPECT_EQ(plat::find_program("CHAINPARTNER"), box.path("bin/chainpartner"));
  // Taken after the first lookup, which may list directories, so the count compared below covers
  // only the next two lookups. One of them is for a name not asked for before.
  const int before = plat::directory_listings_read();
  EXPECT_EQ(plat::find_program("OTHERPARTNER"), box.path("bin/otherpartner"));
  EXPECT_EQ(plat::find_program("CHAINPARTNER"), box.path("bin/chainpartner"));
  EXPECT_EQ(plat::directory_listings_read(), before);
}

TEST_F(ChainTest, TheHookReceivesTheProgramAndItsArguments) {
  executable("chainpartner");
  plat::set_chain_hook(capture);
  try {
    plat::chain_to("CHAINPARTNER", {"/tmp/handover", "x"});
    // Reached only if chain_to comes back. Even with a hook that returns, it has to leave by
    // throwing ExitRequest, here with code 0.
    FAIL() << "chain_to returned";
  } catch (const plat::ExitRequest& e) {
    EXPECT_EQ(e.code, 0);
  }
  EXPECT_EQ(chained_program, box.path("bin/chainpartner"));
  EXPECT_EQ(chained_args, (std::vector<std::string>{"/tmp/handover", "x"}));
}

TEST_F(ChainTest, HeadlessOptionsAndTheRestOfTheScriptGoAlong) {
  executable("chainpartner");
  plat::set_chain_hook(capture);
  std::vector<std::string> words = {"report", "--headless", "--keys", "a{Esc}b", "--dump-screen",
                                    "/tmp/d", "--tones",    "/tmp/t", "HANDOVER"};
  // The pointers lead into the strings of words, so words must stay unchanged until run_program is
  // done.
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  int code = plat::run_program(static_cast<int>(argv.size()), argv.data(),
                               [](const plat::Options& o) -> int {
                                 // Takes the "a" off the key script "a{Esc}b", so the partner must
                                 // be given "{Esc}b" and not the whole script. HANDOVER is the one
                                 // word that belongs to no option, hence args[0], and it follows
                                 // the options in the new command line.
                                 plat::read_key();
                                 plat::chain_to("chainpartner", {o.args[0]});
                               });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(chained_args,
            (std::vector<std::string>{"--headless", "--keys", "{Esc}b", "--dump-screen", "/tmp/d",
                                      "--tones", "/tmp/t", "HANDOVER"}));
}

TEST_F(ChainTest, AProgramThatIsNotThereRaises53) {
  plat::set_chain_hook(capture);
  try {
    plat::chain_to("BRACK2-NOT-INSTALLED", {});
    FAIL() << "chain_to returned";
  } catch (const plat::DosError& e) {
    EXPECT_EQ(e.number(), plat::err::kFileNotFound);
  }
  // The failed search must raise its error before the hook is called.
  EXPECT_EQ(chained_program, "");
}

// The hand-over's private directory goes under $TMPDIR, else the session's run-time directory,
// else /tmp, taking the next place where the first cannot hold one.
TEST_F(ChainTest, TheHandOverDirectoryGoesToTheFirstPlaceThatTakesIt) {
  box.make_dirs("tmp");
  box.make_dirs("run");
  const std::optional<std::string> none;
  struct Case {
    std::optional<std::string> tmpdir, runtime;
    std::string under;
  } cases[] = {
      {box.path("tmp"), box.path("run"), box.path("tmp")},
      {none, box.path("run"), box.path("run")},
      {std::string(), box.path("run"), box.path("run")},
      {box.path("no-such-dir"), box.path("run"), box.path("run")},
      {none, none, "/tmp"},
  };
  for (const Case& c : cases) {
    // A nullopt removes the variable while an empty string sets it to nothing; both must pass the
    // choice on to the next place.
    box.set_env("TMPDIR", c.tmpdir);
    box.set_env("XDG_RUNTIME_DIR", c.runtime);
    const std::filesystem::path file = plat::start_handover(
        [](const std::string& path) { write_file(path, "block"); }, [](const std::string&) {});
    // The file is the place, then a private directory, then HANDOVER, so two steps up give the
    // place that was chosen.
    EXPECT_EQ(file.parent_path().parent_path().string(), c.under);
    EXPECT_EQ(file.filename(), "HANDOVER");
    EXPECT_EQ(read_file(file), "block");
    struct stat st {};
    ASSERT_EQ(stat(file.parent_path().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    // In the last case the directory is in /tmp, outside the test's own drive, so each round
    // removes what it made.
    std::filesystem::remove_all(file.parent_path());
  }
}

// A signal that ends the program takes the hand-over, a block that was being written to it and
// its directory with it.
TEST_F(ChainTest, TheHandOverAndAHalfWrittenBlockGoWithASignal) {
  box.make_dirs("tmp");
  box.set_env("TMPDIR", box.path("tmp"));
  const std::string file = plat::start_handover(
      [](const std::string& path) { write_file(path, "block"); }, [](const std::string&) {});
  write_file(plat::handover_part_file(file), "half a block");
  // The statement runs in a child process, so the signal ends only the child, and the removal is
  // registered there too. The parent survives to look at the disk.
  EXPECT_EXIT(
      {
        plat::remove_handover_at_end(file);
        raise(SIGTERM);
      },
      ::testing::KilledBySignal(SIGTERM), "");
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(file).parent_path()));
}

// What sessions killed outright left under TMPDIR goes at the next start, empty or not (killed
// before their block was written, or with something else in their directory); a directory
// whose lock a live session holds stays, as does one of another naming.
TEST_F(ChainTest, AStartRemovesTheHandOversOfSessionsGoneEmptyOrNot) {
  box.make_dirs("tmp/brack2-Empty1");
  box.make_dirs("tmp/brack2-Block2");
  write_file(box.path("tmp/brack2-Block2/HANDOVER"), "block");
  box.make_dirs("tmp/brack2-Other3");
  write_file(box.path("tmp/brack2-Other3/notes"), "left");
  box.make_dirs("tmp/brack2-Alive4");
  // Four characters follow the dash here and six in the other names, which is what sets this
  // directory apart: it is unlocked and empty but must stay.
  box.make_dirs("tmp/brack2-keep");
  const int alive = ::open(box.path("tmp/brack2-Alive4").c_str(), O_RDONLY | O_DIRECTORY);
  ASSERT_GE(alive, 0);
  // A flock lock belongs to the open file description, so it also blocks a separate open within
  // this same process. That lets the test play the other live session, provided the descriptor
  // stays open until start_handover has returned.
  ASSERT_EQ(flock(alive, LOCK_EX), 0);
  box.set_env("TMPDIR", box.path("tmp"));
  const std::filesystem::path file = plat::start_handover(
      [](const std::string& path) { write_file(path, "block"); }, [](const std::string&) {});
  ::close(alive);
  std::vector<std::string> left;
  for (const auto& e : std::filesystem::directory_iterator(box.path("tmp"))) {
    if (e.path() != file.parent_path()) left.push_back(e.path().filename().string());
  }
  // Directory iteration has no fixed order, so the names are sorted before they are compared.
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"brack2-Alive4", "brack2-keep"}));
  EXPECT_EQ(read_file(file), "block");
  std::filesystem::remove_all(file.parent_path());
}
