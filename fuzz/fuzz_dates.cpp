// Date texts: parts, order keys, the range test and day stepping on any text, in both formats.
#include "fuzz/fuzz_support.h"
#include "report/dates.h"
#include "report/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  formats::HandOver block;
  const rpt::SettingsScope settings(block);
  block.date_format_day_first = (data[0] & 1) != 0;
  const std::string text(fuzz::as_text(data + 1, size - 1));
  const auto [low, high] = [&] {
    const auto parts = fuzz::split(text, "|", 3);
    return std::pair{std::string(parts[1]), std::string(parts[2])};
  }();
  block.today_date = block.date_format_day_first ? "15-06-91" : "06-15-91";

  rpt::format_date(rpt::date_parts(text));
  rpt::parse_date(text);
  rpt::DateRange range;
  range.low_key = rpt::date_key(low);
  range.high_key = rpt::date_key(high);
  range.holds(text);

  rpt::next_day(text);
  rpt::previous_day(text);
  return 0;
}
