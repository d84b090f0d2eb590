// What the main program reads before the reports run, the same for the report program it
// starts and for the reports and the journal of its command line: BRACK.PRO (beside the
// account given, else in the current directory), and the account (the one given, or the
// profile's start account under its data drive) with it made the hand-over block.
#pragma once

#include <stdexcept>
#include <string>

#include "formats/handover.h"
#include "formats/profile.h"

namespace brack2 {

// BRACK.PRO cannot be read; the message says why.
struct ProfileError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The settings and where they were read.
struct StartProfile {
  formats::Profile profile;
  std::string file;    // the DOS name of the BRACK.PRO looked for
  bool found = false;  // false: there was none (or it is no file), the defaults stand
};

// The BRACK.PRO that goes with the account given: the one beside it when ACCOUNT names
// another directory (the settings, the date format above all, belong with the accounts they
// were made for), else the current directory's; the defaults where there is none. One that
// is no file (a directory, a pipe, a device) is read as none, as setup reads it, and a line on
// standard error says so. Raises ProfileError.
StartProfile read_start_profile(const std::string& given_account);

// The date format the dates were read in, and where it came from, for a message:
// "DD-MM-YY, the date format of /home/me/money/BRACK.PRO", or "MM-DD-YY, the default date
// format (no BRACK.PRO in /tmp)".
std::string date_format_source(const StartProfile& read);
// For the command line, once the accounts are open: when the defaults stand, one line on
// standard error that says which date format the dates are read in.
void say_default_date_format(const StartProfile& read);

// The account's name: the one given, else the profile's start account under its data drive;
// empty when neither names one.
std::string start_account_name(const formats::Profile& profile, const std::string& given);
// The hand-over block of the profile and the named account; raises AccountError (account.h).
formats::HandOver start_settings(const formats::Profile& profile, const std::string& name);

}  // namespace brack2
