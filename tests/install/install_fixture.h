// The installer's headless test fixture: DOS drives A: and C: mapped to temporary
// directories, a distribution in C:\DIST made with the system's lha, the installer run in
// process with a key script, and the archiver's stand-ins put on PATH.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>

#include "install/installer.h"
#include "install/own_path.h"
#include "platform/backend/backend.h"
#include "platform/backend/screen_echo.h"
#include "platform/command.h"
#include "platform/dos_names.h"
#include "platform/program.h"
#include "platform/spawn.h"
#include "platform/text_screen.h"
#include "tests/support/environment_variables.h"
#include "tests/support/forwarding_backend.h"
#include "tests/support/headless_session.h"

namespace install_tests {

namespace fs = std::filesystem;
using testing_support::read_file;
using testing_support::screen_attr;
using testing_support::screen_row;
using testing_support::screen_text;
using testing_support::write_file;

const std::string kReadme = "Read me first.\r\n";

using Members = std::vector<std::pair<std::string, std::string>>;
// The sample accounts of the optional archive: the user's kind of files.
const Members kSample = {{"ACTIVITY.LOG", "1,\"101\"\r\n"},  {"BRACK.PRO", "sample profile\r\n"},
                         {"CHECKING.BGT", "FOOD,1\r\n"},     {"CHECKING.DEF", "Checking\r\n"},
                         {"CHECKING.DTA", "sample records"}, {"CHECKING.SOR", "\x01\x00"},
                         {"SAVINGS.DEF", "Savings\r\n"},     {"SAVINGS.DTA", "savings records"}};

inline bool lha_installed() {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "";
  for (std::size_t start = 0; start <= dirs.size();) {
    std::size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    if (access((dirs.substr(start, end - start) + "/lha").c_str(), X_OK) == 0) return true;
    start = end + 1;
  }
  return false;
}

// Passes keys on from the headless backend and tells a hook how many were read, so that a
// test can change the world between two keys (a further diskette with other free space).
class CountingBackend final : public testing_support::ForwardingBackend {
 public:
  CountingBackend(const std::string& keys, std::function<void(int)> hook)
      : ForwardingBackend(keys), hook_(std::move(hook)) {}
  plat::Key read_key() override {
    plat::Key k = inner().read_key();
    hook_(++count_);
    return k;
  }

 private:
  std::function<void(int)> hook_;
  int count_ = 0;
};

class InstallFlow : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = testing_support::temp_dir();
    floppy_ = root_ + "/floppy";
    disk_ = root_ + "/disk";
    dist_ = disk_ + "/dist";
    fs::create_directories(floppy_);
    fs::create_directories(dist_);
    saved_cwd_ = fs::current_path();
    saved_path_ = std::getenv("PATH") ? std::getenv("PATH") : "";
    testing_support::set_variable("BRACK_DRIVES", "A=" + floppy_ + ";C=" + disk_);
    set_free("A=362496;C=90000000");
  }
  void TearDown() override {
    fs::current_path(saved_cwd_);
    testing_support::set_variable("PATH", saved_path_);
    testing_support::unset_variable("BRACK_DRIVES");
    testing_support::unset_variable("BRACK_FREE");
    plat::reset_drives_for_tests();
  }

  static void set_free(const std::string& figures) {
    testing_support::set_variable("BRACK_FREE", figures);
  }

  // The distribution in C:\DIST: the installer under a name in mixed case (DOS names are
  // case-blind), README, and the archives (made with the system's lha when there is one).
  void write_distribution(bool with_optional_archive = true) {
    write_file(dist_ + "/Install.exe", "installer");
    write_file(dist_ + "/README", kReadme);
    write_file(dist_ + "/LHA", "#!/bin/sh\nexec lha \"$@\"\n");
    make_archive("BRACK1.PAK", {{"BRACK2.EXE", "#!/bin/sh\necho main program\n"}});
    if (with_optional_archive) make_archive("BRACKX.PAK", kSample);
    make_archive("BRACK2.PAK", {{"REPORT.EXE", "#!/bin/sh\necho reports\n"}});
  }

  // The same distribution with the built installer in it, to be started as a program.
  void write_distribution_with_built_installer() {
    write_distribution();
    fs::copy_file(std::string(BRACK_BIN_DIR) + "/INSTALL.EXE", dist_ + "/INSTALL.EXE",
                  fs::copy_options::overwrite_existing);
    fs::remove(dist_ + "/Install.exe");
  }

  void make_archive(const std::string& archive, const Members& members) {
    const std::string stage = root_ + "/stage-" + archive;
    fs::remove_all(stage);
    fs::create_directories(stage);
    std::vector<std::string> words = {"lha", "cq", dist_ + "/" + archive};
    for (const auto& [name, content] : members) {
      write_file(stage + "/" + name, content);
      words.push_back(name);
    }
    fs::remove(dist_ + "/" + archive);
    if (!lha_installed()) {
      write_file(dist_ + "/" + archive, "not an archive");
      return;
    }
    const int pid = plat::start_program(words, -1, -1, -1, stage);
    ASSERT_GE(pid, 0);
    plat::wait_program(pid);
    ASSERT_TRUE(fs::exists(dist_ + "/" + archive));
  }

  // A program of its own name on PATH before the others (the archiver's stand-in).
  void put_on_path(const std::string& name, const std::string& script) {
    const std::string bin = root_ + "/bin";
    fs::create_directories(bin);
    write_file(bin + "/" + name, script);
    fs::permissions(bin + "/" + name, fs::perms::owner_all);
    testing_support::set_variable("PATH", bin + ":" + saved_path_);
  }

  // Runs the installer started in the host directory cwd; the exit code (3 when the script
  // ran out at a wait). keys_hook, when given, sees the count of keys read so far.
  int run(const std::string& keys, const std::string& cwd,
          const std::string& program_path = "C:\\DIST\\INSTALL.EXE",
          std::function<void(int)> keys_hook = nullptr) {
    fs::current_path(cwd);
    plat::reset_drives_for_tests();
    testing_support::HeadlessSession session(keys);
    if (keys_hook) plat::set_backend(std::make_unique<CountingBackend>(keys, keys_hook));
    try {
      install::run_installer(program_path);
    } catch (const plat::ExitRequest& e) {
      return e.code;
    }
    return -1;
  }

  static std::string text_at(int row, int col, const std::string& expected) {
    return screen_text(row, col, static_cast<int>(expected.size()));
  }

  std::string root_, floppy_, disk_, dist_, saved_path_;
  fs::path saved_cwd_;
};

#define EXPECT_TEXT(row, col, text) EXPECT_EQ(text_at(row, col, text), text)

}  // namespace install_tests
