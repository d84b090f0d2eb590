// An account (and a second one) written as a plain-text accounting journal that ledger and
// hledger both read: an opening transaction per account, then one transaction per record in
// date order (a voided check as one of $0), with a posting per split to Expenses:CODE or
// Income:CODE by the code's type and the amount against Assets:ACCOUNT. Dates are date texts of
// the profile's format on the way in; the journal's are ISO dates. Comments that both tools
// pass over carry every byte of the accounts (imports/journal_marks.h), so that an import gives
// them back.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "brack2/account.h"
#include "brack2/date_options.h"
#include "brack2/journal_input.h"
#include "formats/account_writer.h"
#include "formats/profile.h"

namespace brack2 {

struct JournalRequest {
  std::string account, second;  // as given; second empty: none
  RangeOptions range;           // none given: open at that end
};

// "ACCOUNT [--second ACCOUNT] [--from DATE] [--to DATE] [-b DATE] [-e DATE] [-p PERIOD]", each
// option also as --option=VALUE; a bad option gives its message.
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
  formats::AccountFiles files;  // the account's files whole, carried in the journal's marks
  bool day_first = false;       // the date format its dates are written in
};

// A record whose date is not a date in the settings' date format.
struct RecordDateError : AccountError {
  using AccountError::AccountError;
};

// The journal text. Raises RecordDateError for a record's date that is not a date, AccountError
// for such a date of the range given.
std::string journal_text(const std::vector<JournalAccount>& accounts, const std::string& from_date,
                         const std::string& to_date, const JournalSettings& settings);

// The journal's settings of the profile: its date format, its currency symbol when both tools
// take it ("$" otherwise), this year.
JournalSettings journal_settings(const formats::Profile& profile);
// The name of the account's posting in the journal, "Assets:CHECKING" for a base name
// "C:\ACCTS\checking".
std::string asset_account(const std::string& base);

// Reads BRACK.PRO (beside the account, as the reports read it) and the accounts of the
// request and gives their journal; raises AccountError (a date of the range that is none too). When
// there is no BRACK.PRO, a line on standard error says which date format the dates are read in.
std::string export_journal(const JournalRequest& request);

}  // namespace brack2
