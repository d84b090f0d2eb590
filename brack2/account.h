// How the main program reads an account for the hand-over: the definition (title, subtitle,
// opening balance, layout), the transactions counted up to the end mark, the date-order index
// and the budget codes. An account that cannot be read raises AccountError with a message for
// the user; one whose files disagree (formats::AccountRecords checks them) AccountDamaged.
#pragma once

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "formats/account_records.h"
#include "formats/budget_codes.h"

namespace brack2 {

struct AccountError : std::runtime_error {
  using std::runtime_error::runtime_error;
};
// The account's files disagree: a damaged account rather than one that is not there.
struct AccountDamaged : AccountError {
  using AccountError::AccountError;
};
// The message of the damage: the file's host path, what is wrong, the error.
AccountDamaged account_damaged(const formats::AccountDamage& damage);
// Another program writes the account's directory now (and did not finish within the reader's
// wait).
struct AccountInUse : AccountError {
  using AccountError::AccountError;
};

struct AccountData {
  std::string base;  // absolute DOS name without extension, "D:\ACCTS\CHECKING"
  std::string title, subtitle;
  double opening_balance = 0.0;
  int layout = 0;  // 0 short, 1 long
  int record_count = 0;
  std::vector<int> sort_index;  // element 0 unused
  std::vector<formats::BudgetCode> codes;
};

// The absolute DOS base name of an account given as a DOS name ("CHECKING", "D:\ACCTS\SAV")
// or a host path (anything holding "/"); a trailing .DTA or .DEF is dropped.
std::string account_base(const std::string& given);
// A host path as a DOS name on the drive whose directory holds it most closely; raises
// AccountError when it lies on no drive, or is relative in a directory that cannot be read.
std::string dos_name_of_host(const std::string& host);
// A DOS name as the host path it names, for a message; the name itself where it names none.
std::string host_path_of(const std::string& dos_name);
// The directory part of a base name, ending in "\" or ":" so a file name can follow.
std::string directory_of(const std::string& base);

// Reads the account while its directory is locked against writers, after finishing or dropping
// what a writer killed part way left (formats/account_writer.h).
AccountData read_account(const std::string& base);

}  // namespace brack2
