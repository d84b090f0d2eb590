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

formats::Profile read_start_profile() {
  formats::Profile profile;
  formats::color_defaults(profile);
  const std::optional<std::string> path = plat::try_host_path("BRACK.PRO");
  if (const std::string kind = path ? plat::non_file_kind(*path) : ""; !kind.empty()) {
    std::fprintf(stderr, "%s: %s is %s, not a file: the default settings are used\n",
                 plat::program_name(), path->c_str(), kind.c_str());
  }
  try {
    formats::load_profile(profile);
  } catch (const plat::DosError& e) {
    throw ProfileError("BRACK.PRO cannot be read (error " + std::to_string(e.number()) + ")");
  }
  return profile;
}

std::string start_account_name(const formats::Profile& profile, const std::string& given) {
  return given.empty() ? profile.data_drive + profile.start_account : given;
}

formats::HandOver start_settings(const formats::Profile& profile, const std::string& name) {
  return build_handover(profile, read_account(account_base(name)));
}

}  // namespace brack2
