// Dates: the eight-character date text (MM-DD-YY or DD-MM-YY by the date format), its parts,
// its order key, validation with its message, day stepping, the masked date field and the date
// range question asked before most reports.
#pragma once

#include <string>
#include <string_view>

namespace rpt {

extern int date_year, date_month, date_day;

struct DateRange {
  std::string low_date, high_date;
  std::string low_key, high_key;
  int low_month = 0, low_day = 0, low_year = 0;
  int high_month = 0, high_day = 0, high_year = 0;
  int months_in_range = 0;
};
extern DateRange range;

// Parses field.text (the field block's text) into date_year, date_month, date_day.
void parse_date();
void parse_date_text(const std::string& text);  // the same on any text
void format_date(int year, int month, int day, std::string& out);
std::string date_key(std::string_view text);
bool in_date_range(std::string_view text);
// Validates field.text; shows the message window when it fails.
bool check_date();
// Step the date in field.text one day and write it back there.
void next_day();
void previous_day();
// The masked field at field.row/field.column with field.chars; value is the caller's date
// text, set to the checked date on a successful exit and left as it was after Esc. key_code
// holds the key that ended it (Enter for Enter, Tab and Down).
void date_field(const std::string& mask, std::string& value);
// Low and high dates; key_code is Esc when the user gave up.
void ask_date_range();

}  // namespace rpt
