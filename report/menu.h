// Start-up of report, the report menu, the combine prompt, the quit question, the hand-back to
// the main program and the general error handler.
#pragma once

#include <optional>
#include <string>

#include "report/handover.h"

namespace rpt {

// The block of a readable hand-over with report_request on; nothing otherwise, and then report
// ends at once, before the screen is taken.
std::optional<HandOver> requested_handover(const std::string& handover_path);
// The whole program after the platform started: runs the menu on the block until the
// hand-back or the quit. Returns the exit code.
int report_main(const std::string& handover_path, HandOver handed);
// The same, reading the hand-over first (ends silently without one).
int report_main(const std::string& handover_path);
void report_menu();
// The quit question: returns only when the user does not confirm; otherwise the farewell
// screen, and the program ends.
void confirm_quit();
void combine_accounts();
// The report file and the accounts' files, closed before report ends.
void close_all_files();

}  // namespace rpt
