// Program chaining: the other program is started in place of this one (exec), found beside
// the running program or on PATH, its name matched case-insensitively with or without ".EXE".
// The headless options and the rest of the key script go along, and the name the chain was
// started by (argv[0]), so that every program of it names itself so. The hand-over travels as a
// file in a private temporary directory that the chain's first program makes.
//
// One binary may hold several programs (run_suite): when the partner found is the running
// program's own file, the partner runs in this process instead, on the same screen, keyboard
// and key script, and the hand-over stays in memory. What the user sees is the same either way.
#pragma once

#include <any>
#include <functional>
#include <source_location>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

// Does not return on success (printers are closed and the terminal restored first). Raises
// DosError 53 when the program cannot be found or is not executable; should the start itself
// fail after the terminal was restored, a line on standard error says so and the program
// ends with exit code 127.
[[noreturn]] void chain_to(std::string_view program_name, const std::vector<std::string>& args,
                           std::source_location where = std::source_location::current());

// The start of a chain: the hand-over file in a fresh private directory (brack2-XXXXXX, mode
// 0700) under the first of $TMPDIR, $XDG_RUNTIME_DIR (the session's directory, in memory on
// most systems: the chain's few files cost less there than on a disk) and /tmp where the
// directory can be made and `write` can put the first block into the file (write raises
// DosError when it cannot). A place that cannot serve is told through `tell` in one line (the
// place and what is wrong there) before the next one is tried. The path of the file, whose
// removal at the end is arranged as remove_handover_at_end does; empty when no place serves.
//
// The session holds a lock on its directory for as long as the chain lives, each program of
// the chain in turn. Before it makes its own, the start removes the directories of this naming
// (and this user) in those places whose session is gone (killed outright, so that it could not
// remove its own), whatever they hold or if empty; one whose lock is held belongs to a live
// session and is left alone.
using HandoverWrite = std::function<void(const std::string& path)>;
using Tell = std::function<void(const std::string& line)>;
std::string start_handover(const HandoverWrite& write, const Tell& tell);
// Where a new block for the hand-over file is written before it takes the file's place.
inline std::string handover_part_file(const std::string& path) { return path + ".new"; }
// The hand-over file (and a block being written to it) and its private directory are removed
// however this program ends (the end of main, a run-time error, a signal), unless it starts
// another in its place: that one takes the hand-over over, and with it the session's lock. A
// file that is not in such a directory is left alone.
void remove_handover_at_end(const std::string& path);

// Where chain_to would find the program; empty when nowhere.
std::string find_program(std::string_view program_name);

// A program of a binary that holds several, by the DOS name chaining looks for ("REPORT").
// `main` runs it when it is started from outside (or by exec); `handed` runs it in this
// process, inside the program run of the partner that handed it the block.
struct SuiteProgram {
  std::string_view name;
  int (*main)(int argc, char** argv);
  int (*handed)(std::any block);
};
// Runs the program of `programs` that the binary was started as (names upper-cased, without
// ".EXE"): the one a chain's exec names, else the one of the name it was started by (a link
// of that name), else the one of its file's name, else the first; and remembers them all for
// the chains of this process. Returns its exit code for main.
int run_suite(int argc, char** argv, std::span<const SuiteProgram> programs);
// The partner of that name is found (as chain_to finds it) as this very binary, which holds it.
bool runs_in_process(std::string_view program_name);

// Hands the block over to the partner program, which takes this one's place: in process, the
// block in memory (moved, not copied), when runs_in_process says so (the program run goes on
// with the partner's part, see program.h); otherwise the block is written by `write` into
// handover_path, or into a new hand-over file (start_handover) when that is empty, and
// chain_to starts the partner with the file's path. Raises as chain_to and write do; DosError
// 75 when no place takes a new hand-over file.
using BlockWrite = std::function<void(const std::string& path, const std::any& block)>;
[[noreturn]] void hand_over(std::string_view program_name, std::any block, const BlockWrite& write,
                            const std::string& handover_path,
                            std::source_location where = std::source_location::current());

// Tests replace exec: the hook receives the resolved program and its arguments (the passed-on
// headless options, then args) and chain_to then ends the program with ExitRequest{0}.
// nullptr puts exec back.
using ChainHook = void (*)(const std::string& program, const std::vector<std::string>& args);
void set_chain_hook(ChainHook hook);

}  // namespace plat
