// Start-up of report, the report menu, the combine prompt, the hand-back to the main program
// and the general error handler.
#pragma once

#include <string>

namespace rpt {

// True when the file is a readable hand-over with report_request on. Without one report ends
// at once, before the screen is taken.
bool report_requested(const std::string& handover_path);
// The whole program after the platform started: reads the hand-over (ends silently without
// one), runs the menu until the hand-back or the quit. Returns the exit code.
int report_main(const std::string& handover_path);
void report_menu();
void combine_accounts();
// The report file and the accounts' files, closed before report ends.
void close_all_files();

}  // namespace rpt
