// The printer's framing of a line and the bytes the port sends.
#include "reports/printer_stream.h"

#include "reports/pages.h"

namespace reports {

std::string printer_line(const formats::HandOver::Pages& pages, const std::string& line) {
  if (line == kFormFeedLine) return line;
  return " " + line + (pages.use_linefeed ? "\r\n" : "\r");
}

std::string printer_bytes(std::string text) {
  for (char& c : text) {
    if (c == '\0' || c == '\2') c = ' ';
  }
  return text;
}

}  // namespace reports
