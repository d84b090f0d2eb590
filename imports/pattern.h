// The patterns of rules files: POSIX extended regular expressions with GNU's word boundaries
// (\b, \B, \<, \>), matched case-blind anywhere in a text of code page 437 bytes, whatever
// locale the program runs in.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace imports {

class Pattern {
 public:
  // The pattern, or nothing with the reason in `why`.
  static std::optional<Pattern> compile(const std::string& text, std::string& why);
  bool found_in(std::string_view text) const;

 private:
  struct Compiled;
  explicit Pattern(std::shared_ptr<const Compiled> compiled) : compiled_(std::move(compiled)) {}
  std::shared_ptr<const Compiled> compiled_;
};

}  // namespace imports
