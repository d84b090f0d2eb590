// Drawing page 0 with curses.
#include "platform/backend/terminal_render.h"

#include <curses.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <sstream>
#include <vector>

#include "platform/backend/screen_echo.h"
#include "platform/cp437.h"
#include "platform/fd.h"

namespace plat {
namespace {

// The PC's colour order (black, blue, green, cyan, red, magenta, brown, grey) in curses.
constexpr short kCursesColour[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                    COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

// Cursor styles of the terminal's "set cursor style" (DECSCUSR): blinking, as the PC's.
constexpr int kBlockCursor = 1, kUnderlineCursor = 3;

// Straight to the terminal, past curses' buffer; for sequences curses does not know.
void write_now(const char* bytes) { write_all(STDOUT_FILENO, bytes); }

const char* capability(const char* name) {
  char* value = tigetstr(name);
  return value == nullptr || value == reinterpret_cast<char*>(-1) ? nullptr : value;
}

// Words of the text in lines no wider than width.
std::vector<std::string> wrap(const std::string& text, int width) {
  std::vector<std::string> lines(1);
  std::istringstream words(text);
  std::string word;
  while (words >> word) {
    std::string& line = lines.back();
    if (!line.empty() && static_cast<int>(line.size() + 1 + word.size()) > width) {
      lines.push_back(word);
    } else {
      line += (line.empty() ? "" : " ") + word;
    }
  }
  return lines;
}

}  // namespace

TerminalRender::TerminalRender(bool colour) : colour_(colour) {
  pairs_.fill(-1);
  if (colour_) {
    start_color();
    // Bright colours of their own need 16 colours and a pair for each of the 256 mixtures.
    sixteen_colours_ = COLORS >= 16 && COLOR_PAIRS > 256;
    pairs_[COLOR_WHITE * 16 + COLOR_BLACK] = 0;  // pair 0 is grey on black already
  }
  cursor_style_ = capability("Ss");
}

void TerminalRender::redraw_all() {
  winsize size{};
  if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0 &&
      (size.ws_row != LINES || size.ws_col != COLS)) {
    resizeterm(size.ws_row, size.ws_col);
  }
  shadow_valid_ = false;
  drawn_visibility_ = -1;
  drawn_cursor_style_ = -1;
  clearok(curscr, TRUE);
}

void TerminalRender::update() {
  int rows = 0, cols = 0;
  getmaxyx(stdscr, rows, cols);
  bool small = rows < kRows || cols < kCols;
  if (small) {
    if (!too_small_ || !shadow_valid_) draw_too_small_message();
    too_small_ = true;
    shadow_valid_ = true;  // the message stands until the next size change
    refresh();
    return;
  }
  if (too_small_) {
    too_small_ = false;
    shadow_valid_ = false;
    erase();
  }
  if (shadow_valid_ && screen_generation() == drawn_generation_) return;
  draw_cells();
  place_cursor();
  refresh();
  set_cursor_style();
}

void TerminalRender::draw_cells() {
  const Page& page = page_memory(0);
  drawn_generation_ = screen_generation();  // after page_memory, which counts as a change
  for (int row = 0; row < kRows; ++row) {
    for (int col = 0; col < kCols; ++col) {
      std::size_t i = static_cast<std::size_t>(row * kCols + col);
      if (shadow_valid_ && page[i] == shadow_[i]) continue;
      draw_cell(row, col, page[i]);
      shadow_[i] = page[i];
    }
  }
  shadow_valid_ = true;
}

TerminalRender::Look TerminalRender::look(std::uint8_t attr) const {
  int fg = attr & 0x0F;
  int bg = (attr >> 4) & 0x0F;
  Look look;
  if (!colour_) {
    // The monochrome adapter: black on grey is inverse, blue on black underlined, black on
    // black hidden; bit 3 is bold and bit 7 blinks.
    look.hidden = (fg & 7) == 0 && (bg & 7) == 0;
    if ((fg & 7) == 0 && (bg & 7) == 7) look.attrs |= A_REVERSE;
    if ((fg & 7) == 1 && (bg & 7) == 0) look.attrs |= A_UNDERLINE;
    if (fg & 8) look.attrs |= A_BOLD;
    if (bg & 8) look.attrs |= A_BLINK;
  } else if (sixteen_colours_) {
    look.foreground = static_cast<short>(kCursesColour[fg & 7] + (fg & 8));
    look.background = static_cast<short>(kCursesColour[bg & 7] + (bg & 8));
  } else {
    // Eight colours: bright foregrounds are bold, bright backgrounds blink.
    look.foreground = kCursesColour[fg & 7];
    look.background = kCursesColour[bg & 7];
    if (fg & 8) look.attrs |= A_BOLD;
    if (bg & 8) look.attrs |= A_BLINK;
  }
  return look;
}

void TerminalRender::draw_cell(int row, int col, Cell cell) {
  const Look l = look(cell.attr);
  wchar_t glyph[2] = {l.hidden ? L' ' : static_cast<wchar_t>(cp437_to_unicode(cell.ch)), L'\0'};
  const short pair = colour_ ? colour_pair(l.foreground, l.background) : 0;
  // A blank is marked protected (which terminals show as nothing) so that curses writes it
  // instead of erasing it in the current background: a terminal that claims to erase so and
  // does not, or keeps no colour for erased cells (tmux's record of them), would lose it.
  const attr_t attrs = glyph[0] == L' ' ? l.attrs | A_PROTECT : l.attrs;
  cchar_t cc;
  setcchar(&cc, glyph, attrs, pair, nullptr);
  mvadd_wch(row, col, &cc);  // the bottom right cell reports an error, yet it is drawn
}

short TerminalRender::colour_pair(short foreground, short background) {
  short& pair = pairs_[static_cast<std::size_t>(foreground * 16 + background)];
  if (pair < 0) {
    if (next_pair_ < COLOR_PAIRS && init_pair(next_pair_, foreground, background) == OK) {
      pair = next_pair_++;
    } else {
      pair = 0;
    }
  }
  return pair;
}

void TerminalRender::draw_too_small_message() {
  int rows = 0, cols = 0;
  getmaxyx(stdscr, rows, cols);
  erase();
  std::string text = "Brackenfolio needs a terminal of at least 80 x 25 characters; this one is " +
                     std::to_string(cols) + " x " + std::to_string(rows) +
                     ". Please enlarge it, or press Ctrl-C to quit.";
  auto lines = wrap(text, cols);
  for (int i = 0; i < static_cast<int>(lines.size()) && i < rows; ++i) {
    mvaddnstr(i, 0, lines[static_cast<std::size_t>(i)].c_str(), cols);
  }
  curs_set(0);
  drawn_visibility_ = 0;
}

void TerminalRender::place_cursor() {
  int visibility = cursor_visible() ? 1 : 0;
  if (visibility != drawn_visibility_) {
    curs_set(visibility);
    drawn_visibility_ = visibility;
  }
  move(std::clamp(cursor_row(), 0, kRows - 1), std::clamp(cursor_col(), 0, kCols - 1));
}

void TerminalRender::set_cursor_style() {
  if (cursor_style_ == nullptr || drawn_visibility_ != 1) return;
  // A cursor reaching up to the middle of the cell or higher is a block, else an underline.
  int style = cursor_shape_start() <= 4 || cursor_shape_start() > cursor_shape_end()
                  ? kBlockCursor
                  : kUnderlineCursor;
  if (style == drawn_cursor_style_) return;
  write_now(tparm(cursor_style_, style));
  drawn_cursor_style_ = style;
}

std::string TerminalRender::standing_page() const {
  int rows = 0, cols = 0;
  getmaxyx(stdscr, rows, cols);
  const char* reset = capability("sgr0");
  const char* move = capability("cup");
  if (too_small_ || reset == nullptr || move == nullptr) return screen_echo_to_cursor();
  std::string bytes = reset;
  // What the terminal showed before scrolls away, into its history where it keeps one.
  bytes += tparm(move, rows - 1, 0);
  bytes.append(static_cast<std::size_t>(rows), '\n');
  // A terminal that wraps at once after its last column would scroll on the bottom right cell.
  const bool skip_last_cell = tigetflag("am") == 1 && tigetflag("xenl") != 1;
  int drawn_attr = -1;
  for (int row = 0; row < kRows; ++row) {
    bytes += tparm(move, row, 0);
    for (int col = 0; col < kCols; ++col) {
      if (row == kRows - 1 && col == kCols - 1 && skip_last_cell) break;
      const Cell cell = get_cell(0, row, col);
      const Look l = look(cell.attr);
      if (cell.attr != drawn_attr) {
        bytes += reset;
        for (auto [flag, name] : {std::pair{A_BOLD, "bold"}, std::pair{A_BLINK, "blink"},
                                  std::pair{A_REVERSE, "rev"}, std::pair{A_UNDERLINE, "smul"}}) {
          const char* s = capability(name);
          if ((l.attrs & flag) != 0 && s != nullptr) bytes += s;
        }
        // Every colour is set, grey on black too, as curses sets its first pair.
        const char* fg = capability("setaf");
        const char* bg = capability("setab");
        if (colour_ && fg != nullptr && bg != nullptr) {
          bytes += tparm(fg, l.foreground);
          bytes += tparm(bg, l.background);
        }
        drawn_attr = cell.attr;
      }
      bytes += cp437_to_utf8(std::string(1, static_cast<char>(l.hidden ? ' ' : cell.ch)));
    }
  }
  bytes += reset;
  bytes +=
      tparm(move, std::clamp(cursor_row(), 0, kRows - 1), std::clamp(cursor_col(), 0, kCols - 1));
  if (const char* visible = capability("cnorm")) bytes += visible;
  return bytes;
}

std::string TerminalRender::leave_sequence() const {
  std::string bytes;
  for (const char* name : {"sgr0", "cnorm", "rmcup"}) {
    if (const char* s = capability(name)) bytes += s;
  }
  if (cursor_style_ != nullptr) {
    if (const char* reset = capability("Se")) bytes += reset;
  }
  return bytes;
}

void TerminalRender::leave() {
  if (cursor_style_ != nullptr && drawn_cursor_style_ >= 0) {
    if (const char* reset = capability("Se")) write_now(reset);
    drawn_cursor_style_ = -1;
  }
}

}  // namespace plat
