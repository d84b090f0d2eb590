// The run from start to end, the title and the main menu.
#include "install/console.h"
#include "install/installer.h"
#include "platform/keyboard.h"

namespace install {

// The position is set on every call because hiding the cursor also moves it below the last row.
// Keys pushed back with push_key are taken before the keyboard is read.
int wait_key_at(int row, int column) {
  set_cursor(row, column);
  set_cursor_shape(cursor_normal);
  const int code = get_key();
  set_cursor_shape(cursor_hidden);
  return code;
}

int wait_key_upper_at(int row, int column) {
  set_cursor(row, column);
  set_cursor_shape(cursor_normal);
  const int code = get_key_upper();
  set_cursor_shape(cursor_hidden);
  return code;
}

// The order matters: video_start resets the scheme, so the choice of colours must follow it, and
// the break keys go off before check_start_directory, which may already end the program through
// break_keys_restore.
void run_installer(const std::string& program_path) {
  video_start();
  if (display_is_monochrome()) {
    set_mono_scheme();
  } else {
    set_colour_scheme();
  }
  set_cursor_shape(cursor_hidden);
  break_keys_off();
  InstallState s;
  check_start_directory(s, program_path);
  const int result = main_menu(s);
  clear_screen(attr_normal());
  show_closing(s, result);
}

void show_title() {
  clear_screen(attr_normal());
  put_text(0, 28, upper(std::string(kProductName) + " INSTALLATION"), attr_highlight());
  // The rule is as long as the title above it: 12 letters, a blank and 12 letters make 25.
  put_text(1, 28, std::string(25, '='), attr_highlight());
}

namespace {

void show_menu() {
  show_title();
  put_text(4, 18, "1", attr_highlight());
  put_text(4, 20, std::string("- Install ") + kProductName, attr_normal());
  put_text(5, 18, "2", attr_highlight());
  put_text(5, 20, "- Quit", attr_normal());
  put_text(7, 30, "Enter selection [1-2]?", attr_highlight());
  put_text(20, 4, "Installation to a 360K floppy disk drive will require 2 blank diskettes",
           attr_normal());
  if (!mono_mapping_on()) {
    put_text(23, 20, "If you do not have a color monitor press <M>", attr_plain());
  }
}

}  // namespace

// The outer loop draws the menu and the inner one reads keys until something calls for a redraw; a
// key without meaning just waits for the next one, leaving the screen alone.
int main_menu(InstallState& s) {
  for (;;) {
    show_menu();
    for (bool redraw = false; !redraw;) {
      switch (wait_key_upper_at(7, 53)) {
        case 'M':
          set_mono_scheme();
          redraw = true;
          break;
        case 'C':
          set_colour_scheme();
          redraw = true;
          break;
        case plat::key::kEsc:
        case '2':
        case 'Q':
          return 0;
        case '1':
          // Esc in ask_target skips the installation. Only a result of 1 leaves the menu; after a
          // failed or abandoned installation it is drawn again.
          if (ask_target(s) != plat::key::kEsc && run_installation(s) == 1) return 1;
          redraw = true;
          break;
        default:
          break;
      }
    }
  }
}

}  // namespace install
