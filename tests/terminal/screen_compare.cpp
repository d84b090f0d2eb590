// A test-only program for the terminal tests: compares what a terminal shows, as tmux captures
// it with its colours (capture-pane -p -e -N), cell by cell with the screen a headless run
// dumped (--dump-screen and --dump-attributes), and the terminal's cursor with the program's.
//
//   screen_compare CAPTURE DUMP ATTRIBUTES COLOURS [CURSOR_X CURSOR_Y]
//
// COLOURS is 16 (bright colours of their own: TERM=xterm-256color, screen-256color) or 8
// (bright foregrounds bold, bright backgrounds blinking: TERM=linux, screen). Grey on black is
// the terminal's own colours, on both. Prints the differences and exits 1 when there are any.
#include <array>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kRows = 25;
constexpr int kCols = 80;
constexpr int kDefault = -1;

struct Look {
  int foreground = kDefault;  // 0-15 in the terminal's (ANSI) order, or the default
  int background = kDefault;
  bool bold = false;
  bool blink = false;
  bool operator==(const Look&) const = default;
};

struct Cell {
  std::string glyph;  // UTF-8
  Look look;
};

using Screen = std::array<std::array<Cell, kCols>, kRows>;

std::string read_file(const char* path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::cerr << "screen_compare: cannot read " << path << "\n";
    std::exit(2);
  }
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::size_t utf8_length(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  return 2;
}

// One SGR sequence's parameters applied to the look.
void apply_sgr(const std::string& parameters, Look& look) {
  std::vector<int> codes;
  std::istringstream in(parameters);
  std::string item;
  while (std::getline(in, item, ';')) codes.push_back(item.empty() ? 0 : std::stoi(item));
  if (codes.empty()) codes.push_back(0);
  for (std::size_t i = 0; i < codes.size(); ++i) {
    const int c = codes[i];
    if (c == 0) {
      look = Look{};
    } else if (c == 1) {
      look.bold = true;
    } else if (c == 22) {
      look.bold = false;
    } else if (c == 5) {
      look.blink = true;
    } else if (c == 25) {
      look.blink = false;
    } else if (c >= 30 && c <= 37) {
      look.foreground = c - 30;
    } else if (c >= 90 && c <= 97) {
      look.foreground = c - 90 + 8;
    } else if (c == 39) {
      look.foreground = kDefault;
    } else if (c >= 40 && c <= 47) {
      look.background = c - 40;
    } else if (c >= 100 && c <= 107) {
      look.background = c - 100 + 8;
    } else if (c == 49) {
      look.background = kDefault;
    } else if ((c == 38 || c == 48) && i + 2 < codes.size() && codes[i + 1] == 5) {
      (c == 38 ? look.foreground : look.background) = codes[i + 2];
      i += 2;
    }
  }
}

// The pane as tmux gives it: the colours carry on from cell to cell and from row to row.
Screen parse_capture(const std::string& text) {
  Screen screen{};
  Look look;
  int row = 0, col = 0;
  for (std::size_t i = 0; i < text.size() && row < kRows;) {
    const char c = text[i];
    if (c == '\n') {
      ++row;
      col = 0;
      ++i;
    } else if (c == '\x1b' && i + 1 < text.size() && text[i + 1] == '[') {
      std::size_t end =
          text.find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", i + 2);
      if (end == std::string::npos) break;
      if (text[end] == 'm') apply_sgr(text.substr(i + 2, end - i - 2), look);
      i = end + 1;
    } else {
      const std::size_t length = utf8_length(static_cast<unsigned char>(c));
      if (col < kCols) screen[row][col] = Cell{text.substr(i, length), look};
      ++col;
      i += length;
    }
  }
  return screen;
}

// The DOS colour order (black, blue, green, cyan, red, magenta, brown, grey) in ANSI's.
constexpr int kAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};

Look expected_look(int attr, int colours) {
  const int fg = attr & 0x0F, bg = attr >> 4;
  Look look;
  if (colours == 16) {
    look.foreground = kAnsi[fg & 7] + (fg & 8);
    look.background = kAnsi[bg & 7] + (bg & 8);
  } else {
    look.foreground = kAnsi[fg & 7];
    look.background = kAnsi[bg & 7];
    look.bold = (fg & 8) != 0;
    look.blink = (bg & 8) != 0;
  }
  return look;
}

std::string describe(const Look& look) {
  auto colour = [](int c) { return c == kDefault ? std::string("default") : std::to_string(c); };
  return "fg " + colour(look.foreground) + " bg " + colour(look.background) +
         (look.bold ? " bold" : "") + (look.blink ? " blink" : "");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5 && argc != 7) {
    std::cerr << "usage: screen_compare CAPTURE DUMP ATTRIBUTES COLOURS [CURSOR_X CURSOR_Y]\n";
    return 2;
  }
  const Screen shown = parse_capture(read_file(argv[1]));
  std::istringstream dump(read_file(argv[2]));
  std::istringstream attributes(read_file(argv[3]));
  const int colours = std::stoi(argv[4]);

  int differences = 0;
  auto report = [&](const std::string& text) {
    if (++differences <= 12) std::cout << text << "\n";
  };
  std::string dump_line, attr_line;
  for (int row = 0; row < kRows; ++row) {
    std::getline(dump, dump_line);
    std::getline(attributes, attr_line);
    std::size_t at = 0;
    for (int col = 0; col < kCols; ++col) {
      const std::size_t length =
          at < dump_line.size() ? utf8_length(static_cast<unsigned char>(dump_line[at])) : 1;
      const std::string glyph = at < dump_line.size() ? dump_line.substr(at, length) : " ";
      at += length;
      const int attr =
          std::stoi(attr_line.substr(static_cast<std::size_t>(col) * 2, 2), nullptr, 16);
      const Look want = expected_look(attr, colours);
      const Cell& got = shown[row][col];
      const std::string where =
          "row " + std::to_string(row + 1) + " column " + std::to_string(col + 1);
      if (got.glyph != glyph)
        report(where + ": \"" + got.glyph + "\" where \"" + glyph + "\" is drawn");
      if (!(got.look == want)) {
        char hex[3];
        std::snprintf(hex, sizeof hex, "%02X", attr);
        report(where + ": " + describe(got.look) + " where attribute " + hex + " wants " +
               describe(want));
      }
    }
  }
  if (argc == 7) {
    std::string word;
    int row = -1, col = -1;
    attributes >> word >> row >> col;
    const int x = std::stoi(argv[5]), y = std::stoi(argv[6]);
    if (word != "cursor" || x != col || y != row) {
      report("cursor at row " + std::to_string(y + 1) + " column " + std::to_string(x + 1) +
             " where the program left it at row " + std::to_string(row + 1) + " column " +
             std::to_string(col + 1));
    }
  }
  if (differences > 12) std::cout << "... " << differences - 12 << " more differences\n";
  return differences == 0 ? 0 : 1;
}
