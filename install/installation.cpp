// The installation proper: the labelled-disk prompt, the COPY of README, the archiver runs
// (with a further diskette when a floppy target fills up), and the closing screen. The first
// step that fails ends the installation: its messages stay on the screen, one line says
// what failed, and after a key the menu comes back.
#include <algorithm>

#include "install/archiver.h"
#include "install/console.h"
#include "install/installer.h"
#include "platform/command.h"
#include "platform/dos_names.h"
#include "platform/keyboard.h"
#include "platform/program.h"

namespace install {
namespace {

// Blanks the commands' area below the heading; their output starts at its top.
void clear_command_area() {
  fill_blank(2, 0, 24, 79, attr_normal());
  set_cursor(2, 0);
}

// Shows what failed below the commands' messages and waits for a key; 0 for the caller to
// return, which brings the menu back.
int stop_installation(const std::string& failure) {
  const std::string line = failure + "  Press any key to return to the menu";
  const int column = line.size() < 79 ? static_cast<int>(79 - line.size()) / 2 : 0;
  put_text(24, column, line, attr_error());
  wait_key_at(24, std::min(79, column + static_cast<int>(line.size()) + 1));
  return 0;
}

bool on_floppy(const InstallState& s) {
  return s.target_drive[0] == 'A' || s.target_drive[0] == 'B';
}

// Asks for further diskettes until one has room; false when the user gave up with Esc.
bool await_further_diskette(InstallState& s) {
  for (;;) {
    clear_command_area();
    put_text(4, 20, "Please insert another floppy disk and then", attr_highlight());
    put_text(5, 20, "press any key to continue or <Esc> to quit.", attr_highlight());
    if (wait_key_at(5, 65) == plat::key::kEsc) return false;
    if (check_target_space(s, s.target_drive, SpaceCheck::kFurtherDiskette) == 1) return true;
  }
}

std::string without_trailing_backslash(std::string dir) {
  if (!dir.empty() && dir.back() == '\\') dir.pop_back();
  return dir;
}

}  // namespace

int await_source_file(InstallState& s, const std::string& file_name, const std::string& label) {
  for (;;) {
    s.work_text = s.source_drive + s.source_dir + file_name;
    if (plat::exists(s.work_text)) return 1;
    put_text(4, 16, "Please insert disk labeled '" + label + "' and", attr_highlight());
    put_text(5, 16, "then press any key to continue or <Esc> to quit.", attr_highlight());
    const int answer = wait_key_at(5, 65);
    clear_row(4, attr_normal());
    clear_row(5, attr_normal());
    if (answer == plat::key::kEsc) return 0;
  }
}

int run_installation(InstallState& s) {
  s.archiver_command = s.source_drive + "LHA";
  clear_screen(attr_normal());
  put_text(0, 0, std::string("Installing ") + kProductName, attr_normal());
  put_text(1, 0, std::string(23, '='), attr_normal());
  if (await_source_file(s, "BRACK1.PAK", kProgramDiskLabel) == 0) return 0;
  set_cursor(2, 0);

  // A word holding a blank (a distribution under "My Downloads") is quoted.
  s.work_text = "COPY " + plat::command_word(s.source_drive + s.source_dir + "README") + " " +
                plat::command_word(s.target_drive + s.target_dir) +
                (s.target_dir.empty() ? " " : ".");
  if (!run_command(s.work_text)) return stop_installation("README could not be copied.");
  if (auto failed = unpack_archive(s, "BRACK1.PAK")) return stop_installation(*failed);

  if (plat::exists(s.source_drive + s.source_dir + "BRACKX.PAK")) {
    clear_command_area();
    if (auto failed = unpack_archive(s, "BRACKX.PAK")) return stop_installation(*failed);
  }
  if (on_floppy(s) && check_target_space(s, s.target_drive, SpaceCheck::kAfterFirstArchives) == 0 &&
      !await_further_diskette(s)) {
    return stop_installation("BRACK2.PAK was not unpacked.");
  }
  clear_command_area();
  if (auto failed = unpack_archive(s, "BRACK2.PAK")) return stop_installation(*failed);
  return 1;
}

void show_closing(InstallState& s, int result) {
  if (result == 1) {
    plat::set_current_drive(s.target_drive[0]);
    const std::string dir = without_trailing_backslash(s.target_dir);
    plat::change_directory(dir.empty() ? "\\" : dir);
    put_text(4, 8, std::string(kProductName) + " has been successfully installed.  To begin type:",
             attr_normal());
    put_text(6, 10, "CD " + dir + "  [Enter]", attr_highlight());
    put_text(7, 10, std::string(kStartCommand) + " [Enter]", attr_highlight());
    put_text(11, 20, "For important information run 'INFO.EXE'", attr_normal());
  } else {
    plat::set_current_drive(static_cast<char>('A' + s.start_drive - 1));
    // The root keeps its backslash: "C:" alone would name the drive's current directory.
    const std::string dir =
        s.start_dir.size() > 3 ? without_trailing_backslash(s.start_dir) : s.start_dir;
    plat::change_directory(dir);
  }
  put_text(15, 24, std::string("Thank you for using ") + kProductName, attr_highlight());
  put_text(16, 33, "by Marrowfield", attr_highlight());
  set_cursor(22, 0);
  set_cursor_shape(cursor_normal);
  plat::keep_final_screen();
  break_keys_restore();
}

}  // namespace install
