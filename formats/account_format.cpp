// The two record layouts, writing records and index entries, the end mark search, the index
// decoding, and the definition's items read and written.
#include "formats/account_format.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/basic_text.h"

namespace formats {
namespace {

// The 49 bytes before the amount are kind, number, date and payee (1 + 8 + 8 + 32). Record cuts at
// the same offsets, so the two must change together. The short layout gets split_start 49 + 8 + 32
// = 89 and cleared_at 89 + 3 * 18 = 143; the long one gets 211 and 311.
RecordLayout make_layout(int length, int amount_width, int text_lines, int splits) {
  RecordLayout l{};
  l.length = length;
  l.amount_width = amount_width;
  l.splits = splits;
  l.field_widths = {1, 8, 8, 32, amount_width, 32};
  for (int i = 0; i < text_lines; ++i) l.field_widths.push_back(30);
  l.split_start = 49 + amount_width + 32 + 30 * text_lines;
  for (int k = 0; k < splits; ++k) {
    l.field_widths.push_back(10);
    l.field_widths.push_back(amount_width);
  }
  l.cleared_at = l.split_start + splits * (10 + amount_width);
  // Taken before the flag's own width is pushed, so it is that width's position: 12 in the short
  // layout, 20 in the long.
  l.cleared_field = static_cast<int>(l.field_widths.size());
  l.field_widths.push_back(1);
  return l;
}

const RecordLayout kShortLayout = make_layout(kShortRecord, 8, 0, 3);
const RecordLayout kLongLayout = make_layout(kLongRecord, 10, 4, 5);

void append_padded(std::string& out, std::string_view text, int width) {
  const auto w = static_cast<std::size_t>(width);
  out.append(text.substr(0, w));
  // min keeps the unsigned difference from wrapping when the text is longer than the width.
  out.append(w - std::min(w, text.size()), ' ');
}

}  // namespace

const RecordLayout& record_layout(int layout) { return layout == 0 ? kShortLayout : kLongLayout; }

int Record::split_count() const {
  int n = split_slots();
  // The scan does not stop at a used slot, so the lowest blank slot from 2 up decides: codes in 1
  // and 2 alone give 2, codes in 1 and 3 give 1.
  for (int k = n; k >= 2; --k) {
    const std::string_view code = split_code(k);
    if (code.size() == kNoSplit.size() &&
        std::memcmp(code.data(), kNoSplit.data(), kNoSplit.size()) == 0) {
      n = k - 1;
    }
  }
  return n;
}

bool Record::is_void() const {
  return payee().starts_with("VOID") && plat::read_number(amount()) == 0;
}

std::string record_bytes(const RecordFields& f, int layout) {
  const RecordLayout& l = record_layout(layout);
  std::string out(1, f.kind);
  out.reserve(static_cast<std::size_t>(l.length));
  append_padded(out, f.number, 8);
  append_padded(out, f.date, 8);
  append_padded(out, f.payee, 32);
  append_padded(out, f.amount, l.amount_width);
  append_padded(out, f.memo, 32);
  out.resize(static_cast<std::size_t>(l.split_start), ' ');  // the text lines
  for (int k = 0; k < l.splits; ++k) {
    const bool used = k < static_cast<int>(f.splits.size());
    // An unused slot gets ten blanks as its code, which split_count takes for no split.
    append_padded(out, used ? f.splits[k].first : "", 10);
    append_padded(out, used ? f.splits[k].second : "", l.amount_width);
  }
  out += f.cleared ? 'Y' : ' ';
  out.resize(static_cast<std::size_t>(l.length), ' ');
  return out;
}

std::string index_bytes(const std::vector<int>& record_numbers) {
  std::string out;
  out.reserve(record_numbers.size() * kIndexEntry);
  for (int r : record_numbers) {
    // Low byte first, as index_entry reads it: record 300 becomes 2C 01 in hex.
    out.push_back(static_cast<char>(r & 0xFF));
    out.push_back(static_cast<char>(r >> 8 & 0xFF));
  }
  return out;
}

std::int64_t count_transactions(const plat::RecordFile& dta) {
  const std::int64_t n = dta.record_count();
  std::string record(static_cast<std::size_t>(dta.record_length()), ' ');
  // With 10 records this looks at 8, 9 and 10, and a mark in 9 gives 8 transactions. An empty file
  // skips the loop and gives 0.
  for (std::int64_t r = std::max<std::int64_t>(1, n - 2); r <= n; ++r) {
    dta.read_past_window(r, record.data());
    if (record[0] == kEndMark) return r - 1;
  }
  return n;
}

int index_entry(const plat::RecordFile& sor, std::int64_t i) {
  char bytes[kIndexEntry];
  sor.read(i, bytes);
  return index_entry(std::string_view(bytes, kIndexEntry), 1);
}

Definition read_definition(plat::TextInput& def) {
  Definition d;
  if (def.eof()) return d;
  d.title = without_version_mark(def.read_line());
  if (def.eof()) return d;
  d.subtitle = def.read_line();
  if (def.eof()) return d;
  d.opening_balance = def.read_item();
  if (def.eof()) return d;
  // Read only to step over it to the layout flag.
  def.read_item();  // the next check number
  d.next_check_read = true;
  if (def.eof()) return d;
  // In the default rounding mode halves go to the even number, so 0.5 is still layout 0 while 0.6
  // is layout 1.
  d.layout = std::nearbyint(def.read_number_item()) == 0 ? 0 : 1;
  return d;
}

std::string without_version_mark(const std::string& line) {
  // Cuts one mark only, so a title that itself begins with "4." survives being written behind the
  // mark.
  return line.starts_with(kVersionMark) ? line.substr(kVersionMark.size()) : line;
}

std::string definition_bytes(const DefinitionItems& d) {
  return std::string(d.version_mark ? kVersionMark : "") + d.title + "\r\n" + d.subtitle + "\r\n" +
         d.opening_balance + "," + std::to_string(d.next_check) + "," + std::to_string(d.layout) +
         "\r\n";
}

}  // namespace formats
