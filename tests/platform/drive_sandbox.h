// A test's own drive: a fresh temporary directory mapped as D: (BRACK_DRIVES) and made the
// process's directory, so D: is the current drive. The environment, the working directory
// and the drive table are put back at the end.
#pragma once

#include <unistd.h>

#include <climits>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/dos_names.h"
#include "tests/support/environment_variables.h"
#include "tests/support/headless_session.h"

namespace testing_support {

class DriveSandbox {
 public:
  DriveSandbox() : root_(temp_dir()) {
    char cwd[PATH_MAX];
    saved_cwd_ = getcwd(cwd, sizeof cwd) ? cwd : "/";
    set_env("BRACK_DRIVES", "D=" + root_);
    enter(root_);
  }
  ~DriveSandbox() {
    (void)chdir(saved_cwd_.c_str());
    plat::reset_drives_for_tests();
  }
  DriveSandbox(const DriveSandbox&) = delete;
  DriveSandbox& operator=(const DriveSandbox&) = delete;

  const std::string& root() const { return root_; }
  std::string path(const std::string& relative) const { return root_ + "/" + relative; }

  // Sets (or with nullopt removes) a variable for the test; put back at the end.
  void set_env(const std::string& name, std::optional<std::string> value) {
    variables_.set(name, value);
    plat::reset_drives_for_tests();
  }
  // Makes a host directory the process's directory and reads the drive table afresh.
  void enter(const std::string& host_dir) {
    std::filesystem::create_directories(host_dir);
    (void)chdir(host_dir.c_str());
    plat::reset_drives_for_tests();
  }
  void make_dirs(const std::string& relative) const {
    std::filesystem::create_directories(path(relative));
  }

 private:
  std::string root_;
  std::string saved_cwd_;
  ScopedVariables variables_;
};

}  // namespace testing_support
