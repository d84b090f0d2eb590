// Starting other programs as child processes: with an argument vector, never through a shell
// (the one exception is a setting the user wrote as a shell command, started with /bin/sh -c),
// waiting for them, and ending them when they are no longer wanted.
#pragma once

#include <string>
#include <vector>

namespace plat {

// Whether the child leads a process group of its own, so that ending it ends whatever it
// started as well.
enum class ProcessGroup { kShared, kOwn };

// Starts a program (the first word, looked for on PATH when it holds no "/") with the words
// as its arguments. Its standard input, output and error are the descriptors given (-1:
// /dev/null); it starts in directory (empty: this process's) with the default signal
// handling and no signal blocked. Returns its process id, or -1 with errno set.
int start_program(const std::vector<std::string>& words, int input_fd, int output_fd, int error_fd,
                  const std::string& directory = "", ProcessGroup group = ProcessGroup::kShared);
// Waits for a started program to end; its exit status, or -1.
int wait_program(int pid);
// Gives a child started with ProcessGroup::kOwn grace_ms to end by itself; then its process
// group gets SIGTERM, and SIGKILL a moment later. The child is reaped. Returns its wait status
// when it ended by itself, -1 when it was stopped. Async-signal-safe, so it also serves in the
// end actions.
int stop_program(int pid, int grace_ms);

}  // namespace plat
