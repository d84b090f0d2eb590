// Terminal input bytes to BIOS keys. The decoder is fed the bytes as they arrive and knows
// the sequences of the usual terminals (xterm and its kin, VT220, rxvt, the Linux console,
// tmux and screen): CSI and SS3 forms, with and without modifiers. An escape byte may be the
// Esc key or the start of a sequence; while the decoder holds such bytes, need_more() is
// true, and when no further byte comes within a short delay the caller flush()es: a lone ESC
// becomes Esc. A sequence the table lacks is swallowed whole. UTF-8 characters become their
// code page 437 byte (or nothing when code page 437 lacks them); a byte that starts no valid
// UTF-8 character and carries a letter in its low seven bits is a meta key (Alt-letter).
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

#include "platform/keyboard.h"

namespace plat {

class KeyDecoder {
 public:
  void feed(std::uint8_t byte);
  void feed(std::string_view bytes);
  bool has_key() const { return !keys_.empty(); }
  // The oldest decoded key; only when has_key().
  Key take();
  const Key& next() const { return keys_.front(); }
  // Whether bytes are held that may still grow into a longer sequence.
  bool need_more() const { return state_ != State::kGround; }
  // No more bytes came in time: what is held is decoded as it stands.
  void flush();

 private:
  enum class State { kGround, kEscape, kCsi, kSs3, kLinuxFunction, kUtf8 };

  void ground(std::uint8_t byte);
  void escape(std::uint8_t byte);
  void sequence(std::uint8_t byte);
  void utf8(std::uint8_t byte);
  void finish_csi(char final_byte);
  void finish_ss3(char final_byte);
  void finish_broken_utf8();
  void emit(Key key) { keys_.push_back(key); }

  State state_ = State::kGround;
  std::string held_;       // parameter bytes of a sequence, or the bytes of a UTF-8 character
  bool overlong_ = false;  // a sequence too long to hold: swallowed at its end
  std::size_t utf8_length_ = 0;
  std::deque<Key> keys_;
};

}  // namespace plat
