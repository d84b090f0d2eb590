// Sample account sets for demos, tests and benchmarks: a checking account with a few hundred
// transactions over two years (checks, deposits, ATM withdrawals and deposits, splits, cleared
// and uncleared, a voided check), a savings account to combine with it, its budget codes of
// both types, a BRACK.PRO and an activity log. The same options and seed give the same files.
#pragma once

#include <cstdint>
#include <stdexcept>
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
  bool replace = false;  // files of an earlier sample (or the user's) in the directory may go
};

// The directory already holds a file the sample would write, and replacing was not asked for.
struct SampleInTheWay : std::runtime_error {
  explicit SampleInTheWay(const std::string& file_name)
      : std::runtime_error(file_name), file(file_name) {}
  std::string file;  // the first such file, as the sample names it
};

// Parses "--transactions N --codes N --layout short|long --date-format mdy|dmy --seed N
// --replace";
// an unknown or bad option gives its message in error.
bool parse_sample_options(const std::vector<std::string>& args, SampleOptions& out,
                          std::string& error);

// Writes CHECKING.DEF/.DTA/.SOR/.BGT, SAVINGS.DEF/.DTA/.SOR/.BGT, BRACK.PRO and ACTIVITY.LOG.
// Without replace, a directory that holds any of them (in any case, a link of the name too,
// whether or not it leads anywhere) is left as it is: SampleInTheWay. With replace, such a
// link is replaced by the file, never written through. Raises plat::DosError when a file
// cannot be written.
void write_sample(const SampleOptions& options);

}  // namespace brack2
