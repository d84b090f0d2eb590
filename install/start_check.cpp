// The start-up check: the installer runs from the directory that holds it, and the source of
// the distribution is the drive and directory of its own path.
#include "install/console.h"
#include "install/installer.h"
#include "platform/dos_names.h"
#include "platform/program.h"

namespace install {

void check_start_directory(InstallState& s, const std::string& program_path) {
  const char drive = plat::current_drive();
  s.start_drive = drive - 'A' + 1;
  s.start_dir = plat::current_directory(drive);
  if (s.start_dir.size() > 3) s.start_dir += '\\';

  s.work_text = s.start_dir + "INSTALL.EXE";
  if (!plat::exists(s.work_text)) {
    clear_screen(attr_normal());
    put_text(21, 0, "Error: You must start INSTALL.EXE from drive and path its located in.",
             attr_plain());
    set_cursor(22, 0);
    set_cursor_shape(cursor_normal);
    plat::keep_final_screen();
    break_keys_restore();
  }

  std::string own = program_path;
  const auto last = own.rfind('\\');
  if (last != std::string::npos) own.erase(last);
  own = upper(own);
  if (own.size() >= 2 && own[1] == ':') {
    s.source_drive = own.substr(0, 2);
    s.source_dir = own.substr(2);
  } else {
    s.source_drive.clear();
    s.source_dir = own;
  }
  if (!s.source_dir.empty()) s.source_dir += '\\';
}

}  // namespace install
