// Records read through the date-order index, their fields and splits as the account format
// (formats/account_format.h) gives them, so they count as the reports count them.
#include "brack2/journal_input.h"

#include "formats/account_records.h"
#include "platform/basic_text.h"
#include "platform/files.h"
#include "platform/run_error.h"

namespace brack2 {
namespace {

// Amounts stay unrounded doubles here; the journal's cents() rounds them later. The raw bytes are
// kept too, since record_mark compares them with what the journal text gives back.
JournalRecord record_of(const formats::Record& t, int number) {
  JournalRecord r;
  r.record = number;
  r.kind = t.kind()[0];
  r.number = t.number();
  r.date = t.date();
  r.payee = t.payee();
  r.amount = plat::read_number(t.amount());
  r.memo = t.memo();
  r.cleared = t.is_cleared();
  r.bytes = t.bytes();
  // Splits count from 1. Those with a blank code are kept here, and Writer::transaction passes
  // over them.
  for (int k = 1; k <= t.split_count(); ++k) {
    r.splits.emplace_back(t.split_code(k), plat::read_number(t.split_amount(k)));
  }
  return r;
}

}  // namespace

// Does no sorting itself: the order is that of the account's index, and the std::merge in
// Writer::journal relies on it. A failure partway throws, so no partial list is returned.
std::vector<JournalRecord> records_in_date_order(const AccountData& account) {
  std::vector<JournalRecord> records;
  try {
    plat::RecordFile dta = plat::RecordFile::open_read(
        account.base + ".DTA", formats::record_layout(account.layout).length);
    formats::AccountRecords dated(formats::account_file_names(account.base), std::move(dta),
                                  account.layout, account.sort_index, account.record_count);
    // i is a place in the date order, not the record's number in the .DTA file, so both are asked
    // for.
    for (int i = 1; i <= account.record_count; ++i) {
      records.push_back(record_of(dated.fetch(i), dated.record_number(i)));
    }
  } catch (const formats::AccountDamage& e) {
    throw account_damaged(e);
  } catch (const plat::DosError& e) {
    throw AccountError("the records of " + host_path_of(account.base) +
                       " cannot be read: " + plat::error_text(e.number()));
  }
  return records;
}

}  // namespace brack2
