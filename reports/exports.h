// The spreadsheet (.DIF, the Data Interchange Format) and graph (.GRF) exports of the budget
// code summaries, line by line (each line is written with CR LF): the header for the number of
// marked codes, one tuple or series per code with its values, and the trailer, which a
// cancelled report never reaches. The summaries' text (report_text.h) hands its export target
// these four steps beside its lines: a code's row before its line, the trailer after the
// totals.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace reports {

// One value per code (reports 1 and 3) or twelve, January to December (report 2).
enum class ExportShape { kOneValue, kTwelveMonths };

// What a summary hands its export. The text destinations take none of it.
class ExportTarget {
 public:
  virtual ~ExportTarget() = default;
  virtual void table_header(ExportShape /*shape*/, int /*marked_codes*/) {}
  virtual void row_start(const std::string& /*code_name*/) {}
  // The code's values: its amount column (12 characters) or its twelve month cells (13 each,
  // blanks for months outside the range).
  virtual void row_values(std::span<const std::string> /*values*/) {}
  // title is the report's first title line.
  virtual void table_end(ExportShape /*shape*/, const std::string& /*title*/) {}
};

// Takes each line of an export (without its line end).
using ExportLine = std::function<void(std::string_view line)>;

// The spreadsheet: a header of its vectors and tuples, one tuple per code with its values.
class DifWriter : public ExportTarget {
 public:
  explicit DifWriter(ExportLine put) : put_(std::move(put)) {}
  void table_header(ExportShape shape, int marked_codes) override;
  void row_start(const std::string& code_name) override;
  void row_values(std::span<const std::string> values) override;
  void table_end(ExportShape shape, const std::string& title) override;

 private:
  void quoted(std::string_view text);
  ExportLine put_;
};

// The graph: its size, one series per code (the first 52), the category labels, the title and
// the closing lines.
class GrfWriter : public ExportTarget {
 public:
  explicit GrfWriter(ExportLine put) : put_(std::move(put)) {}
  void table_header(ExportShape shape, int marked_codes) override;
  void row_start(const std::string& code_name) override;
  void row_values(std::span<const std::string> values) override;
  void table_end(ExportShape shape, const std::string& title) override;

 private:
  bool graph_row() const;
  ExportLine put_;
  int rows_begun_ = 0;  // rows begun since the header; only the first 52 are written
};

}  // namespace reports
