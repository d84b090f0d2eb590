// Date texts: parts, order keys, the range test and day stepping on any text, in both formats,
// with today's year anywhere from 1950 to 2077.
#include "formats/dates.h"
#include "fuzz/fuzz_support.h"
#include "report/date_question.h"
#include "reports/date_range.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  formats::HandOver block;
  block.dates.date_format_day_first = (data[0] & 1) != 0;
  const int this_year = 1950 + (data[0] >> 1);
  const std::string text(fuzz::as_text(data + 1, size - 1));
  const auto [low, high] = [&] {
    const auto parts = fuzz::split(text, "|", 3);
    return std::pair{std::string(parts[1]), std::string(parts[2])};
  }();
  block.dates.today_date = block.dates.date_format_day_first ? "15-06-91" : "06-15-91";

  const bool day_first = block.dates.date_format_day_first;
  formats::format_date(formats::date_parts(text, day_first), day_first);
  formats::parse_date(text, day_first);
  formats::has_year(text);
  formats::date_key_before(formats::date_key(low, day_first), formats::date_key(text, day_first),
                           this_year);
  reports::make_date_range(low, high, day_first, this_year).holds(text);

  rpt::next_day(block, text);
  rpt::previous_day(block, text);
  return 0;
}
