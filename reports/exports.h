// The spreadsheet (.DIF, the Data Interchange Format) and graph (.GRF) exports of the budget
// code summaries, line by line (each line is written with CR LF): the header for the number of
// marked codes, one tuple or series per code with its values, and the trailer, which a
// cancelled report never reaches. The values are the summary's amounts, written as the
// report's text formats them (12 characters for one value, 13 for a month); a value that is
// none (a month outside the range, a code of neither type) is an empty cell.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace reports {

// One value per code (reports 1 and 3) or twelve, January to December (report 2).
enum class ExportShape { kOneValue, kTwelveMonths };

// An amount of a code's row, or none.
using ExportValue = std::optional<double>;

// What a summary hands its export, each step beside the line of its text that shows the same
// (a code's row begins before its line; its values follow its line or lines). The text
// destinations take none of it.
class ExportTarget {
 public:
  virtual ~ExportTarget() = default;
  virtual void table_header(ExportShape /*shape*/, int /*marked_codes*/) {}
  virtual void row_start(std::string_view /*code_name*/) {}
  virtual void row_values(std::span<const ExportValue> /*values*/) {}
  // title is the report's first title line.
  virtual void table_end(ExportShape /*shape*/, std::string_view /*title*/) {}
};

// Takes each line of an export (without its line end).
using ExportLine = std::function<void(std::string_view line)>;

// The spreadsheet: a header of its vectors and tuples, one tuple per code with its values.
class DifWriter : public ExportTarget {
 public:
  explicit DifWriter(ExportLine put) : put_(std::move(put)) {}
  void table_header(ExportShape shape, int marked_codes) override;
  void row_start(std::string_view code_name) override;
  void row_values(std::span<const ExportValue> values) override;
  void table_end(ExportShape shape, std::string_view title) override;

 private:
  void quoted(std::string_view text);
  ExportLine put_;
  int width_ = 12;  // of the values' text, by the shape of the header
};

// The graph: its size, one series per code (the first 52), the category labels, the title and
// the closing lines.
class GrfWriter : public ExportTarget {
 public:
  explicit GrfWriter(ExportLine put) : put_(std::move(put)) {}
  void table_header(ExportShape shape, int marked_codes) override;
  void row_start(std::string_view code_name) override;
  void row_values(std::span<const ExportValue> values) override;
  void table_end(ExportShape shape, std::string_view title) override;

 private:
  bool graph_row() const;
  ExportLine put_;
  int width_ = 12;
  int rows_begun_ = 0;  // rows begun since the header; only the first 52 are written
};

}  // namespace reports
