// Keys from the terminal: the bytes of standard input, read when poll() says they are there,
// decoded into BIOS keys. A lone ESC becomes the Esc key once no further byte has followed it
// for a short delay.
#pragma once

#include <chrono>

#include "platform/backend/key_decoder.h"

namespace plat {

class TerminalInput {
 public:
  // Reads what has arrived, first waiting up to timeout_ms for input (0: not at all, -1: no
  // limit; the escape delay shortens a wait while bytes are held). Returns early when the
  // window size changes. Input at its end (the terminal gone) ends the program.
  void wait(int timeout_ms);
  bool has_key() const { return decoder_.has_key(); }
  Key take() { return decoder_.take(); }
  const Key& next() const { return decoder_.next(); }  // only when has_key()
  void drop_keys();

 private:
  void read_available();
  void flush_if_delay_passed();

  KeyDecoder decoder_;
  std::chrono::steady_clock::time_point last_byte_;
};

}  // namespace plat
