// Stub until this module is written.
#include "report/dates.h"

namespace rpt {

int date_year = 0, date_month = 0, date_day = 0;
DateRange range;
void parse_date() {}
void parse_date_text(const std::string&) {}
void format_date(int, int, int, std::string&) {}
std::string date_key(const std::string&) { return ""; }
bool in_date_range(const std::string&) { return true; }
bool check_date() { return true; }
void next_day() {}
void previous_day() {}
void date_field(const std::string&, std::string&) {}
void ask_date_range() {}

}  // namespace rpt
