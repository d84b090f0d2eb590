// BRACK.PRO and the account, read for the reports.
#include "brack2/start_settings.h"

#include <sys/stat.h>

#include <cstdio>
#include <optional>

#include "brack2/account.h"
#include "brack2/handover_fill.h"
#include "platform/dos_names.h"
#include "platform/program.h"
#include "platform/run_error.h"

namespace brack2 {
namespace {

// What stands in BRACK.PRO's place when it is no file ("a directory"); empty for a file, or
// for nothing at all.
std::string profile_kind() {
  // lstat shows a link as a link, so one that leads nowhere can be told from nothing at all.
  const std::optional<std::string> path = plat::try_host_path("BRACK.PRO");
  struct stat st {};
  if (!path || lstat(path->c_str(), &st) != 0) return "";
  // When the link can be followed, this second call refills st with its target, and the tests
  // below judge that target instead.
  if (S_ISLNK(st.st_mode) && stat(path->c_str(), &st) != 0) return "a link that leads nowhere";
  if (S_ISREG(st.st_mode)) return "";
  if (S_ISDIR(st.st_mode)) return "a directory";
  if (S_ISFIFO(st.st_mode)) return "a named pipe";
  if (S_ISSOCK(st.st_mode)) return "a socket";
  return "a device";
}

}  // namespace

formats::Profile read_start_profile() {
  formats::Profile profile;
  formats::color_defaults(profile);
  // A wrong kind of entry brings only a warning, with the host path where there is one; loading
  // goes on. A DosError while loading is what stops the start, passed on as a ProfileError with
  // its number.
  if (const std::string kind = profile_kind(); !kind.empty()) {
    std::fprintf(stderr, "%s: %s is %s, not a file: the default settings are used\n",
                 plat::program_name(),
                 plat::try_host_path("BRACK.PRO").value_or("BRACK.PRO").c_str(), kind.c_str());
  }
  try {
    formats::load_profile(profile);
  } catch (const plat::DosError& e) {
    throw ProfileError("BRACK.PRO cannot be read (error " + std::to_string(e.number()) + ")");
  }
  return profile;
}

std::string start_account_name(const formats::Profile& profile, const std::string& given) {
  // The drive is joined without a separator and only to the profile's account; a given name is
  // used as it stands.
  return given.empty() ? profile.data_drive + profile.start_account : given;
}

formats::HandOver start_settings(const formats::Profile& profile, const std::string& name) {
  return build_handover(profile, read_account(account_base(name)));
}

}  // namespace brack2
