// Stub until this module is written.
#include "report/screen.h"

namespace rpt {

int window_inner_width = 0;
void print_at(const std::string&, int, int, int, int) {}
void clear_line(int) {}
void clear_screen_plain() {}
void clear_screen_filled() {}
void draw_window(int&, int&, int&, int&, int) {}
void draw_window_at(int, int, int, int, int) {}
void paint_cells(int, int, int, int, int) {}
void save_region(int, int, int, int, int) {}
void restore_region(int, int, int, int, int) {}
void show_reading_window() {}
void show_message_wait(const std::string&, int, int) {}
void locate(int, int, bool) {}
void hide_cursor() {}

}  // namespace rpt
