// The options and operands of a command line.
#include "brack2/command_line.h"

#include <algorithm>
#include <optional>

namespace brack2 {
namespace {

const OptionSpec* spec_named(std::span<const OptionSpec> specs, std::string_view name) {
  const auto it =
      std::find_if(specs.begin(), specs.end(), [&](const OptionSpec& s) { return s.name == name; });
  return it == specs.end() ? nullptr : &*it;
}

const OptionSpec* spec_lettered(std::span<const OptionSpec> specs, char letter) {
  const auto it = std::find_if(specs.begin(), specs.end(), [&](const OptionSpec& s) {
    return s.letter != 0 && s.letter == letter;
  });
  return it == specs.end() ? nullptr : &*it;
}

}  // namespace

CommandLine read_command_line(const std::vector<std::string>& args,
                              std::span<const OptionSpec> specs, std::string_view unknown) {
  CommandLine line;
  bool options_end = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (options_end || a == "-" || !a.starts_with('-')) {
      line.operands.push_back(a);
      continue;
    }
    if (a == "--") {
      options_end = true;
      continue;
    }
    // "--name", "--name=value", "-x", "-xvalue"
    const bool long_form = a.starts_with("--");
    const std::size_t equals = long_form ? a.find('=') : std::string::npos;
    const std::string given = long_form ? a.substr(0, equals) : a.substr(0, 2);
    const OptionSpec* spec = long_form ? spec_named(specs, given) : spec_lettered(specs, a[1]);
    if (!spec) throw CommandLineError("unknown " + std::string(unknown) + " " + given);
    std::optional<std::string> attached;
    if (long_form && equals != std::string::npos) attached = a.substr(equals + 1);
    if (!long_form && a.size() > 2) attached = a.substr(2);
    GivenOption o{std::string(spec->name), given, {}};
    if (!spec->takes_value) {
      if (attached) throw CommandLineError(given + " takes no value");
    } else if (attached) {
      o.value = *attached;
    } else if (i + 1 < args.size()) {
      o.value = args[++i];
    } else {
      throw CommandLineError(given + " needs a value");
    }
    line.options.push_back(std::move(o));
  }
  return line;
}

}  // namespace brack2
