// Records read through the date-order index, with their splits counted as the reports count them.
#include "brack2/journal_input.h"

#include "platform/basic_text.h"
#include "platform/files.h"
#include "platform/run_error.h"

namespace brack2 {
namespace {

struct Fields {
  int length, amount_width, memo, first_split, split_step, cleared, splits;
};
constexpr Fields kShort{145, 8, 57, 89, 18, 143, 3};
constexpr Fields kLong{313, 10, 59, 211, 20, 311, 5};

const std::string kNoCode(10, ' ');

// Splits 1 to the last before a blank code, testing from the last one down (split 1 counts
// even when blank).
int split_count(const std::string& bytes, const Fields& f) {
  int count = f.splits;
  for (int k = f.splits; k >= 2; --k) {
    if (bytes.compare(f.first_split + (k - 1) * f.split_step, 10, kNoCode) == 0) count = k - 1;
  }
  return count;
}

JournalRecord record_of(const std::string& bytes, int number, const Fields& f) {
  const auto text = [&](int offset, int width) { return bytes.substr(offset, width); };
  JournalRecord r;
  r.record = number;
  r.kind = bytes[0];
  r.number = text(1, 8);
  r.date = text(9, 8);
  r.payee = text(17, 32);
  r.amount = plat::read_number(text(49, f.amount_width));
  r.memo = text(f.memo, 32);
  r.cleared = bytes[f.cleared] == 'Y';
  for (int k = 0; k < split_count(bytes, f); ++k) {
    const int at = f.first_split + k * f.split_step;
    r.splits.emplace_back(text(at, 10), plat::read_number(text(at + 10, f.amount_width)));
  }
  return r;
}

}  // namespace

std::vector<JournalRecord> records_in_date_order(const AccountData& account) {
  const Fields& f = account.layout == 0 ? kShort : kLong;
  std::vector<JournalRecord> records;
  try {
    const plat::RecordFile dta = plat::RecordFile::open_read(account.base + ".DTA", f.length);
    std::string bytes(static_cast<std::size_t>(f.length), ' ');
    for (int i = 1; i <= account.record_count; ++i) {
      const int r = account.sort_index[static_cast<std::size_t>(i)];
      dta.read(r, bytes.data());
      records.push_back(record_of(bytes, r, f));
    }
  } catch (const plat::DosError& e) {
    throw AccountError("the records of " + account.base + " cannot be read (error " +
                       std::to_string(e.number()) + ")");
  }
  return records;
}

}  // namespace brack2
