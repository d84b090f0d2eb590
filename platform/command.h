// The command interpreter. Interactive: $SHELL (else /bin/sh) gets the terminal in its normal
// mode; the screen is reclaimed and redrawn after it. One command line (the installer): COPY is
// carried out in process, without handing any text to a shell; a program the caller knows (the
// installer's archiver) is started with an argument vector, and a program that ends while it
// runs ends it (and all it started) first. What a command prints goes onto the text screen from
// the cursor, scrolling.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace plat {

// Runs the user's shell and waits for it. False when it could not be started. Headless, the
// shell gets no terminal: its input and output are /dev/null, so it ends at once.
bool run_interactive_shell();

// Carries out one command line: COPY, or "Bad command or file name". True when COPY copied its
// file. What went wrong is on the screen, as the command said it.
bool run_command_line(std::string_view command_line);

// How a program run_shown started ended.
struct ShownRun {
  int start_error = 0;  // errno when it could not be started (ENOENT: no such program)
  int status = -1;      // its wait status once it ran
};
// Runs the program (an argument vector, found on PATH) in the host directory and waits for it.
// Its output goes onto the text screen line by line: a lone CR starts its line again, a
// backspace takes back a character, tabs go to the next multiple of 8, other control bytes are
// dropped, UTF-8 becomes code page 437. The directory's listing is read afresh afterwards.
ShownRun run_shown(const std::vector<std::string>& argv, const std::string& host_directory);

// The words of a command line, split at blanks and tabs, no shell. A double quote begins or
// ends a part of a word in which blanks and tabs are kept (the quote itself is not); within
// it two double quotes stand for one.
std::vector<std::string> command_words(std::string_view command_line);
// A word as a command line holds it: unchanged when it holds no blank, tab or double quote,
// else in double quotes (its own double quotes doubled).
std::string command_word(std::string_view word);

}  // namespace plat
