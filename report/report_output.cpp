// Stub until this module is written.
#include "report/report_output.h"

namespace rpt {

OutputState out;
plat::TextOutput report_file;
void ask_destination() {}
void ask_disk_file() {}
void open_output_file() {}
void close_output_file() {}
void refuse_export() {}
void print_page_header() {}
void print_report_line() {}
void print_blank_line() {}
void emit_line() {}
void end_report() {}
bool ask_destination_no_export() { return false; }

}  // namespace rpt
