// --help and --version.
#include "platform/usage.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace plat {
namespace {

bool asked(const Options& options, std::string_view option) {
  return std::find(options.args.begin(), options.args.end(), option) != options.args.end();
}

// The name the program was started by, without its directory.
std::string started_name(const Options& options) {
  const std::string& path = options.program_path;
  return path.substr(path.rfind('/') + 1);
}

}  // namespace

std::optional<int> answer_help_or_version(const Options& options, std::string_view usage) {
  if (asked(options, "--help")) {
    std::fwrite(usage.data(), 1, usage.size(), stdout);
  } else if (asked(options, "--version")) {
    std::printf("%s (Brackenfolio) %s\n", started_name(options).c_str(), BRACK_VERSION);
  } else {
    return std::nullopt;
  }
  const bool written = std::fflush(stdout) == 0 && !std::ferror(stdout);
  return written ? 0 : 1;
}

}  // namespace plat
