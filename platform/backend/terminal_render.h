// Page 0 of the text screen drawn on the terminal through curses: code page 437 glyphs as
// Unicode, attributes as colours (or as monochrome attributes), the hardware cursor with its
// shape. A shadow copy of what was drawn last keeps the output to the cells that changed. A
// terminal smaller than 80 x 25 shows a message instead, until it is made large enough.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/text_screen.h"

namespace plat {

class TerminalRender {
 public:
  // Curses must be started; colour decides between colours and monochrome attributes.
  explicit TerminalRender(bool colour);
  // Brings the terminal up to date with page 0 and the cursor, and refreshes it.
  void update();
  // The window size may have changed, or the terminal lost its content (a child ran):
  // everything is drawn again at the next update.
  void redraw_all();
  bool too_small() const { return too_small_; }
  // The bytes that take the terminal out of the display's own settings (cursor style).
  std::string leave_sequence() const;
  // The bytes that draw page 0 with its colours and attributes on the terminal's normal screen
  // (for after curses has left it) and put the cursor where the program left it, visible: a
  // screen that stays in the terminal when the program ends or a child takes the terminal.
  // A terminal too small for the page gets its text as lines instead.
  std::string standing_page() const;
  // Gives the terminal its own cursor style back.
  void leave();

 private:
  // How an attribute byte shows: curses colours (colour display) and video attributes.
  struct Look {
    short foreground = 7;  // curses' white (grey) on black
    short background = 0;
    unsigned attrs = 0;   // curses' A_ flags
    bool hidden = false;  // black on black on the monochrome display: the glyph is not shown
  };
  Look look(std::uint8_t attr) const;
  void draw_cells();
  void draw_cell(int row, int col, Cell cell);
  void draw_too_small_message();
  void place_cursor();
  void set_cursor_style();
  short colour_pair(short foreground, short background);

  bool colour_;
  bool sixteen_colours_ = false;
  std::array<short, 256> pairs_{};  // by curses foreground * 16 + background; -1 unset
  short next_pair_ = 1;
  Page shadow_{};
  bool shadow_valid_ = false;
  std::uint64_t drawn_generation_ = 0;
  bool too_small_ = false;
  const char* cursor_style_ = nullptr;  // the terminal's "set cursor style" capability
  int drawn_cursor_style_ = -1;
  int drawn_visibility_ = -1;
};

}  // namespace plat
