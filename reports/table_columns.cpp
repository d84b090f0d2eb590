// The cells' shared forms.
#include "reports/table_columns.h"

#include <optional>

#include "formats/dates.h"
#include "platform/basic_text.h"
#include "platform/cp437.h"

namespace reports {

// Turns blank-padded CP437 fields, file names and date texts into UTF-8 text or cells; an
// all-blank field becomes empty text, which amount cells and unconverted dates build on.
std::string text_of(std::string_view cp437) {
  const std::size_t first = cp437.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return plat::cp437_to_utf8(cp437.substr(first, cp437.find_last_not_of(' ') - first + 1));
}

Cell amount_field_cell(std::string_view amount) {
  // Tested before reading, so that a blank field stays an empty cell instead of an amount.
  return text_of(amount).empty() ? Cell{} : Cell::of_amount(plat::read_number(amount));
}

std::string file_base(const std::string& dos_name) {
  const std::size_t start = dos_name.find_last_of("\\:/");
  std::string base = start == std::string::npos ? dos_name : dos_name.substr(start + 1);
  const std::size_t dot = base.rfind('.');
  // The directory is already gone, so only a dot in the name itself cuts.
  if (dot != std::string::npos) base.resize(dot);
  return plat::cp437_to_utf8(base);
}

std::string IsoDates::iso(std::string_view date) const {
  std::optional<formats::DateParts> d = formats::parse_date(date, day_first_);
  // A text not exactly eight characters long stays as text even when it parses.
  if (!d || date.size() != 8) return text_of(date);
  d->year = formats::year_with_century(d->year, this_year_);
  return formats::iso_date(*d);
}

}  // namespace reports
