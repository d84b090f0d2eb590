// The table of terminal key sequences and the byte-by-byte decoder over it.
#include "platform/backend/key_decoder.h"

#include <array>
#include <optional>
#include <vector>

#include "platform/cp437.h"

namespace plat {
namespace {

constexpr std::uint8_t kEsc = 0x1B;
constexpr std::size_t kMaxHeld = 32;

// Keys with a scan code besides their character, as the BIOS gives them.
constexpr Key kEnter{13, 28}, kEscKey{27, 1}, kTab{9, 15}, kBackspace{8, 14};

// An extended key and its scan codes with Shift, Ctrl and Alt held (0: as without).
struct ExtendedKey {
  std::uint8_t plain, shift, ctrl, alt;
};

constexpr ExtendedKey kHome{scan::kHome, 0, scan::kCtrlHome, 151};
constexpr ExtendedKey kUp{scan::kUp, 0, 141, 152};
constexpr ExtendedKey kPgUp{scan::kPgUp, 0, 132, 153};
constexpr ExtendedKey kLeft{scan::kLeft, 0, 115, 155};
constexpr ExtendedKey kRight{scan::kRight, 0, 116, 157};
constexpr ExtendedKey kEnd{scan::kEnd, 0, scan::kCtrlEnd, 159};
constexpr ExtendedKey kDown{scan::kDown, 0, 145, 160};
constexpr ExtendedKey kPgDn{scan::kPgDn, 0, 118, 161};
constexpr ExtendedKey kIns{scan::kIns, 0, 146, 162};
constexpr ExtendedKey kDel{scan::kDel, 0, 147, 163};
constexpr ExtendedKey kShiftTab{scan::kShiftTab, 0, 0, 0};

constexpr ExtendedKey function_key(int n) {  // F1 to F12
  if (n == 11) return {133, 135, 137, 139};
  if (n == 12) return {134, 136, 138, 140};
  auto s = static_cast<std::uint8_t>(scan::kF1 + n - 1);
  return {s, static_cast<std::uint8_t>(s + 25), static_cast<std::uint8_t>(s + 35),
          static_cast<std::uint8_t>(s + 45)};
}

// Modifier bits as terminals count them: the parameter is 1 + the sum of these.
constexpr int kShift = 1, kAlt = 2, kCtrl = 4;

Key with_modifiers(const ExtendedKey& key, int modifiers) {
  std::uint8_t s = key.plain;
  if ((modifiers & kCtrl) && key.ctrl) {
    s = key.ctrl;
  } else if ((modifiers & kAlt) && key.alt) {
    s = key.alt;
  } else if ((modifiers & kShift) && key.shift) {
    s = key.shift;
  }
  return Key{0, s};
}

template <typename Code>
struct Entry {
  Code code;
  ExtendedKey key;
};

template <typename Code, std::size_t N>
std::optional<ExtendedKey> look_up(const std::array<Entry<Code>, N>& table, Code code) {
  for (const auto& e : table) {
    if (e.code == code) return e.key;
  }
  return std::nullopt;
}

// CSI n ~ (VT220, the Linux console, rxvt, tmux, screen).
constexpr std::array<Entry<int>, 20> kTildeKeys = {{
    {1, kHome},
    {7, kHome},
    {2, kIns},
    {3, kDel},
    {4, kEnd},
    {8, kEnd},
    {5, kPgUp},
    {6, kPgDn},
    {11, function_key(1)},
    {12, function_key(2)},
    {13, function_key(3)},
    {14, function_key(4)},
    {15, function_key(5)},
    {17, function_key(6)},
    {18, function_key(7)},
    {19, function_key(8)},
    {20, function_key(9)},
    {21, function_key(10)},
    {23, function_key(11)},
    {24, function_key(12)},
}};

// The final letter of CSI and SS3 cursor and function keys.
constexpr std::array<Entry<char>, 11> kLetterKeys = {{
    {'A', kUp},
    {'B', kDown},
    {'C', kRight},
    {'D', kLeft},
    {'H', kHome},
    {'F', kEnd},
    {'P', function_key(1)},
    {'Q', function_key(2)},
    {'R', function_key(3)},
    {'S', function_key(4)},
    {'Z', kShiftTab},
}};

// rxvt's own forms: CSI a-d for Shift-arrows, SS3 a-d for Ctrl-arrows.
constexpr std::array<Entry<char>, 4> kRxvtArrows = {{
    {'a', kUp},
    {'b', kDown},
    {'c', kRight},
    {'d', kLeft},
}};

// SS3 forms of the numeric keypad in application mode.
std::optional<Key> keypad_key(char final_byte) {
  if (final_byte == 'M') return kEnter;
  if (final_byte == 'I') return kTab;
  if (final_byte == 'X') return Key{'=', 0};
  if (final_byte >= 'j' && final_byte <= 'y') {
    static constexpr char kKeypad[] = "*+,-./0123456789";
    return Key{static_cast<std::uint8_t>(kKeypad[final_byte - 'j']), 0};
  }
  return std::nullopt;
}

// The numbers of a parameter text like "1;5"; nothing when it holds anything else
// (private markers, sub-parameters, intermediates): such sequences are not keys.
std::optional<std::vector<int>> parse_parameters(const std::string& text) {
  std::vector<int> numbers{0};
  for (char c : text) {
    if (c == ';') {
      numbers.push_back(0);
    } else if (c >= '0' && c <= '9') {
      if (numbers.back() < 1000) numbers.back() = numbers.back() * 10 + (c - '0');
    } else {
      return std::nullopt;
    }
  }
  return numbers;
}

// The modifier bits of a terminal's modifier parameter (absent, 0 or 1: none).
int modifier_bits(const std::vector<int>& numbers, std::size_t index) {
  if (index >= numbers.size() || numbers[index] < 1) return 0;
  return numbers[index] - 1;
}

bool is_letter(std::uint8_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

Key alt_letter(std::uint8_t c) { return Key{0, alt_scan_code(static_cast<char>(c))}; }

std::size_t utf8_length(std::uint8_t lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

}  // namespace

std::uint8_t alt_scan_code(char letter) {
  static constexpr std::array<std::uint8_t, 26> kScan = {
      30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,  // a-m
      49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44,  // n-z
  };
  if (letter >= 'a' && letter <= 'z') return kScan[letter - 'a'];
  if (letter >= 'A' && letter <= 'Z') return kScan[letter - 'A'];
  return 0;
}

void KeyDecoder::feed(std::string_view bytes) {
  for (char c : bytes) feed(static_cast<std::uint8_t>(c));
}

void KeyDecoder::feed(std::uint8_t byte) {
  switch (state_) {
    case State::kGround:
      ground(byte);
      break;
    case State::kEscape:
      escape(byte);
      break;
    case State::kCsi:
    case State::kSs3:
    case State::kLinuxFunction:
      sequence(byte);
      break;
    case State::kUtf8:
      utf8(byte);
      break;
  }
}

Key KeyDecoder::take() {
  Key k = keys_.front();
  keys_.pop_front();
  return k;
}

void KeyDecoder::ground(std::uint8_t byte) {
  if (byte == kEsc) {
    state_ = State::kEscape;
  } else if (byte >= 0x80) {
    held_.assign(1, static_cast<char>(byte));
    utf8_length_ = utf8_length(byte);
    if (utf8_length_ > 0) {
      state_ = State::kUtf8;
    } else {
      finish_broken_utf8();
    }
  } else if (byte == 0x7F || byte == kBackspace.ch) {
    emit(kBackspace);
  } else if (byte == kEnter.ch) {
    emit(kEnter);
  } else if (byte == kTab.ch) {
    emit(kTab);
  } else if (byte != 0) {  // NUL (Ctrl-Space on some terminals) is no key here
    emit(Key{byte, 0});
  }
}

void KeyDecoder::escape(std::uint8_t byte) {
  held_.clear();
  overlong_ = false;
  if (byte == '[') {
    state_ = State::kCsi;
  } else if (byte == 'O') {
    state_ = State::kSs3;
  } else if (byte == kEsc) {
    emit(kEscKey);  // Esc typed twice: the first is a key of its own, the second may begin more
  } else if (byte >= 0x80) {
    state_ = State::kGround;  // Alt with a non-ASCII character gives the character
    ground(byte);
  } else if (byte < 0x20) {
    emit(kEscKey);  // Esc, then a control key in the same burst (Esc Enter): two keys
    state_ = State::kGround;
    ground(byte);
  } else {
    state_ = State::kGround;
    if (is_letter(byte)) emit(alt_letter(byte));  // Alt with anything else is no BIOS key
  }
}

void KeyDecoder::sequence(std::uint8_t byte) {
  if (byte < 0x20 || byte >= 0x7F) {
    // Not part of any sequence: the broken sequence is dropped and the byte read afresh.
    state_ = State::kGround;
    ground(byte);
    return;
  }
  char c = static_cast<char>(byte);
  if (state_ == State::kLinuxFunction) {  // ESC [ [ A to E: F1 to F5
    state_ = State::kGround;
    if (c >= 'A' && c <= 'E') emit(with_modifiers(function_key(c - 'A' + 1), 0));
    return;
  }
  if (state_ == State::kCsi && c == '[' && held_.empty()) {
    state_ = State::kLinuxFunction;
    return;
  }
  bool parameter = byte < 0x40;
  // rxvt ends ~ sequences with $ for Shift (ECMA-48 would make it an intermediate byte).
  bool rxvt_shift = state_ == State::kCsi && c == '$' && parse_parameters(held_).has_value();
  if (parameter && !rxvt_shift) {
    if (held_.size() < kMaxHeld) {
      held_ += c;
    } else {
      overlong_ = true;
    }
    return;
  }
  State finished = state_;
  state_ = State::kGround;
  if (overlong_) return;
  if (finished == State::kCsi) {
    finish_csi(c);
  } else {
    finish_ss3(c);
  }
}

void KeyDecoder::finish_csi(char final_byte) {
  auto numbers = parse_parameters(held_);
  if (!numbers) return;
  const std::vector<int>& n = *numbers;
  int modifiers = modifier_bits(n, 1);
  switch (final_byte) {
    case '^':
      modifiers = kCtrl;
      break;  // rxvt
    case '@':
      modifiers = kCtrl | kShift;
      break;  // rxvt
    case '$':
      modifiers = kShift;
      break;  // rxvt
    default:
      break;
  }
  std::optional<ExtendedKey> key;
  if (final_byte == '~' || final_byte == '^' || final_byte == '@' || final_byte == '$') {
    key = look_up(kTildeKeys, n[0]);
  } else if (auto rxvt = look_up(kRxvtArrows, final_byte)) {
    key = rxvt;
    modifiers = kShift;
  } else {
    key = look_up(kLetterKeys, final_byte);
  }
  if (key) emit(with_modifiers(*key, modifiers));
}

void KeyDecoder::finish_ss3(char final_byte) {
  auto numbers = parse_parameters(held_);
  if (!numbers) return;
  // Some terminals put the modifier straight after SS3 ("ESC O 5 P"), others as "1;5".
  int modifiers = modifier_bits(*numbers, numbers->size() - 1);
  if (auto key = look_up(kLetterKeys, final_byte); key && final_byte != 'Z') {
    emit(with_modifiers(*key, modifiers));
  } else if (auto rxvt = look_up(kRxvtArrows, final_byte)) {
    emit(with_modifiers(*rxvt, kCtrl));
  } else if (auto keypad = keypad_key(final_byte)) {
    emit(*keypad);
  }
}

void KeyDecoder::utf8(std::uint8_t byte) {
  if ((byte & 0xC0) != 0x80) {
    finish_broken_utf8();
    ground(byte);
    return;
  }
  held_ += static_cast<char>(byte);
  if (held_.size() < utf8_length_) return;
  state_ = State::kGround;
  std::string cp = utf8_to_cp437(held_);
  if (!cp.empty()) emit(Key{static_cast<std::uint8_t>(cp[0]), 0});
}

void KeyDecoder::finish_broken_utf8() {
  state_ = State::kGround;
  auto lead = static_cast<std::uint8_t>(held_[0]);
  if (held_.size() == 1 && is_letter(lead & 0x7F)) emit(alt_letter(lead & 0x7F));
}

void KeyDecoder::flush() {
  switch (state_) {
    case State::kEscape:
      emit(kEscKey);
      break;
    case State::kSs3:
      if (held_.empty()) emit(alt_letter('O'));  // ESC O alone was Alt-O
      break;
    case State::kUtf8:
      finish_broken_utf8();
      break;
    default:
      break;
  }
  state_ = State::kGround;
}

}  // namespace plat
