// The PC text screen: four pages of 25 x 80 cells (character byte in code page 437 plus
// attribute byte), the hardware cursor, and the console path (colour, print, line end with
// the rows 1-24 scroll, clear). Page 0 is what the display shows. Rows and columns are
// counted from 0 here, as the BIOS counts them.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace plat {

constexpr int kRows = 25;
constexpr int kCols = 80;
constexpr int kPages = 4;

struct Cell {
  std::uint8_t ch = ' ';
  std::uint8_t attr = 0x07;
  bool operator==(const Cell&) const = default;
};

using Page = std::array<Cell, kRows * kCols>;

// Direct video memory. Positions outside the screen or pages outside 0-3 are ignored on
// write and read back as a blank in attribute 07.
void put_cell(int page, int row, int col, std::uint8_t ch, std::uint8_t attr);
void put_attr(int page, int row, int col, std::uint8_t attr);
Cell get_cell(int page, int row, int col);
Page& page_memory(int page);  // page must be 0-3

// The hardware cursor.
void set_cursor(int row, int col);
int cursor_row();
int cursor_col();
void set_cursor_visible(bool visible);
bool cursor_visible();
// Scan-line shape on an 8-line cell: start and end (underline 6-7, half block 4-9 etc.).
void set_cursor_shape(int start, int end);
int cursor_shape_start();
int cursor_shape_end();

// Console path: what BASIC's COLOR, PRINT and CLS do on page 0.
void console_color(int foreground, int background);
std::uint8_t console_attr();
// Prints at the cursor in the console colour, without a line end; the cursor ends behind
// the text; a text running past column 79 continues on the next row (scrolling as a line end).
void console_print(std::string_view text);
// Line end: column 0 of the next row; on row 23 or 24 rows 0-23 scroll up by one (row 24,
// the 25th, never scrolls) and the cursor stays on row 23.
void console_newline();
// Clears all 25 rows with blanks in the console colour; cursor to (0, 0).
void console_clear();

// All pages blank in attribute 07, cursor (0, 0) visible with shape 6-7, console colour 07.
void reset_text_screen();

// Writes to the screen that their owner holds back (the report program's echo of its lines,
// each of which would scroll the screen): make(owner) is called once, before the screen is
// next read or written through this interface (a draw, a key wait's display update, a dump),
// and the hold ends with it. One hold at a time; a new one replaces the one before.
using HeldWrites = void (*)(void* owner);
void hold_screen_writes(HeldWrites make, void* owner);
// The hold ends without its writes (a program ended by a signal dumps the screen as it stands).
void drop_held_screen_writes();

// Counts every change of screen memory or cursor; the display compares it to skip idle work.
std::uint64_t screen_generation();

}  // namespace plat
