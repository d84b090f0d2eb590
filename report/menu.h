// Start-up of report, the report menu, the combine prompt, the quit question, the hand-back to
// the main program and the general error handler.
#pragma once

#include <optional>
#include <string>

#include "formats/handover.h"
#include "report/program_run.h"

namespace rpt {

// The block of a readable hand-over with report_request on; nothing otherwise, and then report
// ends at once, before the screen is taken.
std::optional<formats::HandOver> requested_handover(const std::string& handover_path);
// The whole program after the platform started: the run of the handed settings and its start
// (program_run.h), the menu until the hand-back or the quit. Returns the exit code.
int report_main(const std::string& handover_path, formats::HandOver handed);
// The same, reading the hand-over first (ends silently without one).
int report_main(const std::string& handover_path);
// The menu passes, each closing the output of the report before it; returns when the user
// asks for the main program again (Esc).
void report_menu(ProgramRun& run);
// The quit question: returns only when the user does not confirm; otherwise the farewell
// screen, the files closed, and the program ends.
void confirm_quit(ProgramRun& run);
void combine_accounts(ProgramRun& run);
// The report file and the accounts' files, closed before report ends.
void close_all_files(ProgramRun& run);

}  // namespace rpt
