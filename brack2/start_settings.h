// What the main program reads before the reports run, the same for the report program it
// starts and for the reports of its command line: BRACK.PRO of the current directory, and the
// account (the one given, or the profile's start account under its data drive) with it made
// the hand-over block.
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

// BRACK.PRO with the defaults where it is missing. One that is no file (a directory, a pipe, a
// device) is read as none, as setup reads it, and a line on standard error says so. Raises
// ProfileError.
formats::Profile read_start_profile();

// The account's name: the one given, else the profile's start account under its data drive;
// empty when neither names one.
std::string start_account_name(const formats::Profile& profile, const std::string& given);
// The hand-over block of the profile and the named account; raises AccountError (account.h).
formats::HandOver start_settings(const formats::Profile& profile, const std::string& name);

}  // namespace brack2
