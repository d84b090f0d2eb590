// Around the choice of destination: the printer-ready question, raw printer output, the
// pause-and-cancel check during output, the output file name and the overwrite question.
#pragma once

#include <string>

namespace rpt {

extern bool output_cancelled;
extern bool overwrite_ok;
extern std::string pair_data_name;

void wait_printer_ready();
void print_raw(const std::string& text);
void show_pause_hint();
void check_pause_key();
void confirm_overwrite(const std::string& name);
void ask_output_name(std::string& name);

}  // namespace rpt
