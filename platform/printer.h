// The printer ports. LPT1 and LPT2 are BRACK_LPT1 and BRACK_LPT2: a file path (appended to)
// or "|command" (a pipe to a command of the user's own, run by /bin/sh -c in a process group
// of its own). Unset: the files LPT1.PRN and LPT2.PRN in the current directory. Bytes go out
// unchanged.
//
// Each report is one print job: a port is opened on the first byte of a job and closed by
// close_printers(). A command's own output is discarded; when its job ends its input is
// closed and the program waits for it to read everything and end, however long it takes,
// unless the user gives the job up. A job given up ends its command at once, together with
// whatever it started; so does a signal that ends the program: no command is left running.
#pragma once

#include <functional>
#include <source_location>
#include <string_view>

namespace plat {

// Looks at the keyboard while a port cannot take more (a command that does not read, a busy
// device); true gives the job up. Called again and again, the display brought up to date.
// Headless, a port that has taken nothing for a second is a wait for a key like any other: the
// next key of the script is typed (with the script used up the program ends, exit code 3).
using PrinterWait = std::function<bool()>;

// port 0 = LPT1, 1 = LPT2 (another number raises 68). A port that cannot be opened or
// written raises DosError 57 (device I/O), and the next write opens it afresh. A write never
// waits for a port without looking at the keyboard through `give_up`; once the job is given
// up, what is sent to the port is dropped until close_printers().
void printer_write(int port, std::string_view bytes, const PrinterWait& give_up = {},
                   std::source_location where = std::source_location::current());
// Gives the port's print job up at once (the user cancelled it): its command is ended, and
// what is sent to the port is dropped until close_printers().
void give_up_printer(int port);
// Ends the print jobs: waits for each command to end, the display kept up to date and
// `give_up` asked again and again while it runs (true gives the job up); without one it waits
// until the command ends. Raises 57 when a command ended by itself with a failure (a job given
// up is no failure).
void close_printers(const PrinterWait& give_up = {},
                    std::source_location where = std::source_location::current());

}  // namespace plat
