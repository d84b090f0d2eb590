// A web page opened by headless Chromium (Debian's chromium) as a reader would open it: its
// document as the browser built it, and a screenshot of it, read back as pixels.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace chromium {

// True when the browser is installed.
bool available();

struct Picture {
  int width = 0, height = 0;
  std::vector<std::uint32_t> pixels;  // 0xRRGGBB, row by row
  // The rows that hold at least one pixel of the colour.
  std::vector<int> rows_with(std::uint32_t rgb) const;
};

struct Opened {
  std::string dom;         // --dump-dom
  std::string screenshot;  // path of the PNG
  Picture picture;         // the screenshot's pixels
  std::string messages;    // what the browser said on standard error, for failure messages
};

// Opens the page file in a fresh profile under work_dir, with nothing fetched from a network;
// the window is width x height. Nothing when the browser could not be run or wrote nothing.
std::optional<Opened> open_page(const std::string& page, const std::string& work_dir, int width,
                                int height);

// What the script's expression (JavaScript, of the page as laid out in a window of width x
// height once it has loaded) gives as JSON text, from a copy of the page with the script in it.
// Nothing when the browser could not be run; the browser's messages in messages.
std::optional<std::string> measure(const std::string& page, const std::string& expression,
                                   const std::string& work_dir, int width, int height,
                                   std::string& messages);

}  // namespace chromium
