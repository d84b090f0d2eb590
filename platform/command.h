// The command interpreter. Interactive: $SHELL (else /bin/sh) gets the terminal in its normal
// mode; the screen is reclaimed and redrawn after it. One command line (the installer): COPY
// and the LHA archiver are carried out without handing any text to a shell: COPY copies in
// process, "LHA e /mc ARCHIVE" starts the system's archiver with an argument vector to extract
// into the current directory, overwriting. What a command prints goes onto the text screen
// from the cursor, scrolling.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace plat {

// Runs the user's shell and waits for it. False when it could not be started. Headless, the
// shell gets no terminal: its input and output are /dev/null, so it ends at once.
bool run_interactive_shell();

// Carries out one command line. True when it did its work: COPY copied its file, the archiver
// ran and ended with exit status 0. What went wrong is on the screen, as the command said it.
bool run_command_line(std::string_view command_line);

// The words of a command line, split at blanks and tabs; no quoting, no shell.
std::vector<std::string> command_words(std::string_view command_line);

// Starts a program (the first word, looked for on PATH when it holds no "/") with the words
// as its arguments, never through a shell. Its standard input, output and error are the
// descriptors given (-1: /dev/null); it starts in directory (empty: this process's) with
// the default signal handling. Returns its process id, or -1 with errno set.
int start_program(const std::vector<std::string>& words, int input_fd, int output_fd,
                  int error_fd, const std::string& directory = "");
// Waits for a started program to end; its exit status, or -1.
int wait_program(int pid);

}  // namespace plat
