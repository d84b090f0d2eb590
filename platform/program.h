// A program's life on the platform: the command-line options every program shares
// (--headless --keys SCRIPT --dump-screen FILE --dump-attributes FILE --tones FILE), choosing the
// backend, the one way to end (restoring the terminal, writing the headless dump), and the exit
// request that carries an exit code up to main.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace plat {

struct Options {
  bool headless = false;
  std::string keys;             // key script (headless)
  std::string dump_screen;      // file that receives the final screen (headless)
  std::string dump_attributes;  // file that receives its attributes and cursor (headless)
  std::string tones;  // file that receives the recorded tones, one "HZ MS" line each (headless)
  std::string screen_option;      // the first of the options above given ("--dump-screen"), if any
  std::string program_path;       // argv[0]
  std::vector<std::string> args;  // what is left after the platform's options
};

// The exit statuses the platform ends a program with.
inline constexpr int kExitTerminalGone = 1;       // the terminal's input came to its end
inline constexpr int kExitRecordsNotWritten = 1;  // headless: a dump or tone record not written
inline constexpr int kExitBadKeyScript = 2;       // a headless key script that cannot be read
inline constexpr int kExitScriptUsedUp = 3;       // headless: a key waited for, the script used up
inline constexpr int kExitNoTerminal = 4;     // no terminal to run in, or one curses cannot drive
inline constexpr int kExitUnexpected = 70;    // an unexpected failure
inline constexpr int kExitInterrupted = 130;  // Ctrl-C, as a shell reports it

// The name the program was started by, argv[0] without its directory ("brackenfolio",
// "brack2"), for its help, its version and every message on standard error. A program started
// by another in a chain carries the name of the chain's first program.
const char* program_name();

// The terminal backend cannot start: standard input or output is no terminal, or the
// terminal cannot be driven. run_program says so on standard error and ends with
// kExitNoTerminal.
struct NoTerminal : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Takes the platform's options out of argv. Unknown options stay in args. Every program calls
// it first, so it also sets what holds for the whole run: a write past the file-size limit
// fails as on a full disk (error 61) instead of ending the program with SIGXFSZ.
Options parse_options(int argc, char** argv);

// Thrown to end the program with an exit code; run_program turns it into the process's exit.
struct ExitRequest {
  int code = 0;
};

// Thrown by a chain that stays in this process (chain.h): run_program leaves the running
// program's part, its stack unwound, and runs `next` in its place on the same backend; what
// `next` returns or throws counts as the body's.
struct PartnerStart {
  std::function<int()> next;
};

// Runs body on the chosen backend and ends the program properly whatever happens: the
// terminal is restored, the headless dump and tone record are written. Returns the exit code
// for main to return. Unexpected exceptions restore the terminal, print one line on standard
// error and give kExitUnexpected.
int run_program(int argc, char** argv, const std::function<int(const Options&)>& body);

// Runs the body of a program, or of a way of starting one, that opens no screen (the command
// line's reports, journal and sample, the chart program): an exception that reaches it (memory
// run out, a file-system failure such as a working directory removed under it) is one line on
// standard error and kExitUnexpected, never an abort. Returns the exit code for main.
int run_without_screen(const std::function<int()>& body);

// The screen the program ends on stays in the terminal with its colours, the cursor where the
// program left it, as a closing screen stayed on the DOS screen.
void keep_final_screen();

// Ends the program now with the exit code (throws ExitRequest).
[[noreturn]] void end_program(int code);

// The options the running program was started with (headless options are passed on when
// one program starts another).
const Options& current_options();

// Appends the tones recorded so far to the --tones file (headless) and forgets them; done at
// the end and before one program starts another. A file that cannot be written is said in a
// line on standard error; false then.
bool write_recorded_tones();

// The rest of the key script that has not been read yet (headless), for chaining.
std::string remaining_key_script();

}  // namespace plat
