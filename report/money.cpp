// Stub until this module is written.
#include "report/money.h"

namespace rpt {

std::string format_amount(double, int) { return ""; }
void strip_leading(const std::string&, std::string&) {}
void strip_trailing(const std::string&, std::string&) {}
void strip_spaces(const std::string&, std::string&) {}
void right_justify(std::string&, int) {}

}  // namespace rpt
