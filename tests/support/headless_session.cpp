// In-process headless runs for tests.
#include "tests/support/headless_session.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/backend/backend.h"
#include "platform/cp437.h"
#include "platform/speaker.h"

namespace testing_support {

HeadlessSession::HeadlessSession(const std::string& key_script) {
  // Screen and recorded tones outlive a session, so both are cleared here lest a test see what an
  // earlier one left.
  plat::reset_text_screen();
  plat::clear_recorded_tones();
  plat::set_backend(plat::make_headless_backend(key_script));
}

HeadlessSession::~HeadlessSession() {
  plat::set_backend(plat::make_headless_backend(""));
  plat::clear_recorded_tones();
}

std::string screen_bytes(int row, int col, int length) {
  std::string out;
  // Stops at the right edge, so a part that reaches past it comes back shorter than length.
  for (int c = col; c < col + length && c < plat::kCols; ++c) {
    out.push_back(static_cast<char>(plat::get_cell(0, row, c).ch));
  }
  return out;
}

std::string screen_text(int row, int col, int length) {
  // The result can have more bytes than length, as one CP437 byte such as 0xDB takes three in
  // UTF-8.
  return plat::cp437_to_utf8(screen_bytes(row, col, length));
}

std::string screen_row(int row) { return screen_text(row, 0, plat::kCols); }

std::uint8_t screen_attr(int row, int col) { return plat::get_cell(0, row, col).attr; }

std::string temp_dir() {
  static std::filesystem::path base = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "brack-test-XXXXXX").string();
    char* made = mkdtemp(pattern.data());
    std::filesystem::path p = made ? made : pattern;
    // Destroyed at program exit, after base, since it is completed first; hence it holds its own
    // copy of the path. The error code keeps a failed removal from throwing out of the destructor.
    static struct Cleanup {
      std::filesystem::path p;
      ~Cleanup() {
        std::error_code ec;
        std::filesystem::remove_all(p, ec);
      }
    } cleanup{p};
    return p;
  }();
  // Numbers the directories under the shared base: the first call gives base/1, the second base/2.
  static int counter = 0;
  std::filesystem::path dir = base / std::to_string(++counter);
  std::filesystem::create_directories(dir);
  return dir.string();
}

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  // A file that cannot be opened yields an empty string, not an error.
  s << in.rdbuf();
  return s.str();
}

void write_file(const std::string& path, const std::string& bytes) {
  // The temporary stream closes at the end of this statement, so the bytes are handed over before
  // the function returns.
  std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace testing_support
