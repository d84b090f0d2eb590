// The printer ports. LPT1 and LPT2 are BRACK_LPT1 and BRACK_LPT2: a file path (appended to)
// or "|command" (a pipe, started without a shell from the words of the command). Unset: the
// files LPT1.PRN and LPT2.PRN in the current directory. Bytes go out unchanged.
#pragma once

#include <source_location>
#include <string_view>

namespace plat {

// port 0 = LPT1, 1 = LPT2 (another number raises 68). A port that cannot be opened or
// written raises DosError 57 (device I/O); the port is opened on first use and kept open
// until close_printers() or a failed write. A command's own output is discarded.
void printer_write(int port, std::string_view bytes,
                   std::source_location where = std::source_location::current());
void close_printers();

}  // namespace plat
