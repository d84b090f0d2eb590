// The editor's run: start-up, the field loop with its page movement, saving with the retry
// after a disk error, the ending and the general failure message.
#include "setup/editor.h"

#include <optional>
#include <string>

#include "formats/profile.h"
#include "platform/dos_names.h"
#include "platform/files.h"
#include "platform/keyboard.h"
#include "platform/program.h"
#include "platform/text_screen.h"
#include "setup/choices.h"
#include "setup/field_input.h"
#include "setup/pages.h"

namespace setup {
namespace {

constexpr int kFailureExitCode = 1;
constexpr std::uint8_t kMessageAttr = 0x70;

// Failures of the profile file that the user is asked to put right: write protection, a
// drive not ready, an unreadable medium, refused access, a missing path, a full disk.
bool is_disk_error(const plat::DosError& e) {
  switch (e.number()) {
    case plat::err::kPermissionDenied:
    case plat::err::kDiskNotReady:
    case plat::err::kDeviceIO:
    case plat::err::kPathFileAccess:
    case plat::err::kPathNotFound:
    case plat::err::kDiskFull:
      return true;
    default:
      return false;
  }
}

class Editor {
 public:
  int run() {
    formats::color_defaults(loaded_);
    if (!load()) return finish(loaded_);
    restart();
    tell_when_no_file();
    for (;;) {
      const PageField& f = page_fields(page_)[field_];
      FieldResult r = edit(f);
      switch (r.key) {
        case plat::key::kUp:
          if (field_ > 0) {
            --field_;
          } else {
            show_page(page_ == 1 ? kPageCount : page_ - 1);
          }
          break;
        case plat::key::kF10:
          if (save()) return finish(state_.profile);
          if (!load()) return finish(loaded_);
          restart();
          break;
        case plat::key::kEsc:
          return finish(state_.profile);
        case plat::key::kPgDn:
          show_page(page_ + 1);
          break;
        case plat::key::kPgUp:
          show_page(page_ - 1);
          break;
        default:
          if (++field_ == static_cast<int>(page_fields(page_).size())) {
            show_page(page_ % kPageCount + 1);
          }
      }
    }
  }

 private:
  // Shows the field, edits it, takes the value and shows the result.
  FieldResult edit(const PageField& f) {
    const FieldLayout& layout = f.layout;
    std::string text = f.text(state_).substr(0, layout.width);
    enter_field(layout, text);
    FieldResult r = get_field(state_.profile, layout, text, true, true, page_);
    leave_field(layout, f.take(state_, r));
    return r;
  }

  // The text padded with the fill character in the input colour, the cursor at its start.
  void enter_field(const FieldLayout& layout, std::string text) {
    text.resize(layout.width, static_cast<char>(state_.profile.space_char));
    show_at(state_.profile, layout.row, layout.col, text, kFieldAttr);
    locate(layout.row, layout.col);
  }

  // The final text padded with blanks in the value colour.
  void leave_field(const FieldLayout& layout, std::string shown) {
    shown.resize(layout.width, ' ');
    show_at(state_.profile, layout.row, layout.col, shown, kValueAttr);
  }

  void show_page(int page) {
    draw_page(state_, page);
    page_ = page;
    field_ = 0;
  }

  // Reads the profile; after a disk error Esc reads it again and any other key gives up
  // (false), since nothing may be edited and saved over a profile read only in part.
  bool load() {
    for (;;) {
      try {
        formats::load_profile(loaded_);
        return true;
      } catch (const plat::DosError& e) {
        if (!is_disk_error(e)) throw;
        if (disk_error_key() != plat::key::kEsc) return false;
      }
    }
  }

  // Saves; after a disk error Esc gives up (false) and any other key saves again.
  bool save() {
    for (;;) {
      try {
        formats::save_profile(state_.profile);
        return true;
      } catch (const plat::DosError& e) {
        if (!is_disk_error(e)) throw;
        if (disk_error_key() == plat::key::kEsc) return false;
      }
    }
  }

  // A BRACK.PRO that is no file (a directory, a pipe, a device) reads as none: said at once on
  // the bottom row, in place of the key help until a page is drawn again, rather than only when
  // F10 cannot save.
  void tell_when_no_file() {
    const std::optional<std::string> path = plat::try_host_path(formats::kProfileFile);
    const std::string kind = path ? plat::non_file_kind(*path) : "";
    if (kind.empty()) return;
    show_at(state_.profile, 25, 1, std::string(plat::kCols, ' '), kTextAttr);
    show_at(state_.profile, 25, 1,
            " " + std::string(formats::kProfileFile) + " is " + kind + ": the defaults are shown ",
            kMessageAttr);
  }

  int disk_error_key() {
    show_at(state_.profile, 25, 1, std::string(plat::kCols, ' '), kTextAttr);
    show_at(state_.profile, 25, 1, "Disk error, or disk write protected...press any key ",
            kMessageAttr);
    return read_key().code;
  }

  // Starts editing on page 1 with what was loaded.
  void restart() {
    state_.profile = loaded_;
    state_.fill_digit = fill_digit(loaded_.space_char, state_.fill_digit);
    show_page(1);
  }

  int finish(const formats::Profile& p) {
    plat::set_cursor_visible(true);
    plat::console_color(p.exit_foreground, p.exit_background);
    plat::console_clear();
    plat::keep_final_screen();
    return 0;
  }

  formats::Profile loaded_;  // what load_profile works on: its colours carry over between loads
  EditState state_;          // what the pages show and save_profile writes
  int page_ = 1;
  int field_ = 0;
};

}  // namespace

int run_setup() {
  try {
    return Editor().run();
  } catch (const std::exception& e) {
    // Memory run out or a failed system call is a failure like any other.
    show_general_failure(plat::run_time_error_of(e));
    return kFailureExitCode;
  }
}

void show_general_failure(const plat::DosError& e) {
  plat::keep_final_screen();  // the message stays on the terminal once the display is left
  plat::set_cursor(22, 0);
  plat::console_print(" " + std::to_string(e.number()) + " IN " + std::to_string(e.line()) + " ");
}

}  // namespace setup
