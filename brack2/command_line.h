// A command line read against a command's options as a Linux user writes them: "--name VALUE"
// or "--name=VALUE", a short option "-x VALUE" or "-xVALUE", the operands (an account) anywhere
// among them, and "--" before operands that begin with "-". A lone "-" is an operand or a
// value (standard output).
#pragma once

#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace brack2 {

struct OptionForm {
  std::string_view name;  // "--output"
  char letter = 0;        // 'o' for -o; 0: no short form
  bool takes_value = true;
};

struct GivenOption {
  std::string name;   // the long name: "--output"
  std::string given;  // as it was written, for a message: "-o", "--output"
  std::string value;  // empty for an option that takes none
};

struct CommandLine {
  std::vector<GivenOption> options;  // in their order
  std::vector<std::string> operands;
};

// An unknown option, a value missing or given to an option that takes none; the message says
// which.
struct CommandLineError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Raises CommandLineError; an unknown option is named as an unknown "option", or as what
// unknown says ("journal option").
CommandLine read_command_line(const std::vector<std::string>& args,
                              std::span<const OptionForm> forms,
                              std::string_view unknown = "option");

}  // namespace brack2
