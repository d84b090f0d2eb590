// Date texts: parts, order keys, the range test and day stepping on any text, in both formats.
#include "fuzz/fuzz_support.h"
#include "report/block.h"
#include "report/dates.h"
#include "report/field_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  rpt::block.date_format_day_first = (data[0] & 1) != 0;
  const std::string text(fuzz::as_text(data + 1, size - 1));
  const auto [low, high] = [&] {
    const auto parts = fuzz::split(text, "|", 3);
    return std::pair{std::string(parts[1]), std::string(parts[2])};
  }();
  rpt::block.today_date = rpt::block.date_format_day_first ? "15-06-91" : "06-15-91";

  rpt::parse_date_text(text);
  std::string formatted;
  rpt::format_date(rpt::date_year, rpt::date_month, rpt::date_day, formatted);
  rpt::date_key(text);
  rpt::range.low_key = rpt::date_key(low);
  rpt::range.high_key = rpt::date_key(high);
  rpt::in_date_range(text);

  rpt::field.text = text;
  rpt::next_day();
  rpt::field.text = text;
  rpt::previous_day();
  return 0;
}
