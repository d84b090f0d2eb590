// The options and operands of a command line.
#include "brack2/command_line.h"

#include <algorithm>
#include <optional>

namespace brack2 {
namespace {

// The pointer leads into the caller's forms and is null when no name matches exactly, so "--out"
// does not find "--output".
const OptionForm* form_named(std::span<const OptionForm> forms, std::string_view name) {
  const auto it =
      std::find_if(forms.begin(), forms.end(), [&](const OptionForm& s) { return s.name == name; });
  return it == forms.end() ? nullptr : &*it;
}

const OptionForm* form_lettered(std::span<const OptionForm> forms, char letter) {
  const auto it = std::find_if(forms.begin(), forms.end(), [&](const OptionForm& s) {
    // A form whose letter is 0 has no short form and must match nothing, whatever character
    // follows the dash.
    return s.letter != 0 && s.letter == letter;
  });
  return it == forms.end() ? nullptr : &*it;
}

}  // namespace

CommandLine read_command_line(const std::vector<std::string>& args,
                              std::span<const OptionForm> forms, std::string_view unknown) {
  CommandLine line;
  bool options_end = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // These tests come first, so past this point the argument has at least two characters and a[1]
    // can be read.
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
    const OptionForm* form = long_form ? form_named(forms, given) : form_lettered(forms, a[1]);
    if (!form) throw CommandLineError("unknown " + std::string(unknown) + " " + given);
    std::optional<std::string> attached;
    // An empty value after "=" still counts as attached: "--from=" gives an empty value and leaves
    // the next argument alone, where "--from" would take it.
    if (long_form && equals != std::string::npos) attached = a.substr(equals + 1);
    if (!long_form && a.size() > 2) attached = a.substr(2);
    GivenOption o{std::string(form->name), given, {}};
    if (!form->takes_value) {
      if (attached) throw CommandLineError(given + " takes no value");
    } else if (attached) {
      o.value = *attached;
    } else if (i + 1 < args.size()) {
      // The next argument is the value even when it begins with "-"; stepping i keeps it from
      // being read again as an option or operand.
      o.value = args[++i];
    } else {
      throw CommandLineError(given + " needs a value");
    }
    line.options.push_back(std::move(o));
  }
  return line;
}

}  // namespace brack2
