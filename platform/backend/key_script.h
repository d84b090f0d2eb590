// Key scripts of scripted runs: typed text (UTF-8, taken as code page 437) with keys in
// braces: {Enter} {Esc} {Tab} {S-Tab} {BS} {Space} {F1}..{F10} {Up} {Down} {Left} {Right}
// {Home} {End} {PgUp} {PgDn} {Ins} {Del} {C-Home} {C-End} {Alt-S} (any letter) {Ctrl-E} (any
// letter, codes 1-26) {Code:N} (character code N) and {{} for a brace.
//
// The keys are typed when the program waits for a key, one at a time, so a look at the
// keyboard that does not wait sees nothing. {Ahead} before a key types it ahead instead: it is
// waiting as soon as the key before it has been read (as a key pressed during output).
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/keyboard.h"

namespace plat {

class KeyScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class KeyScript {
 public:
  KeyScript() = default;
  // Raises KeyScriptError for an unknown or unclosed brace name.
  explicit KeyScript(std::string text);
  bool empty() const { return next_ >= keys_.size(); }
  Key peek() const { return keys_[next_]; }
  // The next key was typed ahead ({Ahead}).
  bool next_is_ahead() const { return ahead_[next_]; }
  Key take() { return keys_[next_++]; }
  // The script text of the keys not yet taken.
  std::string remaining() const;

 private:
  std::string text_;
  std::vector<Key> keys_;
  std::vector<std::size_t> offsets_;  // where each key starts in text_
  std::vector<bool> ahead_;           // typed ahead
  std::size_t next_ = 0;
};

}  // namespace plat
