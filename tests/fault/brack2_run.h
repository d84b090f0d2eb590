// The built brack2 (and the report program it starts) run as a child process on the headless
// backend, in a directory of the test's own, with the final screen read back.
#pragma once

#include <string>
#include <vector>

namespace fault {

struct Outcome {
  int exit_code = -1;
  std::vector<std::string> rows;  // the final screen, 25 rows
  std::string errors;             // standard error
  std::string row(int i) const { return i < static_cast<int>(rows.size()) ? rows[i] : ""; }
  // The screen rows joined by line ends, for failure messages.
  std::string screen() const;
};

// Where the programs are: BRACK_BIN_DIR, where brack2 and report are one file and the chain runs
// in one process, or BRACK_EXEC_CHAIN_DIR, where they are two and the chain execs with the
// hand-over file.
inline const std::string kInProcessChain = BRACK_BIN_DIR;
inline const std::string kExecChain = BRACK_EXEC_CHAIN_DIR;

// Runs PROGRAMS/brack2 with the arguments in the directory; drives (BRACK_DRIVES) as given,
// none when empty. TMPDIR is the directory "tmp" beside `dir`, BRACK_TODAY 1991-06-15. A run
// that has not ended after a minute is killed (exit code -1, a line in `errors`).
Outcome run_brack2(const std::string& dir, std::vector<std::string> args,
                   const std::string& drives = "", const std::string& programs = kInProcessChain);
// The same with --headless --keys KEYS --dump-screen.
Outcome run_headless(const std::string& dir, const std::string& keys,
                     const std::string& drives = "", const std::string& programs = kInProcessChain);

}  // namespace fault
