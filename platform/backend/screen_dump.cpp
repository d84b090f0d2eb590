// Page 0 written as text and as attributes, without allocating.
#include "platform/backend/screen_dump.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>

#include "platform/cp437.h"
#include "platform/fd.h"
#include "platform/text_screen.h"

namespace plat {
namespace {

// Room for the largest dump: three UTF-8 bytes a cell, or the attribute lines and the cursor.
constexpr std::size_t kDumpBytes = kRows * (kCols * 3 + 1) + 64;

// No put checks for room, so kDumpBytes must cover whatever is added to a dump. Text takes at most
// 25 * 241 = 6025 bytes, attributes 25 * 161 = 4025 and the cursor line.
struct Buffer {
  char bytes[kDumpBytes];
  std::size_t length = 0;
  void put(char c) { bytes[length++] = c; }
  void put(const char* text) {
    while (*text != '\0') put(*text++);
  }
  // Digits come out lowest first and are put in reverse. The loop runs at least once, so 0 is
  // written as "0"; n must not be negative.
  void put_number(int n) {
    char digits[12];
    int count = 0;
    do {
      digits[count++] = static_cast<char>('0' + n % 10);
      n /= 10;
    } while (n > 0);
    while (count > 0) put(digits[--count]);
  }
  // Three bytes at most, which is enough for code points below 0x10000: U+2588 becomes E2 96 88.
  void put_utf8(char32_t cp) {
    if (cp < 0x80) {
      put(static_cast<char>(cp));
    } else if (cp < 0x800) {
      put(static_cast<char>(0xC0 | (cp >> 6)));
      put(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
      put(static_cast<char>(0xE0 | (cp >> 12)));
      put(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      put(static_cast<char>(0x80 | (cp & 0x3F)));
    }
  }
};

int write_file(const char* path, const Buffer& buffer) {
  UniqueFd fd(::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
  if (!fd) return errno;
  if (const int failure = write_all(fd.get(), std::string_view(buffer.bytes, buffer.length))) {
    return failure;
  }
  // The result of closing is passed on too, as a write may be reported as failed only then.
  return fd.close();
}

}  // namespace

int write_screen_dump(const char* path) {
  // Static, so that some 6 kB lie neither on the heap nor on a signal handler's stack. It keeps
  // the last dump, hence the reset of length.
  static Buffer buffer;
  buffer.length = 0;
  for (int row = 0; row < kRows; ++row) {
    for (int col = 0; col < kCols; ++col)
      buffer.put_utf8(cp437_to_unicode(get_cell(0, row, col).ch));
    buffer.put('\n');
  }
  return write_file(path, buffer);
}

int write_attribute_dump(const char* path) {
  static Buffer buffer;
  static constexpr char kHex[] = "0123456789ABCDEF";
  buffer.length = 0;
  for (int row = 0; row < kRows; ++row) {
    for (int col = 0; col < kCols; ++col) {
      const std::uint8_t attr = get_cell(0, row, col).attr;
      // High digit first: attribute 0x1F is written as "1F".
      buffer.put(kHex[attr >> 4]);
      buffer.put(kHex[attr & 0x0F]);
    }
    buffer.put('\n');
  }
  buffer.put("cursor ");
  buffer.put_number(cursor_row());
  buffer.put(' ');
  buffer.put_number(cursor_col());
  buffer.put(cursor_visible() ? " on\n" : " off\n");
  return write_file(path, buffer);
}

}  // namespace plat
