// Sample account sets for demos, tests and benchmarks: a checking account with a few hundred
// transactions over two years (checks, deposits, ATM withdrawals and deposits, splits, cleared
// and uncleared, a voided check), a savings account to combine with it, its budget codes of
// both types, a BRACK.PRO and an activity log. The same options and seed give the same files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace brack2 {

struct SampleOptions {
  std::string directory;  // host directory, created when missing
  int transactions = 400;
  int codes = 30;
  int layout = 0;  // 0 short, 1 long
  bool day_first = false;
  std::uint32_t seed = 1;
};

// Parses "--transactions N --codes N --layout short|long --date-format mdy|dmy --seed N";
// an unknown or bad option gives its message in error.
bool parse_sample_options(const std::vector<std::string>& args, SampleOptions& out,
                          std::string& error);

// Writes CHECKING.DEF/.DTA/.SOR/.BGT, SAVINGS.DEF/.DTA/.SOR/.BGT, BRACK.PRO and ACTIVITY.LOG.
// Raises plat::DosError when a file cannot be written.
void write_sample(const SampleOptions& options);

}  // namespace brack2
