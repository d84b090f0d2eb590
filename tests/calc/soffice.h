// LibreOffice Calc run headless as a converter, for the tests that open our files in it.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

extern char** environ;

namespace calc {

// Converts the files into out_dir as the format ("csv", "fods", ...) with a profile of its
// own, reading them through the input filter when one is given; its output goes to
// /dev/null. The exit status of soffice.
inline int soffice_convert(const std::vector<std::string>& files, const std::string& format,
                           const std::string& out_dir, const std::string& profile_dir,
                           const std::string& input_filter = "") {
  std::vector<std::string> args = {"soffice", "-env:UserInstallation=file://" + profile_dir,
                                   "--headless"};
  if (!input_filter.empty()) args.push_back("--infilter=" + input_filter);
  args.insert(args.end(), {"--convert-to", format, "--outdir", out_dir});
  args.insert(args.end(), files.begin(), files.end());
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, "soffice", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace calc
