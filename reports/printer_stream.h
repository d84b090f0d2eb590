// A report's lines as the printer gets them, the same from the report program's printer and
// the command line's print format: a blank before each line and a carriage return after it (a
// line feed too when the profile uses line feeds), a form-feed line as the form feed alone,
// and the characters of codes 0 and 2, which a printer takes for commands, sent as blanks.
#pragma once

#include <string>

#include "formats/handover.h"

namespace reports {

// The line framed for the printer by the pages' settings (kFormFeedLine: the form feed alone).
std::string printer_line(const formats::HandOver::Pages& pages, const std::string& line);
// The bytes as the printer port sends them: codes 0 and 2 as blanks.
std::string printer_bytes(std::string text);

}  // namespace reports
