// The range's options read into days.
#include "brack2/date_options.h"

#include <algorithm>
#include <vector>

#include "platform/basic_text.h"

namespace brack2 {

const std::array<OptionForm, 5> kRangeOptions = {{
    {"--from", 0, true},
    {"--to", 0, true},
    {"-b", 'b', true},
    {"-e", 'e', true},
    {"-p", 'p', true},
}};

namespace {

using formats::DateParts;

// The last day of the day's month.
DateParts month_end(DateParts d) {
  return formats::day_before(d.month == 12 ? DateParts{d.year + 1, 1, 1}
                                           : DateParts{d.year, d.month + 1, 1});
}

// The parts of a text between dashes, each of digits only.
std::optional<std::vector<std::string_view>> dashed_parts(std::string_view text) {
  std::vector<std::string_view> parts;
  for (std::size_t start = 0;;) {
    const std::size_t dash = text.find('-', start);
    const std::string_view part = text.substr(start, dash - start);
    if (part.empty() || part.size() > 4 ||
        !std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; })) {
      return std::nullopt;
    }
    parts.push_back(part);
    if (dash == std::string_view::npos) return parts;
    start = dash + 1;
  }
}

int number_of(std::string_view digits) { return std::stoi(std::string(digits)); }

// A real day: a month 1-12 and a day of it, every fourth year a leap year (the only rule the
// years of the accounts need).
bool is_day(const DateParts& d) {
  if (d.month < 1 || d.month > 12 || d.day < 1) return false;
  return d.day <= month_end(d).day;
}

// ISO 8601's year, month and day (the month and day of one digit or two): the day; a year and
// a month, or a year alone, where they are taken: their first day.
std::optional<DateParts> iso_day(std::string_view text, bool partial_taken) {
  const std::optional<std::vector<std::string_view>> parts = dashed_parts(text);
  if (!parts || (*parts)[0].size() != 4 || parts->size() > 3) return std::nullopt;
  if (parts->size() < 3 && !partial_taken) return std::nullopt;
  DateParts d{number_of((*parts)[0]), 1, 1};
  for (std::size_t i = 1; i < parts->size(); ++i) {
    if ((*parts)[i].size() > 2) return std::nullopt;
    (i == 1 ? d.month : d.day) = number_of((*parts)[i]);
  }
  return is_day(d) ? std::optional(d) : std::nullopt;
}

// The profile's date text, as the date field takes it: two digits each.
std::optional<DateParts> profile_day(std::string_view text, bool day_first, int this_year) {
  const bool shaped = text.size() == 8 && text[2] == '-' && text[5] == '-' &&
                      std::all_of(text.begin(), text.end(),
                                  [](char c) { return c == '-' || (c >= '0' && c <= '9'); });
  std::optional<DateParts> d = shaped ? formats::parse_date(text, day_first) : std::nullopt;
  if (d) d->year = formats::year_with_century(d->year, this_year);
  return d;
}

struct Period {
  DateParts first, last;
};

// -p: a year, a quarter, a month, a day, or this or last year or month.
std::optional<Period> period_of(const std::string& text, const plat::Date& today) {
  const std::string word = plat::upper_ascii(text);
  const DateParts this_month{today.year, today.month, 1};
  const DateParts last_month = today.month == 1 ? DateParts{today.year - 1, 12, 1}
                                                : DateParts{today.year, today.month - 1, 1};
  if (word == "THIS YEAR") return Period{{today.year, 1, 1}, {today.year, 12, 31}};
  if (word == "LAST YEAR") return Period{{today.year - 1, 1, 1}, {today.year - 1, 12, 31}};
  if (word == "THIS MONTH") return Period{this_month, month_end(this_month)};
  if (word == "LAST MONTH") return Period{last_month, month_end(last_month)};
  if (word.size() == 6 && word[4] == 'Q' && word[5] >= '1' && word[5] <= '4') {
    const std::optional<DateParts> year = iso_day(word.substr(0, 4), true);
    if (!year) return std::nullopt;
    const int first_month = (word[5] - '1') * 3 + 1;
    return Period{{year->year, first_month, 1}, month_end({year->year, first_month + 2, 1})};
  }
  const std::optional<DateParts> d = iso_day(text, true);
  if (!d) return std::nullopt;
  const std::size_t parts = static_cast<std::size_t>(std::count(text.begin(), text.end(), '-'));
  if (parts == 0) return Period{*d, {d->year, 12, 31}};
  if (parts == 1) return Period{*d, month_end(*d)};
  return Period{*d, *d};
}

std::string formats_taken(const GivenOption& o, bool day_first) {
  const std::string profile = day_first ? "DD-MM-YY" : "MM-DD-YY";
  if (o.name == "-p") {
    return "2026, 2026q1, 2026-03, 2026-03-15, \"this year\", \"last year\", \"this month\" or "
           "\"last month\"";
  }
  const std::string partial = o.name == "-b" || o.name == "-e" ? ", YYYY-MM, YYYY" : "";
  return "YYYY-MM-DD" + partial + " or " + profile + ", the date format of the accounts";
}

[[noreturn]] void no_date(const GivenOption& o, bool day_first) {
  throw BadDate(o.given + " " + o.value + " is no " + (o.name == "-p" ? "period" : "date") + " (" +
                formats_taken(o, day_first) + ")");
}

// The day the option names: -e the day before the one given.
DateParts day_of(const GivenOption& o, bool day_first, const plat::Date& today) {
  const bool partial = o.name == "-b" || o.name == "-e";
  std::optional<DateParts> d = iso_day(o.value, partial);
  if (!d) d = profile_day(o.value, day_first, today.year);
  if (!d) no_date(o, day_first);
  return o.name == "-e" ? formats::day_before(*d) : *d;
}

// The two-digit years stand for the hundred years that end twenty years after this year.
void check_in_years(const GivenOption& o, const DateParts& d, const plat::Date& today) {
  if (formats::year_with_century(d.year % 100, today.year) == d.year) return;
  const int last = formats::year_with_century((today.year + 20) % 100, today.year);
  throw BadDate(o.given + " " + o.value + " lies outside the years the accounts' two-digit " +
                "years stand for (" + std::to_string(last - 99) + " to " + std::to_string(last) +
                ")");
}

}  // namespace

bool take_range_option(const GivenOption& o, RangeOptions& range) {
  const bool low = o.name == "--from" || o.name == "-b", high = o.name == "--to" || o.name == "-e";
  if (!low && !high && o.name != "-p") return false;
  if (o.value.empty()) throw CommandLineError(o.given + " needs a value");
  // An end is given once: by its date, or by the period.
  for (const std::optional<GivenOption>* earlier : {&range.low, &range.high, &range.period}) {
    const bool same_end =
        earlier == &range.period || o.name == "-p" || (earlier == &range.low ? low : high);
    if (!*earlier || !same_end) continue;
    throw CommandLineError((*earlier)->given == o.given
                               ? o.given + " is given twice"
                               : o.given + " and " + (*earlier)->given + " give the same end");
  }
  (low ? range.low : high ? range.high : range.period) = o;
  return true;
}

RangeEnds range_ends(const RangeOptions& options, bool day_first, const plat::Date& today) {
  RangeEnds ends;
  if (options.period) {
    const GivenOption& p = *options.period;
    const std::optional<Period> period = period_of(p.value, today);
    if (!period) no_date(p, day_first);
    check_in_years(p, period->first, today);
    check_in_years(p, period->last, today);
    ends.low = period->first;
    ends.high = period->last;
    return ends;
  }
  if (options.low) {
    ends.low = day_of(*options.low, day_first, today);
    check_in_years(*options.low, *ends.low, today);
  }
  if (options.high) {
    ends.high = day_of(*options.high, day_first, today);
    check_in_years(*options.high, *ends.high, today);
  }
  return ends;
}

}  // namespace brack2
