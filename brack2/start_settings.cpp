// BRACK.PRO and the account, read for the reports.
#include "brack2/start_settings.h"

#include <cstdio>
#include <optional>

#include "brack2/account.h"
#include "brack2/handover_fill.h"
#include "platform/dos_names.h"
#include "platform/files.h"
#include "platform/program.h"
#include "platform/run_error.h"

namespace brack2 {
namespace {

// BRACK.PRO beside the account given, when its directory is there; else the current
// directory's. (Beside an account of the current directory, the two are one file.)
std::string profile_file_for(const std::string& given_account) {
  if (given_account.empty()) return formats::kProfileFile;
  try {
    // The directory is joined to the file name with nothing between, so it has to end in its own
    // separator or be empty.
    const std::string directory = directory_of(account_base(given_account));
    if (plat::is_directory(directory)) return directory + formats::kProfileFile;
  } catch (const AccountError&) {
    // No name the account could have: reading it will say so.
  }
  return formats::kProfileFile;
}

}  // namespace

StartProfile read_start_profile(const std::string& given_account) {
  StartProfile read;
  read.file = profile_file_for(given_account);
  // Has to come before load_profile: run after it, the defaults would overwrite the colours read
  // from the file.
  formats::color_defaults(read.profile);
  const std::optional<std::string> path = plat::try_host_path(read.file);
  const std::string kind = path ? plat::non_file_kind(*path) : "";
  // A kind is only set when there is a host path, so path can be dereferenced in this branch.
  if (!kind.empty()) {
    std::fprintf(stderr, "%s: %s is %s, not a file: the default settings are used\n",
                 plat::program_name(), path->c_str(), kind.c_str());
  }
  // A directory of that name may exist too, so existence alone does not count as found.
  read.found = kind.empty() && plat::exists(read.file);
  try {
    // Runs even when found is false; a DosError from it is turned into ProfileError.
    formats::load_profile(read.profile, read.file);
  } catch (const plat::DosError& e) {
    throw ProfileError(host_path_of(read.file) +
                       " cannot be read: " + plat::error_text(e.number()));
  }
  return read;
}

std::string date_format_source(const StartProfile& read) {
  // Any format but kDayMonthYear is shown as MM-DD-YY.
  const char* format =
      read.profile.date_format == formats::DateFormat::kDayMonthYear ? "DD-MM-YY" : "MM-DD-YY";
  const std::string host = host_path_of(read.file);
  if (read.found) return std::string(format) + ", the date format of " + host;
  return std::string(format) + ", the default date format (no BRACK.PRO in " +
         plat::host_directory_of(host) + ")";
}

void say_default_date_format(const StartProfile& read) {
  if (read.found) return;
  std::fprintf(stderr, "%s: the dates are read as %s\n", plat::program_name(),
               date_format_source(read).c_str());
}

std::string start_account_name(const formats::Profile& profile, const std::string& given) {
  // A given name is used whole, without the data drive. Otherwise the two parts are simply joined:
  // "C:" and "CHECKING" give "C:CHECKING".
  return given.empty() ? profile.data_drive + profile.start_account : given;
}

formats::HandOver start_settings(const formats::Profile& profile, const std::string& name) {
  // An AccountError passes to the caller here, whereas profile_file_for swallows it and falls back
  // to the current directory.
  return build_handover(profile, read_account(account_base(name)));
}

}  // namespace brack2
