// What the tests read back from reports written from the command line: the rows of CSV and
// TSV, the figures of a text report's lines, and the interactive run that answers the same
// questions with keys.
#pragma once

#include <string>
#include <vector>

namespace tables {

// The records of CSV as RFC 4180 writes its fields (in double quotes where they hold a comma, a
// quote or a line end), LF after each record (as --format csv and hledger write them); each
// record's fields. A malformed text (a CR outside quotes too) fails the test.
std::vector<std::vector<std::string>> read_csv(const std::string& text);
// Tab-separated values: a header and rows, fields split at tabs, LF between records.
std::vector<std::vector<std::string>> read_tsv(const std::string& text);

// The number of an amount as a report prints it (".00", "-12.50", "1234.50"), in cents.
long long cents(const std::string& text);

// A text in code page 437 as UTF-8 with LF line ends, as --format txt gives the disk file.
std::string as_txt(const std::string& dos);

// The questions of a report and how the interactive program is told them.
struct Answers {
  int report = 1;
  std::string second = {};  // an account to combine; empty: none
  // Date texts; empty: the date question's offer is kept (this year's first or last day, which
  // the command line gives as -p "this year", or as the ISO date of that day).
  std::string low = {}, high = {};
  std::string code_keys = {};            // the keys of the code list (reports 1, 2, 3, 6, 8)
  std::vector<std::string> codes = {};   // the same codes by name for --code; empty: every code
  std::vector<std::string> payees = {};  // reports 7 and 8
};

// The disk file of the report that the interactive program writes in dir (brack2 on CHECKING,
// started headless with keys that give the answers), under the name (.DIF and .GRF export).
std::string interactive_report(const std::string& dir, const Answers& answers,
                               const std::string& out_name = "INTER.OUT");
// What the interactive program sends to the printer for the same answers (the file LPT1.PRN in
// dir, BRACK_LPT1 unset).
std::string interactive_printout(const std::string& dir, const Answers& answers);
// The command line that asks the same, in the format.
std::vector<std::string> command_line(const Answers& answers, const std::string& format);

}  // namespace tables
