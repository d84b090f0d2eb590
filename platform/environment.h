// The settings a program takes from its environment, as the README's "Environment" table lists
// them, with the system variables the platform looks at. They are read together, once, when
// a program starts (run_program); reread_environment() reads them again for a test that
// changes a variable between two runs in one process.
#pragma once

#include <optional>
#include <string>

namespace plat {

// BRACK_BELL: which tones ring the terminal's bell.
enum class BellSetting {
  kErrorTones,  // unset or any other value: error tones only, key clicks silent
  kAll,         // "all": key clicks too
  kNone,        // "none": never
};

struct Environment {
  static constexpr int kDefaultFramesPerSecond = 30;

  std::string drives;            // BRACK_DRIVES "A=/media/floppy;C=/srv"; empty: the defaults
  std::string printer_ports[2];  // BRACK_LPT1, BRACK_LPT2: a file or "|command"; empty: LPTn.PRN
  BellSetting bell = BellSetting::kErrorTones;  // BRACK_BELL
  bool monochrome = false;                      // BRACK_MONO=1
  std::string today;       // BRACK_TODAY YYYY-MM-DD; empty: the system clock's date
  std::string free_space;  // BRACK_FREE "A=362496;C=100": free bytes the installer sees
  int frames_per_second = kDefaultFramesPerSecond;  // BRACK_FPS, 1-1000
  std::optional<std::string> path;           // PATH (an empty entry is "."); unset: no directories
  std::string temporary_directory = "/tmp";  // TMPDIR, when set and not empty
  bool temporary_directory_set = false;      // TMPDIR set and not empty
  std::string runtime_directory;             // XDG_RUNTIME_DIR; empty: unset
  std::string shell = "/bin/sh";             // SHELL, when set and not empty
  std::string home;                          // HOME; empty: the password file's
  std::string terminal;                      // TERM, named when it cannot be driven
};

// The settings as last read (read on first use when no program has started).
const Environment& environment();

// Reads the settings from the process's environment again.
void reread_environment();

}  // namespace plat
