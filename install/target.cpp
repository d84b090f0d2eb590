// The target: the drive question with its free-space check, the subdirectory question, the
// creation of a missing directory level by level, and the confirmation.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "install/console.h"
#include "install/installer.h"
#include "platform/dos_names.h"
#include "platform/keyboard.h"

namespace install {
namespace {

// The free bytes a check asks for: the fixed figure, or what the files going onto the disk
// take once installed when that is more. A hard disk receives everything; a diskette chosen
// first README and the first archives; a diskette checked for the last archive that one.
std::int32_t requirement(const InstallState& s, char letter, SpaceCheck mode) {
  std::int32_t figure = kHardDiskRequirement;
  std::vector<std::string> files = {"README", "BRACK1.PAK", "BRACKX.PAK", "BRACK2.PAK"};
  if ((letter == 'A' || letter == 'B') && mode == SpaceCheck::kDriveChosen) {
    figure = kFloppyRequirement;
    files = {"README", "BRACK1.PAK", "BRACKX.PAK"};
  } else if (letter == 'A' || letter == 'B') {
    figure =
        mode == SpaceCheck::kFurtherDiskette ? kFurtherDisketteRequirement : kFloppyRequirement;
    files = {"BRACK2.PAK"};
  }
  std::int64_t needed = 0;
  for (const std::string& file : files) needed += unpacked_size(s, file);
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(needed, figure, INT32_MAX));
}

// The drive question; false when the user backed out with Esc.
bool ask_drive(InstallState& s) {
  show_title();
  put_text(4, 29, "Install to which drive?", attr_normal());
  for (;;) {
    std::string drive = "C";
    if (edit_field(4, 53, drive, 1, attr_input()) == plat::key::kEsc) return false;
    drive = upper(drive);
    if (check_target_space(s, drive, SpaceCheck::kDriveChosen) == 1) {
      s.target_drive = drive + ":";
      return true;
    }
  }
}

void show_subdirectory_screen(const InstallState& s) {
  show_title();
  const std::uint8_t a = attr_normal();
  put_text(4, 4,
           std::string("Specify the destination subdirectory below.  ") + kProductName + " program",
           a);
  put_text(5, 4, "files are stored in this location on your disk.  The default location", a);
  put_text(6, 4,
           std::string("is \"\\") + kStartCommand +
               "\".  If the subdirectory does not currently exist, it can be",
           a);
  put_text(7, 4, "created for you.", a);
  put_text(9, 4, "If you are unfamiliar with DOS subdirectories, you can press [ENTER] to", a);
  put_text(10, 4, "accept the default or you can refer to your DOS manual for more ", a);
  put_text(11, 4, "information.", a);
  put_text(13, 13, "Enter the complete name of the destination subdirectory:", a);
  put_text(14, 8, s.target_drive, attr_highlight());
  put_text(14, 10, "\\", attr_highlight());
}

void show_creation_error() {
  put_text(24, 5, "Error creating new directory.  Press any key to enter a new one", attr_error());
  wait_key_at(24, 71);
  clear_row(24, attr_normal());
}

// Tries each level of the full path in work_text as the current directory and creates the
// ones that are missing; existing levels stay as they are. Stops at the first failure.
void create_directories(InstallState& s) {
  const std::string& path = s.work_text;
  for (std::size_t i = 3; i <= path.size(); ++i) {
    if (i < path.size() && path[i] != '\\') continue;
    const std::string level = path.substr(0, i);
    if (plat::change_directory(level) || plat::make_directory(level)) continue;
    show_creation_error();
    return;
  }
}

// Asks whether a missing directory is to be created; true for yes.
bool confirm_creation() {
  put_text(18, 13, "The subdirectory you entered does not currently exist.", attr_highlight());
  put_text(19, 17, "Would you like to have it created [Y or N]?", attr_highlight());
  int answer;
  do {
    answer = wait_key_upper_at(19, 61);
  } while (answer != 'Y' && answer != 'N' && answer != plat::key::kEsc);
  clear_row(18, attr_normal());
  clear_row(19, attr_normal());
  return answer == 'Y';
}

// The subdirectory question; the subdirectory text (trimmed, upper case, no trailing
// backslash) once its path is the current directory of the target drive, or false on Esc.
bool ask_subdirectory(InstallState& s, std::string& subdirectory) {
  const char letter = s.target_drive[0];
  std::string field = (letter == 'A' || letter == 'B') ? "" : std::string(kStartCommand) + "\\";
  for (;;) {
    push_key(plat::key::kEnd);
    if (edit_field(14, 11, field, 63, attr_input()) == plat::key::kEsc) return false;
    trim_right(field);
    subdirectory = upper(field);
    if (!subdirectory.empty() && subdirectory.back() == '\\') subdirectory.pop_back();
    // A name no DOS directory can have is refused before anything is tried or made.
    if (!fits_dos_path(subdirectory)) {
      show_creation_error();
      continue;
    }
    s.work_text = s.target_drive + "\\" + subdirectory;
    if (plat::change_directory(s.work_text)) return true;
    if (!confirm_creation()) continue;
    create_directories(s);
    if (plat::change_directory(s.work_text)) return true;
  }
}

}  // namespace

int check_target_space(InstallState& s, const std::string& drive_text, SpaceCheck mode) {
  const char letter = drive_text.empty() ? '\0' : drive_text[0];
  const bool is_letter = letter >= 'A' && letter <= 'Z';
  if (!is_letter || !plat::set_current_drive(letter)) {
    put_text(24, 6, "Invalid drive or Drive does not exist.  Press any key to try again",
             attr_error());
    wait_key_at(24, 73);
    clear_row(24, attr_normal());
    return 0;
  }
  const std::int32_t free = free_bytes(letter - 'A' + 1);
  const std::int32_t needed = requirement(s, letter, mode);
  if (free >= needed) return 1;
  if (mode == SpaceCheck::kAfterFirstArchives) return 0;
  put_text(22, 17,
           std::to_string(needed) + " bytes disk space required.  Available " +
               std::to_string(free) + ".",
           attr_highlight());
  put_text(24, 0, "You do not have enough disk space on this drive.  Select another or make room",
           attr_error());
  wait_key_at(24, 79);
  clear_row(22, attr_normal());
  clear_row(24, attr_normal());
  return 0;
}

int ask_target(InstallState& s) {
  for (;;) {
    if (!ask_drive(s)) return plat::key::kEsc;
    show_subdirectory_screen(s);
    std::string subdirectory;
    if (!ask_subdirectory(s, subdirectory)) continue;

    s.target_dir = "\\" + subdirectory + (subdirectory.empty() ? "" : "\\");
    show_title();
    put_text(4, 4, "Install From: " + s.source_drive + s.source_dir, attr_normal());
    put_text(5, 4, "Install To  : " + s.target_drive + s.target_dir, attr_normal());
    put_text(7, 2, "Press any key to begin Installation Process or <Esc> if changes are needed",
             attr_highlight());
    return wait_key_at(7, 77) == plat::key::kEsc ? plat::key::kEsc : 1;
  }
}

}  // namespace install
