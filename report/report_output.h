// Report output: the destination question, the report file, page headers, counted report
// lines with the cancel check and page breaks, the screen echo with its pauses, and the
// closing "End of Report" step that every report shares.
#pragma once

#include <string>

#include "platform/files.h"

namespace rpt {

struct OutputState {
  bool to_screen = false, to_printer = false, to_disk = false;
  bool to_dif = false, to_grf = false;
  bool screen_pause = false;
  int screen_line_count = 0;
  std::string output_name;
  bool output_open = false;
  std::string report_line;
  int page_number = 0;
  int line_number = 1000;
  int report_indent = 0;
  std::string title_line_1, title_line_2, title_line_3;
  std::string header_line_1, header_line_2, header_line_3;
  bool keep_together = false;
};

extern OutputState out;
// The report file (file 3); the exports write their contents to it as well.
extern plat::TextOutput report_file;

inline const std::string kFormFeedLine = "\f";

void ask_destination();
// False when the user left the name question or may not overwrite the file.
bool ask_disk_file();
void open_output_file();
void close_output_file();  // what the menu does each time it is shown
void refuse_export();
void print_page_header();
void print_report_line();
// The text as a counted report line; false once the output is cancelled.
bool print_line(std::string text);
void print_blank_line();
void emit_line();
void end_report();
// The common start of reports that allow no export: ask_destination, refusing .DIF/.GRF and
// asking again; false when the user left with Esc.
bool ask_destination_no_export();

}  // namespace rpt
