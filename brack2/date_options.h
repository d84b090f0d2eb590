// The date range of a command line (--report, --journal) as a user of the plain-text
// accounting tools writes it: --from and --to, a date in ISO 8601 (2026-01-15) or the profile's
// date text (01-15-26); hledger's -b and -e, the first day and the day after the last (a date,
// or a month 2026-03 or a year 2026 for its first day); hledger's -p, a year, a quarter or a
// month (2026, 2026q1, 2026-03), a day, or "this year", "last year", "this month", "last
// month". The ends come out as days with their century; as the accounts' dates they must lie in
// the hundred years that the two-digit years stand for.
#pragma once

#include <array>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "brack2/command_line.h"
#include "formats/dates.h"
#include "platform/clock.h"

namespace brack2 {

// The range's options, for a command's list of options.
extern const std::array<OptionForm, 5> kRangeOptions;

// The range's options as given.
struct RangeOptions {
  std::optional<GivenOption> low, high;  // --from or -b; --to or -e
  std::optional<GivenOption> period;     // -p
};
// Takes the option into the range when it is one of the range's (false for another), raising
// CommandLineError when the range has that end already (--from with -b, -p with either).
bool take_range_option(const GivenOption& option, RangeOptions& range);

// A date or period of the range that is none, or a date outside the hundred years of the
// two-digit years; the message names the option and the forms it takes.
struct BadDate : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The ends the options give (none: the range is open at that end), years with their century
// (formats::format_date writes such a day as the accounts' date text); the profile's date
// texts are read by its date format, their two-digit years placed by today's year as the
// reports place them. Raises BadDate, also for a day outside the hundred years that end twenty
// years after this year.
struct RangeEnds {
  std::optional<formats::DateParts> low, high;
};
RangeEnds range_ends(const RangeOptions& options, bool day_first, const plat::Date& today);

}  // namespace brack2
