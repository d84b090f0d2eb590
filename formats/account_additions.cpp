// Adding records, index entries, the next check number and codes to an account's bytes.
#include "formats/account_additions.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "formats/account_format.h"
#include "formats/dates.h"
#include "platform/basic_text.h"

namespace formats {
namespace {

// Where an item of the platform's item input lies in text from at: its text (without the
// leading blanks, the quotes, the comma or line end) and the position behind it.
struct ItemSpan {
  std::size_t begin = 0, end = 0, next = 0;
};

bool line_end(char c) { return c == '\r' || c == '\n'; }

std::size_t after_line_end(const std::string& s, std::size_t at) {
  if (at < s.size() && s[at] == '\r') ++at;
  if (at < s.size() && s[at] == '\n') ++at;
  return at;
}

std::size_t line_after(const std::string& s, std::size_t at) {
  while (at < s.size() && !line_end(s[at])) ++at;
  return after_line_end(s, at);
}

ItemSpan item_at(const std::string& s, std::size_t at) {
  while (at < s.size() && (s[at] == ' ' || s[at] == '\t')) ++at;
  ItemSpan span;
  if (at < s.size() && s[at] == '"') {
    span.begin = at + 1;
    span.end = span.begin;
    while (span.end < s.size() && s[span.end] != '"' && !line_end(s[span.end])) ++span.end;
    at = span.end;
    while (at < s.size() && s[at] != ',' && !line_end(s[at])) ++at;
  } else {
    span.begin = at;
    while (at < s.size() && s[at] != ',' && !line_end(s[at])) ++at;
    span.end = at;
  }
  span.next = at < s.size() && s[at] == ',' ? at + 1 : after_line_end(s, at);
  return span;
}

// The definition with its next check number (item 4) made at least `least`; the same bytes when
// it already is, or when the definition has no fourth item.
std::optional<std::string> with_next_check(const std::string& def, long long least) {
  const std::size_t end = std::min(def.find('\x1a'), def.size());
  const std::string text = def.substr(0, end);
  std::size_t at = line_after(text, line_after(text, 0));
  if (at >= text.size()) return std::nullopt;
  at = item_at(text, at).next;
  if (at >= text.size()) return std::nullopt;
  const ItemSpan check = item_at(text, at);
  const double now =
      plat::read_number(std::string_view(text).substr(check.begin, check.end - check.begin));
  if (now >= static_cast<double>(least)) return std::nullopt;
  std::string out = def;
  out.replace(check.begin, check.end - check.begin, std::to_string(least));
  return out;
}

// The number of a check record, when its number field is digits (blanks around them allowed).
std::optional<long long> check_number(const Record& r) {
  if (r.kind() != "C") return std::nullopt;
  const std::string_view n = r.number();
  const std::size_t a = n.find_first_not_of(' ');
  if (a == std::string_view::npos) return std::nullopt;
  const std::size_t b = n.find_last_not_of(' ');
  long long value = 0;
  for (const char c : n.substr(a, b - a + 1)) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

std::string stripped(std::string_view text) {
  const std::size_t a = text.find_first_not_of(' ');
  if (a == std::string_view::npos) return {};
  return std::string(text.substr(a, text.find_last_not_of(' ') - a + 1));
}

}  // namespace

std::string with_lines_added(std::string text, std::string_view lines) {
  if (lines.empty()) return text;
  const std::size_t end = std::min(text.find('\x1a'), text.size());
  std::string added;
  if (end > 0 && !line_end(text[end - 1])) added = "\r\n";
  added += lines;
  text.insert(end, added);
  return text;
}

AccountFiles with_additions(const AccountFiles& files, int layout, int count, bool day_first,
                            const AccountAdditions& additions) {
  const RecordLayout& l = record_layout(layout);
  const auto length = static_cast<std::size_t>(l.length);
  const std::string old_dta = files.dta.value_or("");
  const std::size_t held = std::min(old_dta.size(), static_cast<std::size_t>(count) * length);
  const std::string old_sor = files.sor.value_or("");
  const std::size_t entries_held = std::min(old_sor.size() / 2, static_cast<std::size_t>(count));

  // The date keys of the entries in index order, then each new record's entry behind the last
  // entry whose date is not later than its own.
  std::vector<int> order;
  std::vector<std::string> keys;
  for (std::size_t i = 1; i <= entries_held; ++i) {
    const int r = index_entry(old_sor, i);
    order.push_back(r);
    const std::size_t at = static_cast<std::size_t>(r - 1) * length;
    keys.push_back(
        r >= 1 && at + length <= old_dta.size()
            ? date_key(Record(std::string_view(old_dta).substr(at, length), l).date(), day_first)
            : std::string());
  }
  std::string dta = old_dta.substr(0, held);
  for (const int r : additions.cleared) {
    const std::size_t at = static_cast<std::size_t>(r - 1) * length + l.cleared_at;
    if (r >= 1 && at < dta.size()) dta[at] = 'Y';
  }
  long long highest_check = 0;
  for (std::size_t k = 0; k < additions.records.size(); ++k) {
    const std::string& bytes = additions.records[k];
    dta += bytes;
    const Record r(bytes, l);
    const std::string key = date_key(r.date(), day_first);
    std::size_t at = keys.size();
    while (at > 0 && keys[at - 1] > key) --at;
    keys.insert(keys.begin() + static_cast<std::ptrdiff_t>(at), key);
    order.insert(order.begin() + static_cast<std::ptrdiff_t>(at), count + static_cast<int>(k) + 1);
    if (const std::optional<long long> n = check_number(r))
      highest_check = std::max(highest_check, *n);
  }
  dta += old_dta.substr(held);

  AccountFiles out;
  if (!additions.records.empty() || !additions.cleared.empty()) out.dta = std::move(dta);
  if (!additions.records.empty()) out.sor = index_bytes(order) + old_sor.substr(entries_held * 2);
  if (files.def && highest_check > 0) out.def = with_next_check(*files.def, highest_check + 1);
  if (!additions.codes.empty()) {
    out.bgt = with_lines_added(files.bgt.value_or(""), budget_codes_bytes(additions.codes));
  }
  return out;
}

ActivityEntry log_entry(std::string_view record, int layout, LogAction action) {
  const Record r(record, record_layout(layout));
  return {r.kind().empty() ? 'C' : r.kind()[0],
          std::string(r.number()),
          std::string(r.date()),
          std::string(r.payee()),
          stripped(r.amount()),
          action};
}

}  // namespace formats
