// The process's environment read into one set of settings: each variable here, once a run.
#include "platform/environment.h"

#include <cstdlib>
#include <optional>
#include <string>

namespace plat {
namespace {

// An unset variable gives nullopt and one set to nothing gives an empty string. The value is
// copied, since a later change to the environment may overwrite what getenv points to.
std::optional<std::string> variable(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

std::string text_of(const char* name) { return variable(name).value_or(""); }

// A setting that keeps its default when the variable is unset or empty.
void take_if_set(std::string& setting, const char* name) {
  std::string value = text_of(name);
  if (!value.empty()) setting = value;
}

// The match is exact, so "ALL" falls through to error tones just as an unset variable does.
BellSetting bell_of(const std::string& value) {
  if (value == "all") return BellSetting::kAll;
  if (value == "none") return BellSetting::kNone;
  return BellSetting::kErrorTones;
}

int frames_per_second_of(const std::string& value) {
  // atoi reads leading digits and gives 0 for none: "60x" is 60, "abc" becomes the default 30, and
  // 1001 also becomes 30, not 1000.
  int fps = std::atoi(value.c_str());
  return fps < 1 || fps > 1000 ? Environment::kDefaultFramesPerSecond : fps;
}

Environment read_environment() {
  Environment e;
  e.drives = text_of("BRACK_DRIVES");
  e.printer_ports[0] = text_of("BRACK_LPT1");
  e.printer_ports[1] = text_of("BRACK_LPT2");
  e.bell = bell_of(text_of("BRACK_BELL"));
  e.monochrome = text_of("BRACK_MONO") == "1";
  e.today = text_of("BRACK_TODAY");
  e.free_space = text_of("BRACK_FREE");
  e.frames_per_second = frames_per_second_of(text_of("BRACK_FPS"));
  // Taken without text_of, which would make an unset PATH look like an empty one.
  e.path = variable("PATH");
  take_if_set(e.temporary_directory, "TMPDIR");
  // Kept apart because a TMPDIR of "/tmp" would look the same as the default.
  e.temporary_directory_set = !text_of("TMPDIR").empty();
  e.runtime_directory = text_of("XDG_RUNTIME_DIR");
  take_if_set(e.shell, "SHELL");
  e.home = text_of("HOME");
  e.terminal = text_of("TERM");
  return e;
}

std::optional<Environment>& slot() {
  static std::optional<Environment> settings;
  return settings;
}

}  // namespace

const Environment& environment() {
  if (!slot()) reread_environment();
  return *slot();
}

// A reference from environment() then shows the new values, but pointers into its old strings may
// dangle.
void reread_environment() { slot() = read_environment(); }

}  // namespace plat
