// `brack2 --report N ...`: one of the nine reports written from the command line, with no
// terminal and no question asked. The files are read as the interactive program reads them
// (BRACK.PRO of the current directory, the account, a second account by the combine question's
// rules, the activity log of report 9), the answers that are not given are the ones the
// questions offer in a new session, and the report is computed once and written in the format
// asked, whole, to standard output or into the --output file (report_request.h has the options
// and the exit statuses).
#pragma once

#include <string>
#include <vector>

namespace brack2 {

// What follows --report on the command line; returns the exit status. A failure is one line on
// standard error and nothing written.
int report_command(const std::vector<std::string>& args);

}  // namespace brack2
