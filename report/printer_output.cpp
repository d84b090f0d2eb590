// Stub until this module is written.
#include "report/printer_output.h"

namespace rpt {

bool output_cancelled = false;
bool overwrite_ok = false;
std::string pair_data_name;
void wait_printer_ready() {}
void print_raw(const std::string&) {}
void show_pause_hint() {}
void check_pause_key() {}
void confirm_overwrite(const std::string&) {}
void ask_output_name(std::string&) {}

}  // namespace rpt
