// Report output: the destination question (its answer is a sink, destinations.h), page
// headers, counted report lines with the cancel check and page breaks, the screen echo of every
// line, and the closing "End of Report" step that every report shares.
#pragma once

#include <memory>
#include <string>

#include "report/destinations.h"

namespace rpt {

// The output of one report run: the chosen sink, the page and line counts, the titles and
// headings of its pages. The menu owns one and hands it to the report it starts; a report's
// routines print through it.
class Output {
 public:
  std::unique_ptr<Sink> sink;  // none before a destination is chosen: lines are only echoed
  std::string output_name;
  std::string report_line;
  int page_number = 0;
  int line_number = 1000;
  int report_indent = 0;
  std::string title_line_1, title_line_2, title_line_3;
  std::string header_line_1, header_line_2, header_line_3;
  bool keep_together = false;
  bool cancelled = false;  // the user cancelled the output (at a pause, or with a key typed)
  // The letter of the destination chosen last (S, P or D), offered by the question; it comes
  // with the hand-over and goes back with it.
  std::string last_destination;

  // The sink of the destination the user chose; none when the user left with Esc.
  void ask_destination();
  // False when the user left the name question or may not overwrite the file.
  bool ask_disk_file();
  // The sink of the file output_name, its kind chosen by the name.
  void open_output_file();
  // The sink given up, what the menu does each time it is shown: a file whose report did not
  // reach its end leaves the earlier file of its name as it was.
  void close_output_file();
  void print_page_header();
  void print_report_line();
  // The text as a counted report line; false once the output is cancelled.
  bool print_line(std::string text);
  void print_blank_line();
  void emit_line();
  // The closing step; the report's file then takes its name's place.
  void end_report();
  // The common start of reports that allow no export: ask_destination, refusing .DIF/.GRF and
  // asking again; false when the user left with Esc.
  bool ask_destination_no_export();

 private:
  void emit(const std::string& line);
  bool to_screen() const;
  bool cancel_asked();
};

void refuse_export();

}  // namespace rpt
