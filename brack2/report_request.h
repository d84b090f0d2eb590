// The command line of `brack2 --report N|NAME [ACCOUNT] [--second ACCOUNT] [--from DATE]
// [--to DATE] [-b DATE] [-e DATE] [-p PERIOD] [--code NAME]... [--payee TEXT]...
// [--format FORMAT] [--output FILE|-] [--force]`, read into a request (each option also as
// --option=VALUE, -O for --format, -o for --output), the help of each report, and the exit
// statuses of a report from the command line: one for each kind of failure, so that a script
// can tell them apart.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "brack2/date_options.h"
#include "platform/usage.h"
#include "reports/catalogue.h"

namespace brack2 {

// What the report is written as: the disk file's bytes (dos), the same lines in UTF-8 (txt),
// the printer's stream (print), the rows as CSV, TSV or JSON, a web page, and for reports 1 to
// 3 the spreadsheet and graph exports and the chart.
enum class ReportFormat { kDos, kTxt, kPrint, kCsv, kTsv, kJson, kHtml, kDif, kGrf, kSvg };

struct ReportRequest {
  int report = 0;                  // 1-9
  std::string account, second;     // as given; empty: the profile's account / none
  RangeOptions range;              // none given: the whole account
  std::vector<std::string> codes;  // as given; none: every code
  std::vector<std::string> payees;
  ReportFormat format = ReportFormat::kTxt;  // --format's, else --output's extension's
  std::string output;                        // a host path; empty (or "-" given): standard output
  bool force = false;                        // an existing output file may be replaced
};

// The exit statuses, each with what it means for --help and the manual page.
enum class ReportStatus {
  kDone = 0,
  kBadCommandLine = 2,  // an unknown option, a value missing, an option the report takes not
  kUnknownReport = 10,
  kUnknownFormat = 11,
  kFormatRefused = 12,  // a format the report cannot give
  kBadDate = 13,
  kProfileUnreadable = 14,
  kAccountUnreadable = 15,
  kSecondUnreadable = 16,
  kUnknownCode = 17,
  kBadPayees = 18,  // none where the report needs them, or more or longer than the question takes
  kOutputExists = 19,
  kOutputUnwritable = 20,
  kRunTimeError = 21,  // a damaged account or activity log met while the report reads it
};
const std::vector<plat::HelpLine>& report_statuses();

// A request that cannot be carried out: the status, and the one line that says why.
struct ReportFailure : std::runtime_error {
  ReportFailure(ReportStatus s, const std::string& message)
      : std::runtime_error(message), status(s) {}
  ReportStatus status;
};

// The options of --report alone (--second and the range it shares with --journal), for --help.
const std::vector<plat::HelpLine>& report_options();
// The range's options, for --help.
const std::vector<plat::HelpLine>& range_options_help();

// The report a --report value names: its number or its name (in any case); raises
// ReportFailure (kUnknownReport).
const reports::ReportDefinition& named_report(const std::string& given);
// `--report N --help`: the report's options, its formats and columns, and an example.
std::string report_help(const reports::ReportDefinition& report);

// Reads what follows --report; raises ReportFailure.
ReportRequest parse_report_request(const std::vector<std::string>& args);

// The numbers of the reports that take in a second account ("1, 2, 3, 6 and 8"), for --help.
const std::string& combining_reports();

// The format's name on the command line ("csv").
const char* format_name(ReportFormat format);

}  // namespace brack2
