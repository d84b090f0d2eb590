/*
 * Turns the bytes of a QIF file into bank items in two passes. read_qif decodes them to code page
 * 437, and QifReader then takes the text line by line, filling entry_ and moving it to entries_ at
 * "^", at a section header and at the end. Dates and amounts stay text until items() runs, since
 * the order of day and month can only be settled once the dates of the whole file are known. Both
 * passes stop early when problems_ is full of errors.
 */
#include "imports/qif.h"

#include <optional>

#include "imports/amount_text.h"
#include "imports/date_format.h"
#include "imports/text_encoding.h"
#include "platform/basic_text.h"

namespace imports {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// A carriage return goes only from the back, where a line ending in CR LF keeps it after the cut
// at '\n'.
std::string trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
    s.remove_suffix(1);
  return std::string(s);
}

// A date as QIF writes it: two numbers and a year ("1/2/2024", "01.02.24", "1/ 2'04", the
// apostrophe meaning the 2000s) or year, month and day ("2024-01-02").
struct QifDate {
  // The two numbers beside the year, as written; which is the day is left open, except with
  // year_first, where they are month and day.
  int first = 0, second = 0, year = 0;
  bool year_first = false;
  bool apostrophe = false;
  int year_digits = 0;
};

std::optional<QifDate> qif_date(std::string_view text) {
  std::vector<int> numbers;
  std::vector<int> digits;
  QifDate d;
  for (std::size_t i = 0; i < text.size();) {
    if (is_digit(text[i])) {
      // At most five digits make one number, so n cannot overflow. A longer run is split:
      // "20240102" gives 20240 and 102, only two numbers, and is refused below.
      int n = 0, count = 0;
      while (i < text.size() && is_digit(text[i]) && count < 5)
        n = n * 10 + (text[i++] - '0'), ++count;
      numbers.push_back(n);
      digits.push_back(count);
    } else if (text[i] == '/' || text[i] == '-' || text[i] == '.' || text[i] == ' ' ||
               text[i] == '\'') {
      // Only an apostrophe before the third number counts: "1/ 2'04" gives 1, 2 and 4 with
      // apostrophe set, which date_of() reads as 2004.
      if (text[i] == '\'' && numbers.size() == 2) d.apostrophe = true;
      ++i;
    } else {
      return std::nullopt;
    }
  }
  if (numbers.size() != 3) return std::nullopt;
  if (digits[0] == 4) {
    d.year_first = true;
    d.year = numbers[0];
    d.first = numbers[1];
    d.second = numbers[2];
    d.year_digits = 4;
  } else {
    d.first = numbers[0];
    d.second = numbers[1];
    d.year = numbers[2];
    d.year_digits = digits[2];
  }
  return d;
}

struct Split {
  std::string code, memo;
  std::optional<long long> cents;
};

// One item as its lines give it, with date and amount still unparsed. A date_line or amount_line
// of 0 means that the field never came; items() then places its error at the item's first line.
struct Entry {
  int line = 0;
  std::string date_text, amount_text, payee, memo, number, cleared, category;
  int date_line = 0, amount_line = 0;
  std::vector<Split> splits;
  bool any = false;
};

// The budget code of a category: "Food:Dining/Trip" is "Food:Dining"; a transfer
// ("[Savings]") is none.
std::string code_of(std::string_view category) {
  // Without a slash find() gives npos, which min() turns into the full length.
  std::string c = trimmed(category.substr(0, std::min(category.find('/'), category.size())));
  if (c.starts_with('[')) return {};
  return c;
}

class QifReader {
 public:
  QifReader(const std::string& file, const QifOptions& options, Problems& problems)
      : file_(file), options_(options), problems_(problems) {}

  std::vector<BankItem> read(std::string_view text) {
    int line = 0;
    std::size_t start = 0;
    while (start < text.size() && !problems_.errors_full()) {
      ++line;
      std::size_t end = text.find('\n', start);
      if (end == std::string_view::npos) end = text.size();
      const std::string l = trimmed(text.substr(start, end - start));
      start = end + 1;
      // The local counter hides the method of the same name, hence this->.
      this->line(l, line);
    }
    // The last item may lack its "^" and would be lost without this call.
    finish_entry();
    return items();
  }

 private:
  void line(const std::string& l, int number) {
    if (l.empty()) return;
    if (l[0] == '!') {
      finish_entry();
      const std::string header = plat::upper_ascii(l);
      if (header.starts_with("!TYPE:")) {
        const std::string type = trimmed(std::string_view(header).substr(6));
        // False for every other type, so the section's lines are skipped and a refused section
        // costs one error, not one for each line.
        in_transactions_ = type == "BANK" || type == "CCARD" || type == "CASH";
        // Lists of categories, classes and memorized items are passed over; accounts of
        // other kinds (investments, other assets) are refused rather than read wrongly.
        const bool list = type == "CAT" || type == "CLASS" || type == "MEMORIZED";
        if (!in_transactions_ && !list) {
          problems_.error(
              {file_, number},
              "a section \"" + l + "\": only Bank, CCard and Cash transactions come in");
        }
        section_seen_ = true;
      } else {
        in_transactions_ = false;  // !Account, !Option:AutoSwitch, !Clear:AutoSwitch
        section_seen_ = true;
      }
      return;
    }
    if (!section_seen_) {
      problems_.error({file_, number}, "no QIF file: no !Type line before its first item");
      // Set so that the error comes once; in_transactions_ is still false, so the lines up to the
      // first header are skipped.
      section_seen_ = true;
    }
    if (!in_transactions_) return;
    if (l[0] == '^') {
      finish_entry();
      return;
    }
    if (!entry_.any) entry_.line = number;
    entry_.any = true;
    const std::string value = trimmed(std::string_view(l).substr(1));
    switch (l[0]) {
      case 'D':
        entry_.date_text = value;
        entry_.date_line = number;
        break;
      case 'T':
        entry_.amount_text = value;
        entry_.amount_line = number;
        break;
      case 'U':
        // T wins in either order: U fills only an empty amount, and a later T overwrites what U
        // gave.
        if (entry_.amount_text.empty()) {
          entry_.amount_text = value;
          entry_.amount_line = number;
        }
        break;
      case 'P':
        entry_.payee = value;
        break;
      case 'M':
        entry_.memo = value;
        break;
      case 'N':
        entry_.number = value;
        break;
      case 'C':
        entry_.cleared = value;
        break;
      case 'L':
        entry_.category = value;
        break;
      case 'S':
        // Each S opens a split, and the E and $ lines after it fill the last one opened. Where
        // they come without an S, they open a split with an empty code.
        entry_.splits.push_back({code_of(value), "", std::nullopt});
        break;
      case 'E':
        if (entry_.splits.empty()) entry_.splits.push_back({});
        entry_.splits.back().memo = value;
        break;
      case '$': {
        if (entry_.splits.empty()) entry_.splits.push_back({});
        const AmountReading r = read_amount(value);
        if (r.kind != AmountReading::value) {
          problems_.error({file_, number}, "the split amount \"" + value + "\" is no amount");
        }
        entry_.splits.back().cents = r.cents;
        break;
      }
      default:
        break;  // A (address lines), F, %, and what other programs add
    }
  }

  void finish_entry() {
    // The test keeps a stray "^" from making an empty item. The reset after the move keeps fields
    // from carrying over into the next item.
    if (entry_.any) entries_.push_back(std::move(entry_));
    entry_ = {};
  }

  // Which place of the dates holds the day: a number above 12 in one of them decides, for
  // the whole file; two that contradict each other are an error.
  std::optional<bool> day_first(const std::vector<std::optional<QifDate>>& dates) {
    // "25/12/2024" decides for the day first and "12/25/2024" for the month first; "5/6/2024"
    // decides nothing, nor does a date with both numbers above 12. If no date decides, the
    // profile's order holds.
    std::optional<bool> decided;
    int decided_line = 0;
    for (std::size_t k = 0; k < dates.size(); ++k) {
      const std::optional<QifDate>& d = dates[k];
      if (!d || d->year_first) continue;
      std::optional<bool> this_one;
      if (d->first > 12 && d->second <= 12) this_one = true;
      if (d->second > 12 && d->first <= 12) this_one = false;
      if (!this_one) continue;
      if (decided && *decided != *this_one) {
        problems_.error({file_, entries_[k].date_line},
                        "the date \"" + entries_[k].date_text + "\" puts the " +
                            (*this_one ? "day" : "month") + " first, the date of line " +
                            std::to_string(decided_line) + " the " + (*decided ? "day" : "month"));
        // Without an order items() returns no items at all, since either order would misread some
        // dates.
        return std::nullopt;
      }
      decided = this_one;
      decided_line = entries_[k].date_line;
    }
    return decided.value_or(options_.day_first);
  }

  std::optional<formats::DateParts> date_of(const QifDate& d, bool day_first) const {
    formats::DateParts date;
    // After a leading year come month and day, whatever the file's order. Otherwise "3/4/2024" is
    // April 3 with day_first and March 4 without it.
    date.month = d.year_first || !day_first ? d.first : d.second;
    date.day = d.year_first || !day_first ? d.second : d.first;
    if (d.year_digits == 4) {
      date.year = d.year;
    } else if (d.year_digits <= 2 && d.apostrophe) {
      date.year = 2000 + d.year;
    } else if (d.year_digits <= 2) {
      date.year = formats::year_with_century(d.year, options_.this_year);
    } else {
      return std::nullopt;
    }
    if (!is_calendar_date(date)) return std::nullopt;
    return date;
  }

  std::vector<BankItem> items() {
    std::vector<std::optional<QifDate>> dates;
    // A text that is no date still takes its place, as an empty one: day_first() and the loop
    // below rely on dates[k] belonging to entries_[k].
    for (const Entry& e : entries_) dates.push_back(qif_date(e.date_text));
    const std::optional<bool> order = day_first(dates);
    std::vector<BankItem> items;
    if (!order) return items;
    for (std::size_t k = 0; k < entries_.size() && !problems_.errors_full(); ++k) {
      const Entry& e = entries_[k];
      const Place place{file_, e.line};
      const std::optional<formats::DateParts> date =
          dates[k] ? date_of(*dates[k], *order) : std::nullopt;
      if (!date) {
        problems_.error({file_, e.date_line ? e.date_line : e.line},
                        e.date_text.empty() ? "an item without a date (D)"
                                            : "\"" + e.date_text + "\" is no date");
        continue;
      }
      const AmountReading amount = read_amount(e.amount_text);
      if (amount.kind != AmountReading::value) {
        problems_.error({file_, e.amount_line ? e.amount_line : e.line},
                        e.amount_text.empty() ? "an item without an amount (T)"
                                              : "\"" + e.amount_text + "\" is no amount");
        continue;
      }
      BankItem item;
      item.place = place;
      item.date = *date;
      item.cents = amount.cents;
      item.payee = e.payee;
      item.memo = e.memo;
      item.number = e.number;
      const std::string cleared = plat::upper_ascii(e.cleared);
      item.status = cleared == "*" || cleared == "C" || cleared == "X" || cleared == "R"
                        ? ItemStatus::cleared
                        : ItemStatus::unmarked;
      // Splits take the place of the L category. They must add up to the amount exactly: -5000
      // cents may be -3000 and -2000, and a split without a $ line adds 0.
      if (!e.splits.empty()) {
        long long sum = 0;
        for (const Split& s : e.splits) {
          item.codes.push_back({s.code, s.cents.value_or(0)});
          sum += s.cents.value_or(0);
        }
        if (sum != item.cents) {
          problems_.error(place, "the splits add up to " + std::to_string(sum) +
                                     " cents, the amount is " + std::to_string(item.cents));
          continue;
        }
      } else if (const std::string code = code_of(e.category); !code.empty()) {
        item.codes.push_back({code, item.cents});
      }
      item.identity = content_identity(item.date, item.cents, item.payee);
      items.push_back(std::move(item));
    }
    number_twins(items);
    return items;
  }

  const std::string& file_;
  const QifOptions& options_;
  Problems& problems_;
  bool in_transactions_ = false, section_seen_ = false;
  Entry entry_;
  std::vector<Entry> entries_;
};

}  // namespace

std::vector<BankItem> read_qif(std::string_view bytes, const std::string& file,
                               const QifOptions& options, Problems& problems) {
  // A file with a UTF-16 byte order mark fails this test and is passed on as windows-1252, but
  // cp437_text() looks for marks first and still decodes it as UTF-16.
  const Encoding encoding = is_utf8(bytes) ? Encoding::utf8 : Encoding::windows1252;
  const std::string text = cp437_text(bytes, encoding, file, problems);
  return QifReader(file, options, problems).read(text);
}

}  // namespace imports
