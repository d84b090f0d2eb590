// The two questions every program answers before it opens a screen: --help prints the
// program's usage and --version its version, both on standard output.
#pragma once

#include <optional>
#include <string_view>

#include "platform/program.h"

namespace plat {

// When the arguments left after the platform's options hold --help or --version, prints the
// answer (usage as given) and returns the exit code: 0, or 1 when standard output could not
// take it. Otherwise nothing happens and the result is empty.
std::optional<int> answer_help_or_version(const Options& options, std::string_view usage);

}  // namespace plat
