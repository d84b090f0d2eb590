// Around the choice of destination: the printer-ready question, raw printer output, the
// pause-and-cancel check during output, the output file name and the overwrite question.
#pragma once

#include <optional>
#include <string>

#include "formats/handover.h"
#include "platform/printer.h"

namespace rpt {

// The report file's name as the user gave it (with the data path in front of a bare name); in
// name-pair mode name is the header file and pair_data_name the data file beside it.
struct OutputName {
  std::string name;
  std::string pair_data_name;
};

void wait_printer_ready(const formats::HandOver::Colours& colours);
// The bytes to the settings' printer port, codes 0 and 2 as blanks; give_up is asked while the
// port takes nothing.
void print_raw(const formats::HandOver::Pages& pages, const std::string& text,
               const plat::PrinterWait& give_up);
void show_pause_hint(const formats::HandOver::Colours& colours);
// The end of the print job: the program waits until the printer has taken everything (its
// command has read it all and ended), " Printing... " on row 25 while it waits; Esc gives the
// job up. Raises 57 when the printer command failed.
void end_print_job(const formats::HandOver::Colours& colours);
// A key typed while a report runs asks whether to cancel: true for Esc, false for any other
// answer; nothing (and nothing shown) when no key was typed.
std::optional<bool> check_pause_key(const formats::HandOver& settings);
// True when the file may be written: it does not exist, or the user answered Y.
bool confirm_overwrite(const formats::HandOver& settings, const std::string& name);
// Nothing when the user left with Esc.
std::optional<OutputName> ask_output_name(const formats::HandOver& settings);

}  // namespace rpt
