// In-process headless runs for tests: a session installs the headless backend with a key
// script (and a fixed date), and takes it down again at the end of the test.
#pragma once

#include <string>
#include <vector>

#include "platform/text_screen.h"

namespace testing_support {

class HeadlessSession {
 public:
  explicit HeadlessSession(const std::string& key_script = "");
  ~HeadlessSession();
  HeadlessSession(const HeadlessSession&) = delete;
  HeadlessSession& operator=(const HeadlessSession&) = delete;
};

// The characters of a screen row (0-based) of page 0 as UTF-8, or of a part of it.
std::string screen_row(int row);
std::string screen_text(int row, int col, int length);
// The CP437 bytes of a part of a row.
std::string screen_bytes(int row, int col, int length);
std::uint8_t screen_attr(int row, int col);

// A fresh temporary directory, removed at the end of the test binary.
std::string temp_dir();
std::string read_file(const std::string& path);
void write_file(const std::string& path, const std::string& bytes);

}  // namespace testing_support
