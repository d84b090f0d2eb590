// The record of what each import took into an account, a small text file beside the account
// (NAME.IMP, formats::kImportRecordExtension), written as one of the account's files: the identity
// of every item an import added or found in the account, so that a file imported twice, or
// downloads that overlap, add nothing twice, whatever the files are called. Code page 437 text with
// CR LF line ends:
//
//   Brackenfolio imports 1
//   import 2024-03-05 bank%20march.csv          one line per import: its date and files
//   added 412 ofx|12345678|2024030501|-4500     the record it added, and the item's identity
//   cleared 398 item|2024-03-02|-1250|CITY%20WATER
//
// File names are written as identities' parts are (blanks and "%" as "%XX").
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "imports/import_errors.h"

namespace imports {

struct TakenItem {
  bool added = true;  // else a record of the account it cleared or found cleared
  int record = 0;
  std::string identity;
};

struct ImportRun {
  std::string date;                // YYYY-MM-DD
  std::vector<std::string> files;  // as given
  std::vector<TakenItem> items;
};

struct ImportRecord {
  std::vector<ImportRun> runs;
  // Every identity taken by any run.
  std::set<std::string> identities() const;
};

// The file's bytes: the first line, then each run.
std::string import_record_bytes(const ImportRecord& record);
// The bytes of a record (as read: empty, or a record that reads without an error) with one run
// more at its end; the bytes before it stay as they were.
std::string with_run_added(std::string bytes, const ImportRun& run);

// The record in the bytes. A line that is none of the record's is an error at its line
// (an item read past would be imported again); no bytes at all is an empty record.
ImportRecord read_import_record(std::string_view bytes, const std::string& file,
                                Problems& problems);

}  // namespace imports
