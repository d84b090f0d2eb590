// The installer's screen: display detection, the two attribute sets with the monochrome
// mapping, direct writes into video memory, and the hardware cursor with its four shapes.
#include "install/console.h"

#include "platform/system_info.h"
#include "platform/text_screen.h"

namespace install {
namespace {

constexpr Attributes kColourSet{0x1F, 0x1E, 0x0E, 0x4F};
constexpr Attributes kMonoSet{0x07, 0x0F, 0x70, 0x0F};

struct ScreenState {
  bool monochrome = false;
  bool mono_mapping = false;
  Attributes set = kColourSet;
};

ScreenState& screen() {
  static ScreenState s;
  return s;
}

struct ScanLines {
  int start, end;
};

// Scan lines of the shapes on a colour display (8-line cells) and a monochrome one (14).
ScanLines scan_lines(int shape, bool monochrome) {
  switch (shape) {
    case cursor_insert:
      return monochrome ? ScanLines{0, 13} : ScanLines{0, 7};
    case cursor_end:
      return {1, 2};
    default:
      return monochrome ? ScanLines{11, 13} : ScanLines{6, 7};
  }
}

constexpr int kCursorOffBit = 0x20;

}  // namespace

const Attributes& attrs() { return screen().set; }

void video_start() {
  screen() = ScreenState{};
  screen().monochrome = plat::is_monochrome();
}

bool display_is_monochrome() { return screen().monochrome; }

void set_colour_scheme() {
  screen().set = kColourSet;
  screen().mono_mapping = false;
}

void set_mono_scheme() {
  screen().set = kMonoSet;
  screen().mono_mapping = true;
}

bool mono_mapping_on() { return screen().mono_mapping; }

std::uint8_t mono_mapped(std::uint8_t attribute) {
  const int blink = attribute & 0x80;
  int mapped;
  if ((attribute & 0x0F) == 0) {
    mapped = 0x70;
  } else if ((attribute >> 4) == 0x07) {
    mapped = attribute;
  } else if ((attribute & 0x0F) > 7) {
    mapped = 0x0F;
  } else {
    mapped = 0x07;
  }
  return static_cast<std::uint8_t>(mapped | blink);
}

void put_text(int row, int column, std::string_view text, std::uint8_t attribute) {
  if (screen().mono_mapping) attribute = mono_mapped(attribute);
  int cell = row * plat::kCols + column;
  for (char ch : text) {
    plat::put_cell(0, cell / plat::kCols, cell % plat::kCols, static_cast<std::uint8_t>(ch),
                   attribute);
    ++cell;
  }
}

// The BIOS scroll fills with the attribute as given: the monochrome mapping is not applied.
void clear_screen(std::uint8_t attribute) {
  for (int row = 0; row < plat::kRows; ++row) {
    for (int col = 0; col < plat::kCols; ++col) plat::put_cell(0, row, col, ' ', attribute);
  }
}

void clear_row(int row, std::uint8_t attribute) {
  put_text(row, 0, spaces(plat::kCols), attribute);
}

void fill_blank(int top, int left, int bottom, int right, std::uint8_t attribute) {
  const std::string blanks = spaces(right - left + 1);
  for (int row = top; row <= bottom; ++row) put_text(row, left, blanks, attribute);
}

void set_cursor(int row, int column) { plat::set_cursor(row, column); }

void set_cursor_shape(int shape) {
  if (shape == cursor_hidden) {
    plat::set_cursor(plat::kRows, 0);
    plat::set_cursor_shape(15 | kCursorOffBit, 15);
    plat::set_cursor_visible(false);
    return;
  }
  const ScanLines lines = scan_lines(shape, screen().monochrome);
  plat::set_cursor_shape(lines.start, lines.end);
  plat::set_cursor_visible(true);
}

}  // namespace install
