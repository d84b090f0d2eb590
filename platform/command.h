// The command interpreter. Interactive: $SHELL (else /bin/sh) gets the terminal in its normal
// mode; the screen is reclaimed and redrawn after it. One command line (the installer): COPY
// and the LHA archiver are carried out without handing any text to a shell: COPY copies in
// process, "LHA e /mc ARCHIVE" starts the system's archiver with an argument vector to extract
// into the current directory, overwriting; a program that ends while it runs ends it (and all
// it started) first. What a command prints goes onto the text screen from the cursor,
// scrolling.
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

// The words of a command line, split at blanks and tabs, no shell. A double quote begins or
// ends a part of a word in which blanks and tabs are kept (the quote itself is not); within
// it two double quotes stand for one.
std::vector<std::string> command_words(std::string_view command_line);
// A word as a command line holds it: unchanged when it holds no blank, tab or double quote,
// else in double quotes (its own double quotes doubled).
std::string command_word(std::string_view word);

}  // namespace plat
