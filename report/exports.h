// The spreadsheet (.DIF, the Data Interchange Format) and graph (.GRF) exports of the budget
// code summaries. They go into the report file when the disk file's name chose one of them
// (out.to_dif, out.to_grf); for any other destination every writer does nothing. The report
// calls them at four points: the header, each code's row start and row values, the trailer.
#pragma once

#include <span>
#include <string>

namespace rpt {

// One value per code (reports 1 and 3) or twelve, January to December (report 2).
enum class ExportShape { kOneValue, kTwelveMonths };

// The header, for the number of marked codes.
void export_header(ExportShape shape, int marked_codes);
// A code's row begins: the spreadsheet's tuple start, the graph's series name.
void export_row_start(const std::string& code_name);
// The values of the row begun last.
void export_row_values(std::span<const std::string> values);
// The end: the spreadsheet's end lines, or the graph's category labels and closing lines
// (title is the report's first title line), after which the graph file is closed.
void export_trailer(ExportShape shape, const std::string& title);

}  // namespace rpt
