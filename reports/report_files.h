// Whole reports for brack2's command line: the files the report program writes for the same
// answers (the disk file of the text, its pages as the profile says, ended as "End of Report"
// ends it when the answer is not N; the same lines in UTF-8; the stream it sends the printer;
// the spreadsheet and graph exports of the reports that have them), and the report as a table with
// its heading. Each computes the report once from the catalogue's entry and goes into its sink line
// by line as it is made.
#pragma once

#include <string>

#include "reports/byte_sink.h"
#include "reports/report_table.h"
#include "reports/run.h"

namespace reports {

// Reports 1 to 9 (another number raises std::invalid_argument).
// Code page 437, CR LF after each line (a form feed ends a page as "\f" CR LF).
void dos_text(int report, const Run& run, const ByteSink& out);
// The same lines in UTF-8, LF after each (a form-feed line stays "\f").
void utf8_text(int report, const Run& run, const ByteSink& out);
// The same pages as the report program sends them to the printer (printer_stream.h).
void printer_text(int report, const Run& run, const ByteSink& out);

enum class ExportFile { kDif, kGrf };
// The reports with exports only (another raises std::invalid_argument).
void export_file(int report, ExportFile file, const Run& run, const ByteSink& out);

// The table of the report into rows, and for a report with exports its graph file (when
// graph_file is given), from one computation. this_year places the two-digit years of the dates
// in their century (formats::year_with_century). Raises as the report raises on damage.
void report_table(int report, const Run& run, int this_year, TableRows& rows,
                  std::string* graph_file = nullptr);
// The report's titles, its account or accounts and what its questions were answered.
ReportHeading report_heading(int report, const Run& run, int this_year);

}  // namespace reports
