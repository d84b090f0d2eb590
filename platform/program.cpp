// Options, backend choice and the one way out of a program.
#include "platform/program.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <new>
#include <sstream>

#include "platform/backend/backend.h"
#include "platform/backend/key_script.h"
#include "platform/backend/screen_dump.h"
#include "platform/backend/terminal_signals.h"
#include "platform/environment.h"
#include "platform/fd.h"
#include "platform/run_error.h"
#include "platform/speaker.h"
#include "platform/text_screen.h"

namespace plat {
namespace {

Options& options() {
  static Options o;
  return o;
}

bool& keep_screen() {
  static bool keep = false;
  return keep;
}

// What a program ended by a signal still leaves in the records: the screen as it stands.
void write_dumps() {
  drop_held_screen_writes();
  const Options& o = options();
  if (!o.dump_screen.empty()) write_screen_dump(o.dump_screen.c_str());
  if (!o.dump_attributes.empty()) write_attribute_dump(o.dump_attributes.c_str());
}

// A record that cannot be written is said in one line on standard error; false then.
bool dump_written(int (*write)(const char*), const std::string& path, const char* what) {
  if (path.empty()) return true;
  const int failure = write(path.c_str());
  if (failure == 0) return true;
  std::fprintf(stderr, "%s: the %s cannot be written to %s: %s\n", program_name(), what,
               path.c_str(), std::strerror(failure));
  return false;
}

// The headless records at the end; false when one of them could not be written.
bool finish_outputs() {
  const Options& o = options();
  if (!o.headless) return true;
  const bool screen = dump_written(write_screen_dump, o.dump_screen, "screen dump");
  const bool attributes = dump_written(write_attribute_dump, o.dump_attributes, "attribute dump");
  const bool tones = write_recorded_tones();
  return screen && attributes && tones;
}

// Paths of the records are made absolute, so a program that changes its directory (the
// installer) or starts another still writes them where the caller asked.
std::string absolute(const std::string& path) {
  if (path.empty()) return path;
  std::error_code ec;
  std::filesystem::path p = std::filesystem::absolute(path, ec);
  return ec ? path : p.string();
}

}  // namespace

bool write_recorded_tones() {
  const Options& o = options();
  if (!o.headless || o.tones.empty()) return true;
  std::ostringstream text;
  for (const Tone& t : recorded_tones()) text << t.frequency << ' ' << t.duration_ms << '\n';
  clear_recorded_tones();
  // Made even when no tone was recorded, so that a record that cannot be written is known.
  UniqueFd fd(::open(o.tones.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666));
  int failure = fd ? write_all(fd.get(), text.str()) : errno;
  if (const int closed = fd.close(); failure == 0) failure = closed;
  if (failure == 0) return true;
  std::fprintf(stderr, "%s: the tone record cannot be written to %s: %s\n", program_name(),
               o.tones.c_str(), std::strerror(failure));
  return false;
}

Options parse_options(int argc, char** argv) {
  ::signal(SIGXFSZ, SIG_IGN);
  Options o;
  if (argc > 0) o.program_path = argv[0];
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&](std::string& into) {
      if (i + 1 < argc) into = argv[++i];
    };
    const bool screen_option = a == "--headless" || a == "--keys" || a == "--dump-screen" ||
                               a == "--dump-attributes" || a == "--tones";
    if (screen_option && o.screen_option.empty()) o.screen_option = a;
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--keys") {
      value(o.keys);
    } else if (a == "--dump-screen") {
      value(o.dump_screen);
      o.dump_screen = absolute(o.dump_screen);
    } else if (a == "--dump-attributes") {
      value(o.dump_attributes);
      o.dump_attributes = absolute(o.dump_attributes);
    } else if (a == "--tones") {
      value(o.tones);
      o.tones = absolute(o.tones);
    } else {
      o.args.push_back(a);
    }
  }
  return o;
}

const char* program_name() { return program_invocation_short_name; }

const Options& current_options() { return options(); }

std::string remaining_key_script() { return backend().remaining_script(); }

int run_without_screen(const std::function<int()>& body) {
  const char* what = "an unexpected failure";
  try {
    return body();
  } catch (const std::bad_alloc&) {
    what = "out of memory";
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: %s\n", program_name(), e.what());
    return kExitUnexpected;
  } catch (...) {
  }
  std::fprintf(stderr, "%s: %s\n", program_name(), what);
  return kExitUnexpected;
}

void keep_final_screen() { keep_screen() = true; }

void end_program(int code) { throw ExitRequest{code}; }

int run_program(int argc, char** argv, const std::function<int(const Options&)>& body) {
  options() = parse_options(argc, argv);
  reread_environment();
  int code = 0;
  try {
    reset_text_screen();
    set_backend(options().headless ? make_headless_backend(options().keys)
                                   : make_terminal_backend());
    // A headless run ended by a signal from outside still leaves its screen in the records.
    if (options().headless) terminal_signals::install_headless(write_dumps);
    std::function<int()> part = [&] { return body(options()); };
    for (;;) {
      try {
        code = part();
        break;
      } catch (PartnerStart& start) {
        part = std::move(start.next);  // the program before is gone from the stack now
      }
    }
  } catch (const ExitRequest& e) {
    code = e.code;
  } catch (const KeyScriptError& e) {
    backend().shutdown();
    std::fprintf(stderr, "%s: %s\n", program_name(), e.what());
    return kExitBadKeyScript;
  } catch (const NoTerminal& e) {
    std::fprintf(stderr, "%s: %s\n", program_name(), e.what());
    return kExitNoTerminal;
  } catch (const std::exception& e) {
    backend().shutdown();
    std::fprintf(stderr, "%s: %s\n", program_name(), e.what());
    finish_outputs();
    return kExitUnexpected;
  }
  if (keep_screen()) {
    backend().shutdown_keeping_screen();
  } else {
    backend().shutdown();
  }
  // A run whose records cannot be written has failed, whatever the program said.
  if (!finish_outputs() && code == 0) return kExitRecordsNotWritten;
  return code;
}

}  // namespace plat
