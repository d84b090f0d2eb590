// `brack2 --import FILE... [ACCOUNT] [--rules RULES] [--dry-run] [--add-codes]` for bank files
// (a CSV read by its rules, OFX 1.x and 2.x, QFX, QIF): every file read first (bad input:
// FILE:LINE, the first 20, and nothing written), then, with the account's directory held, every
// item decided (imports/bank_plan.h) and the change written at once: the new records ("Added" in
// the activity log), the records cleared ("Cleared"), new codes and the run in the account's
// record of imports (NAME.IMP). The dry run prints each item's decision with its FILE:LINE and
// the bank's balances that differ from the account's, then the summary; the real run the
// summary alone.
#pragma once

#include <string>
#include <vector>

#include "brack2/import_steps.h"
#include "imports/bank_files.h"

namespace brack2 {

struct InputFile {
  std::string name;  // as given
  std::string bytes;
  imports::FileFormat format = imports::FileFormat::csv;
};

// The exit status.
int import_bank_files(const ImportRequest& request, const std::vector<InputFile>& inputs);

}  // namespace brack2
