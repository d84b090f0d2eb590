// The spreadsheet and graph exports, written line by line (CR LF) to the report file.
#include "report/exports.h"

#include <algorithm>

#include "report/report_output.h"

namespace rpt {

namespace {

// The graph program takes at most this many series; later codes are left out.
constexpr int kGraphSeries = 52;

// Rows begun since the header; the graph writes only the first kGraphSeries of them.
int rows_begun = 0;

bool graph_row() { return out.to_grf && rows_begun <= kGraphSeries; }

void line(std::string_view text) { report_file.write_line(text); }

void quoted(std::string_view text) {
  report_file.write("\"");
  report_file.write(text);
  report_file.write_line("\"");
}

void number_pair(int first, int second) {
  line(std::to_string(first) + "," + std::to_string(second));
}

// A blank, the digits and a blank.
void printed_integer(int value) { line(" " + std::to_string(value) + " "); }

}  // namespace

void export_header(ExportShape shape, int marked_codes) {
  rows_begun = 0;
  const bool months = shape == ExportShape::kTwelveMonths;
  if (out.to_dif) {
    line("TABLE");
    line("0,1");
    quoted("");
    line("VECTORS");
    line(months ? "0,13" : "0,2");
    quoted("");
    line("TUPLES");
    line("0," + std::to_string(marked_codes));
    quoted("");
    line("DATA");
    line("0,0");
    quoted("");
  } else if (out.to_grf) {
    line("GRAPH 1.0");
    number_pair(52, 16);
    number_pair(std::min(marked_codes, kGraphSeries), months ? 12 : 1);
  }
}

void export_row_start(const std::string& code_name) {
  ++rows_begun;
  if (out.to_dif) {
    line("-1,0");
    line("BOT");
    line("1,0");
    quoted(code_name);
  } else if (graph_row()) {
    line(code_name);
  }
}

void export_row_values(std::span<const std::string> values) {
  if (out.to_dif) {
    for (const std::string& value : values) {
      if (value.find_first_not_of(' ') == std::string::npos) {
        // No amount (a month outside the range): an empty text value. A number value without
        // digits is no valid DIF value, and spreadsheets show an error cell for it.
        line("1,0");
        quoted("");
      } else {
        report_file.write("0,");
        line(value);
        line("V");
      }
    }
  } else if (graph_row()) {
    for (const std::string& value : values) line(value);
  }
}

void export_trailer(ExportShape shape, const std::string& title) {
  if (out.to_dif) {
    line("-1,0");
    line("EOD");
  } else if (out.to_grf) {
    if (shape == ExportShape::kTwelveMonths) {
      for (const char* month :
           {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"}) {
        line(month);
      }
    } else {
      line("Amount");
    }
    line(title);
    line("10,600,20,150,90,30,50,1,0,1,0,0,\" 1 \",15");
    printed_integer(3);
    line("ABCDEFGHIJKLMNOP");
    printed_integer(0);
    report_file.close();
  }
}

}  // namespace rpt
