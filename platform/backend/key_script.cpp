// Parsing of key scripts.
#include "platform/backend/key_script.h"

#include <cstdlib>
#include <map>

#include "platform/basic_text.h"
#include "platform/cp437.h"

namespace plat {
namespace {

// Keys that type no character: ch is 0 and the scan code alone tells them apart.
Key extended(std::uint8_t scan_code) { return Key{0, scan_code}; }

const std::map<std::string, Key>& named_keys() {
  static const std::map<std::string, Key> names = {
      {"ENTER", Key{13, 28}},
      {"ESC", Key{27, 1}},
      {"TAB", Key{9, 15}},
      {"S-TAB", extended(scan::kShiftTab)},
      {"BS", Key{8, 14}},
      {"SPACE", Key{32, 57}},
      {"UP", extended(scan::kUp)},
      {"DOWN", extended(scan::kDown)},
      {"LEFT", extended(scan::kLeft)},
      {"RIGHT", extended(scan::kRight)},
      {"HOME", extended(scan::kHome)},
      {"END", extended(scan::kEnd)},
      {"PGUP", extended(scan::kPgUp)},
      {"PGDN", extended(scan::kPgDn)},
      {"INS", extended(scan::kIns)},
      {"DEL", extended(scan::kDel)},
      {"C-HOME", extended(scan::kCtrlHome)},
      {"C-END", extended(scan::kCtrlEnd)},
  };
  return names;
}

Key parse_name(const std::string& raw) {
  std::string name = upper_ascii(raw);
  if (auto it = named_keys().find(name); it != named_keys().end()) return it->second;
  if (name.size() >= 2 && name[0] == 'F') {
    int n = std::atoi(name.c_str() + 1);
    // atoi stops at the first non-digit, so the number is written out again and compared: {F01}
    // and {F1x} are refused here.
    if (n >= 1 && n <= 10 && name == "F" + std::to_string(n)) {
      return extended(static_cast<std::uint8_t>(scan::kF1 + n - 1));
    }
  }
  if (name.size() == 5 && name.starts_with("ALT-") && alt_scan_code(name[4]) != 0) {
    return extended(alt_scan_code(name[4]));
  }
  if (name.size() == 6 && name.starts_with("CTRL-") && name[5] >= 'A' && name[5] <= 'Z') {
    // Control codes count from A as 1, so {Ctrl-E} gives 5.
    return Key{static_cast<std::uint8_t>(name[5] - 'A' + 1), 0};
  }
  if (name.starts_with("CODE:")) {
    char* end = nullptr;
    long code = std::strtol(name.c_str() + 5, &end, 10);
    // The first test refuses {Code:} without digits, the second one with anything after them; the
    // range keeps the cast to a byte from losing bits.
    if (end != name.c_str() + 5 && *end == '\0' && code >= 0 && code <= 255) {
      return Key{static_cast<std::uint8_t>(code), 0};
    }
  }
  throw KeyScriptError("unknown key {" + raw + "} in the key script");
}

// Length of the UTF-8 sequence that starts with byte b (1 for stray bytes).
std::size_t utf8_length(unsigned char b) {
  if (b >= 0xF0 && b < 0xF8) return 4;
  // Only 0xE0-0xEF and 0xF8-0xFF get this far; the latter start no character and count as stray.
  if (b >= 0xE0) return b < 0xF0 ? 3 : 1;
  if (b >= 0xC0) return 2;
  return 1;
}

}  // namespace

// The whole script is parsed here, so a bad name throws before any key is taken. keys_, offsets_
// and ahead_ get one entry per key, because next_ indexes all three. For "a{Ahead}{F1}" the
// offsets are 0 and 1 and the ahead flags false and true.
KeyScript::KeyScript(std::string text) : text_(std::move(text)) {
  std::size_t i = 0;
  bool ahead = false;
  std::size_t ahead_start = 0;
  while (i < text_.size()) {
    std::size_t start = ahead ? ahead_start : i;
    unsigned char c = static_cast<unsigned char>(text_[i]);
    if (text_.compare(i, 7, "{Ahead}") == 0) {
      // The key's offset is that of its first mark, so that remaining() gives the mark back with
      // the key.
      if (!ahead) ahead_start = i;
      ahead = true;
      i += 7;
      continue;
    }
    if (c == '{') {
      // Tested before the search for the closing brace, which would take "{" for a key name and
      // have it refused.
      if (text_.compare(i, 3, "{{}") == 0) {
        keys_.push_back(Key{'{', 0});
        i += 3;
      } else {
        std::size_t close = text_.find('}', i + 1);
        if (close == std::string::npos) throw KeyScriptError("unclosed { in the key script");
        keys_.push_back(parse_name(text_.substr(i + 1, close - i - 1)));
        i = close + 1;
      }
    } else if (c < 0x80) {
      keys_.push_back(Key{c, 0});
      ++i;
    } else {
      // A character cut off by the end of the script is taken as far as it goes, so i never passes
      // the end.
      std::size_t n = std::min(utf8_length(c), text_.size() - i);
      std::string cp = utf8_to_cp437(text_.substr(i, n));
      i += n;
      // This also skips the pushes below, which keeps the three vectors equally long; a pending
      // ahead mark passes to the next key.
      if (cp.empty()) continue;  // a character code page 437 lacks is dropped, as when typed
      keys_.push_back(Key{static_cast<std::uint8_t>(cp[0]), 0});
    }
    offsets_.push_back(start);
    ahead_.push_back(ahead);
    ahead = false;
  }
}

std::string KeyScript::remaining() const {
  if (empty()) return "";
  return text_.substr(offsets_[next_]);
}

}  // namespace plat
