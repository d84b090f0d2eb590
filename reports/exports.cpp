// The spreadsheet and graph exports, written line by line.
#include "reports/exports.h"

#include <algorithm>
#include <string>

#include "formats/graph_file.h"
#include "formats/money.h"

namespace reports {
namespace {

// The width of a value's text: a code's amount column, or a month's cell.
int value_width(ExportShape shape) { return shape == ExportShape::kTwelveMonths ? 13 : 12; }

}  // namespace

void DifWriter::quoted(std::string_view text) {
  std::string line(1, '"');
  line.append(text).push_back('"');
  put_(line);
}

void DifWriter::table_header(ExportShape shape, int marked_codes) {
  const bool months = shape == ExportShape::kTwelveMonths;
  width_ = value_width(shape);
  put_("TABLE");
  put_("0,1");
  quoted("");
  put_("VECTORS");
  put_(months ? "0,13" : "0,2");
  quoted("");
  put_("TUPLES");
  put_("0," + std::to_string(marked_codes));
  quoted("");
  put_("DATA");
  put_("0,0");
  quoted("");
}

void DifWriter::row_start(std::string_view code_name) {
  put_("-1,0");
  put_("BOT");
  put_("1,0");
  quoted(code_name);
}

void DifWriter::row_values(std::span<const ExportValue> values) {
  for (const ExportValue& value : values) {
    if (!value) {
      // No amount: an empty text value. A number value without digits is no valid DIF value,
      // and spreadsheets show an error cell for it.
      put_("1,0");
      quoted("");
    } else {
      put_("0," + formats::format_amount(*value, width_));
      put_("V");
    }
  }
}

void DifWriter::table_end(ExportShape /*shape*/, std::string_view /*title*/) {
  put_("-1,0");
  put_("EOD");
}

// The graph file holds at most 52 series; later codes are left out.
bool GrfWriter::graph_row() const { return rows_begun_ <= formats::kMostGraphSeries; }

void GrfWriter::table_header(ExportShape shape, int marked_codes) {
  rows_begun_ = 0;
  width_ = value_width(shape);
  put_("GRAPH 1.0");
  put_("52,16");
  put_(std::to_string(std::min(marked_codes, formats::kMostGraphSeries)) + "," +
       (shape == ExportShape::kTwelveMonths ? "12" : "1"));
}

void GrfWriter::row_start(std::string_view code_name) {
  ++rows_begun_;
  if (graph_row()) put_(code_name);
}

// A value that is none is the blanks of its width.
void GrfWriter::row_values(std::span<const ExportValue> values) {
  if (!graph_row()) return;
  for (const ExportValue& value : values) {
    put_(value ? formats::format_amount(*value, width_)
               : std::string(static_cast<std::size_t>(width_), ' '));
  }
}

void GrfWriter::table_end(ExportShape shape, std::string_view title) {
  if (shape == ExportShape::kTwelveMonths) {
    for (const char* month :
         {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"}) {
      put_(month);
    }
  } else {
    put_("Amount");
  }
  put_(title);
  put_("10,600,20,150,90,30,50,1,0,1,0,0,\" 1 \",15");
  put_(" 3 ");  // the printed integers 3 and 0: a blank, the digits, a blank
  put_("ABCDEFGHIJKLMNOP");
  put_(" 0 ");
}

}  // namespace reports
