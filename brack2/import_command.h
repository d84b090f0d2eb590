// `brack2 --import FILE.journal [ACCOUNT] [--dry-run] [--add-codes]`: the transactions of a
// journal that the account (by default the profile's start account) does not hold are added to
// it, each logged as "Added" in the activity log; `brack2 --import FILE.journal --create NAME`
// makes the account NAME again from a journal of --journal, byte for byte (an account already
// there is never replaced). Everything is decided before anything is written: a transaction
// refused is named with its FILE:LINE, and then nothing is written. The account's files change
// through the account writer (formats/account_writer.h), together or not at all. FILE "-" is
// standard input.
#pragma once

#include <string>
#include <vector>

#include "platform/usage.h"

namespace brack2 {

// The exit statuses of an import, one for each kind of failure.
enum class ImportStatus {
  kDone = 0,
  kBadCommandLine = 2,
  kBadInput = 30,      // the journal cannot be read, or a transaction in it is refused
  kLimit = 31,         // a transaction past what the account can hold
  kInUse = 32,         // another program writes the account's directory
  kWriteFailed = 33,   // the old files stand
  kAccountThere = 34,  // --create: the account exists
  kUnreadable = 35,    // BRACK.PRO or the account cannot be read
};
const std::vector<plat::HelpLine>& import_statuses();
const std::vector<plat::HelpLine>& import_options();

// What follows --import; the exit status. The decisions go to standard output, a refusal to
// standard error.
int import_command(const std::vector<std::string>& args);

}  // namespace brack2
