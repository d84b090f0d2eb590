// The installer's command lines. "LHA e [/switches] ARCHIVE" (the archiver named as "LHA",
// "A:LHA", "\DIST\LHA.EXE" in any case) extracts the archive into the current directory with
// the system's archiver, started with an argument vector, never through a shell: existing files
// are overwritten and the archive's directory names left out (lha -xfi ARCHIVE). Archives carry
// no host file modes, so a file the extraction wrote that starts like a program (ELF or "#!")
// is made executable for those who may read it. Every other line (COPY) is the platform's
// command interpreter's.
#pragma once

#include <string_view>

namespace install {

// Carries out one command line. True when it did its work: the archiver ran and ended with exit
// status 0, COPY copied its file. What went wrong is on the screen, as the command said it.
bool run_command(std::string_view command_line);

}  // namespace install
