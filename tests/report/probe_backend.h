// A headless backend that also takes a picture of the screen and the cursor each time a key is
// read and each time the program pauses, so tests can see what was shown while it waited.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/backend/backend.h"
#include "platform/text_screen.h"
#include "tests/support/forwarding_backend.h"

namespace testing_support {

struct Picture {
  plat::Page cells;
  int cursor_row = 0, cursor_col = 0;
  int shape_start = 0, shape_end = 0;
  bool cursor_visible = false;

  static Picture take() {
    return Picture{plat::page_memory(0),       plat::cursor_row(),       plat::cursor_col(),
                   plat::cursor_shape_start(), plat::cursor_shape_end(), plat::cursor_visible()};
  }
  // Characters of a part of a row, 0-based, as code page 437 bytes.
  std::string bytes(int row, int col, int length) const {
    std::string out;
    for (int c = col; c < col + length && c < plat::kCols; ++c) {
      out.push_back(static_cast<char>(cells[row * plat::kCols + c].ch));
    }
    return out;
  }
};

class ProbeBackend final : public ForwardingBackend {
 public:
  explicit ProbeBackend(const std::string& script) : ForwardingBackend(script) {}

  std::vector<Picture> at_key;    // before each key is taken
  std::vector<Picture> at_pause;  // at each pause
  std::vector<int> pause_ms;

  plat::Key read_key() override {
    inner().wait_for_key();
    at_key.push_back(Picture::take());
    return inner().read_key();
  }
  void pause(int milliseconds) override {
    at_pause.push_back(Picture::take());
    pause_ms.push_back(milliseconds);
  }
};

// Puts a probe in place of the session's backend (the session takes it down at its end).
inline ProbeBackend& install_probe(const std::string& script) {
  auto probe = std::make_unique<ProbeBackend>(script);
  ProbeBackend& ref = *probe;
  plat::set_backend(std::move(probe));
  return ref;
}

}  // namespace testing_support
