// Program chaining: the other program is started in place of this one (exec), found beside
// the running program or on PATH, its name matched case-insensitively with or without ".EXE".
// The headless options and the rest of the key script go along.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace plat {

// Does not return on success (the terminal is restored first). Raises DosError 53 when the
// program cannot be found or started.
[[noreturn]] void chain_to(std::string_view program_name, const std::vector<std::string>& args);

// Where chain_to would find the program; empty when nowhere.
std::string find_program(std::string_view program_name);

// Tests replace exec: the hook receives the resolved program and arguments and chain_to then
// ends the program with ExitRequest{0}.
using ChainHook = void (*)(const std::string& program, const std::vector<std::string>& args);
void set_chain_hook(ChainHook hook);

}  // namespace plat
