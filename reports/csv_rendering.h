// A report's table (report_table.h) as comma-separated values (RFC 4180: a header of the
// column names, CR LF after each record, a field in double quotes when it holds a comma, a
// double quote or a line end) and as tab-separated values (LF after each record; a tab or line
// end inside a field becomes a blank). Amounts are plain decimals (none for a number too large
// to be one), flags "x" or nothing.
#pragma once

#include <string>

#include "reports/report_table.h"

namespace reports {

std::string csv_text(const ReportTable& table);
std::string tsv_text(const ReportTable& table);

// A cell as both write it.
std::string cell_text(const Cell& cell);

}  // namespace reports
