// --help and --version.
#include "platform/usage.h"

#include <algorithm>
#include <cstdio>
#include <map>

namespace plat {
namespace {

// Builds the answers to --help and --version and prints them on standard output.
// answer_help_or_version looks for the two options as whole arguments; for --help it has help_text
// join the usage lines, the description and two aligned tables, with the platform's options and
// exit statuses added when the program has a screen. The help is complete before its first byte is
// written, and the result is an exit code for the caller to use.
bool asked(const Options& options, std::string_view option) {
  return std::find(options.args.begin(), options.args.end(), option) != options.args.end();
}

// Built on the first call and kept, so that the begin and end which help_text takes by two
// separate calls belong to the same vector.
const std::vector<HelpLine>& platform_options() {
  static const std::vector<HelpLine> lines = {
      {"--headless", "runs without a terminal, typing the keys of --keys"},
      {"--keys SCRIPT", "the keys: text, and keys in braces ({Enter} {Esc} {F10} {{} ...)"},
      {"--dump-screen FILE", "writes the last screen into FILE (25 lines of UTF-8)"},
      {"--dump-attributes FILE", "writes its attributes and the cursor into FILE"},
      {"--tones FILE", "appends every tone to FILE, one \"HZ MS\" line each"},
  };
  return lines;
}

const std::vector<HelpLine>& platform_exit_statuses() {
  static const std::vector<HelpLine> lines = {
      {std::to_string(kExitTerminalGone), "the terminal went away"},
      {std::to_string(kExitBadKeyScript), "a bad key script"},
      {std::to_string(kExitScriptUsedUp), "a key was waited for with the key script used up"},
      {std::to_string(kExitNoTerminal), "no terminal to run in (--headless runs without one)"},
      {std::to_string(kExitUnexpected), "an unexpected failure (one line on standard error)"},
      {std::to_string(kExitInterrupted), "Ctrl-C while the terminal was too small"},
  };
  return lines;
}

// The lines of a table, their meanings in one column.
std::string table(const std::vector<HelpLine>& lines, std::size_t indent) {
  std::size_t width = 0;
  for (const HelpLine& l : lines) width = std::max(width, l.term.size());
  std::string out;
  for (const HelpLine& l : lines) {
    // With indent 2 and the terms --help and --version the width is 9, so --help is followed by 5
    // blanks and --version by 2, and both meanings start at column 13, counted from 0.
    out += std::string(indent, ' ') + l.term + std::string(width - l.term.size() + 2, ' ') +
           l.meaning + "\n";
  }
  return out;
}

// The program's statuses and the platform's, in the order of their numbers; where both give
// a number its meanings are joined.
std::vector<HelpLine> exit_statuses(const Help& help) {
  std::map<int, std::string> meanings;
  const auto add = [&](const std::vector<HelpLine>& lines) {
    for (const HelpLine& l : lines) {
      // The term must start with a number, as std::stoi throws otherwise. Numeric keys put 9
      // before 10, which text keys would not.
      std::string& m = meanings[std::stoi(l.term)];
      m += (m.empty() ? "" : "; ") + l.meaning;
    }
  };
  // The program's statuses go in first, so its meaning stands before the platform's where they
  // share a number.
  add(help.exit_statuses);
  if (help.screen) add(platform_exit_statuses());
  std::vector<HelpLine> lines;
  for (const auto& [status, meaning] : meanings) lines.push_back({std::to_string(status), meaning});
  return lines;
}

}  // namespace

std::string usage_text(std::string_view name, const Help& help) {
  std::string out;
  for (std::size_t i = 0; i < help.synopses.size(); ++i) {
    // The seven blanks are as wide as "usage: ", so the names stand under each other.
    out +=
        std::string(i == 0 ? "usage: " : "\n       ") + std::string(name) + " " + help.synopses[i];
  }
  return out;
}

std::string help_text(std::string_view name, const Help& help) {
  std::vector<HelpLine> options = help.options;
  if (help.screen) {
    options.insert(options.end(), platform_options().begin(), platform_options().end());
  }
  options.push_back({"--help", "prints this help and ends"});
  options.push_back({"--version", "prints the version and ends"});
  return usage_text(name, help) + "\n" + help.description + "\nOptions:\n" + table(options, 2) +
         "\nExit status:\n" + table(exit_statuses(help), 2);
}

std::optional<int> answer_help_or_version(const Options& options, const Help& help) {
  // With both options given, --help wins.
  if (asked(options, "--help")) {
    const std::string text = help_text(program_name(), help);
    std::fwrite(text.data(), 1, text.size(), stdout);
  } else if (asked(options, "--version")) {
    std::printf("%s (Brackenfolio) %s\n", program_name(), BRACK_VERSION);
  } else {
    return std::nullopt;
  }
  // A failed write may show only at the flush, or may have set the stream's error flag earlier;
  // either gives 1.
  const bool written = std::fflush(stdout) == 0 && !std::ferror(stdout);
  return written ? 0 : 1;
}

bool asks_help_or_version(const Options& options) {
  return asked(options, "--help") || asked(options, "--version");
}

}  // namespace plat
