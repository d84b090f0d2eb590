// Whole reports as the files the report program writes for the same answers, for brack2's
// command line: the disk file of the text (its pages as the profile says, ended as "End of
// Report" ends it when the answer is not N), the same lines in UTF-8, and the spreadsheet and
// graph exports of reports 1 to 3. Each goes into its sink line by line as it is made.
#pragma once

#include "reports/byte_sink.h"
#include "reports/run.h"

namespace reports {

// Reports 1 to 9 (another number raises std::invalid_argument).
// Code page 437, CR LF after each line (a form feed ends a page as "\f" CR LF).
void dos_text(int report, Run& run, const Answers& answers, const ByteSink& out);
// The same lines in UTF-8, LF after each (a form-feed line stays "\f").
void utf8_text(int report, Run& run, const Answers& answers, const ByteSink& out);

enum class ExportFile { kDif, kGrf };
// Reports 1 to 3 only (find_report_kind(report)->exports; another raises
// std::invalid_argument).
void export_file(int report, ExportFile file, Run& run, const Answers& answers,
                 const ByteSink& out);

}  // namespace reports
