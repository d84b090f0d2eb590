// An account (and a second one) written as a plain-text accounting journal that ledger and
// hledger both read: an opening transaction per account, then one transaction per record in
// date order, with a posting per split to Expenses:CODE or Income:CODE by the code's type and
// the amount against Assets:ACCOUNT. Dates are date texts of the profile's format on the way
// in; the journal's are ISO dates.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "brack2/account.h"
#include "brack2/journal_input.h"

namespace brack2 {

struct JournalRequest {
  std::string account, second;     // as given; second empty: none
  std::string from_date, to_date;  // date texts; empty: open at that end
};

// "ACCOUNT [--second ACCOUNT] [--from DATE] [--to DATE]"; a bad option gives its message.
bool parse_journal_options(const std::vector<std::string>& args, JournalRequest& out,
                           std::string& error);

struct JournalSettings {
  bool day_first = false;
  std::string currency = "$";  // UTF-8
  int this_year = 1991;        // the two-digit years are read within a window around it
};

struct JournalAccount {
  AccountData data;
  std::vector<JournalRecord> records;
};

// A record whose date is not a date in the settings' date format.
struct RecordDateError : AccountError {
  using AccountError::AccountError;
};

// The journal text. Raises RecordDateError for a record's date that is not a date, AccountError
// for such a date of the range given.
std::string journal_text(const std::vector<JournalAccount>& accounts, const std::string& from_date,
                         const std::string& to_date, const JournalSettings& settings);

// Reads BRACK.PRO (beside the account, as the reports read it) and the accounts of the
// request and gives their journal; raises AccountError. When there is no BRACK.PRO, a line on
// standard error says which date format the dates are read in.
std::string export_journal(const JournalRequest& request);

}  // namespace brack2
