// The built programs and the peers (ledger, hledger, rsvg-convert) run as child processes in a
// directory of the test's own, on a fixed date, with their output read back; and the report
// files that the report program writes when a key script drives it headless.
#pragma once

#include <string>
#include <vector>

#include "tests/support/on_path.h"

namespace programs {

using support::on_path;

struct Run {
  int exit_code = -1;
  std::string out, err;
};

// argv[0] is a path or a program on PATH. BRACK_TODAY is 1991-06-15 (or the date of a TodayIs
// alive); BRACK_DRIVES is unset.
Run run(const std::string& dir, std::vector<std::string> argv);

// While it lives, the programs run see that date (YYYY-MM-DD) as today.
class TodayIs {
 public:
  explicit TodayIs(const std::string& iso_date);
  ~TodayIs();
  TodayIs(const TodayIs&) = delete;
  TodayIs& operator=(const TodayIs&) = delete;

 private:
  std::string before_;
};
// The date the programs run see as today, YYYY-MM-DD.
std::string today_date();
std::string bin(const std::string& program);  // the built program's path

// The lines of a text, without their line ends (LF or CR LF).
std::vector<std::string> lines_of(const std::string& text);
// The text without blanks at either end.
std::string stripped(const std::string& text);

// A sample account set made by brack2 --sample with the options, in a new directory.
std::string sample(const std::vector<std::string>& options);

// Report 1 to 4 of the account CHECKING in dir, over the range (date texts), to the disk file
// out_name (all codes marked where the report asks); second names an account to combine.
// The file's bytes.
std::string report_file(const std::string& dir, int report, const std::string& low,
                        const std::string& high, const std::string& out_name,
                        const std::string& second = "");

}  // namespace programs
