// The two questions every program answers before it opens a screen: --help prints the
// program's help and --version its version, both on standard output, each under the name the
// program was started by (an installed command names itself by its installed name).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/program.h"

namespace plat {

// One line of a help's tables: an option or an exit status, and what it means.
struct HelpLine {
  std::string term;
  std::string meaning;
};

// What --help says of a program. A screen program takes the platform's options (--headless
// --keys ... --tones) and may end with the platform's exit statuses; both are listed after
// the program's own.
struct Help {
  std::vector<std::string> synopses = {};  // what follows the name on each usage line
  std::string description = {};            // lines ended by "\n"
  std::vector<HelpLine> options = {};
  std::vector<HelpLine> exit_statuses = {};  // term: the status in digits
  bool screen = true;
};

// "usage: NAME ..." and a line for each further synopsis, without a line end after the last.
std::string usage_text(std::string_view name, const Help& help);
// The whole help: the usage, the description, every option and every exit status, one line
// each.
std::string help_text(std::string_view name, const Help& help);

// When the arguments left after the platform's options hold --help or --version, prints the
// answer and returns the exit code: 0, or 1 when standard output could not take it. Otherwise
// nothing happens and the result is empty.
std::optional<int> answer_help_or_version(const Options& options, const Help& help);
// Whether they hold either, for a program whose help is built only when it is asked for.
bool asks_help_or_version(const Options& options);

}  // namespace plat
