// The files of an account made again from a journal that carries it whole (journal_marks.h),
// byte for byte: its definition and code list from the lines of its block, its records from
// the marked transactions and the records its block carries, the index in the order of those
// transactions, and the bytes behind the records and the index entries. A journal that lacks
// any of it (one of a date range, one whose marks were cut) is refused, with its line.
#pragma once

#include <string>
#include <vector>

#include "formats/account_writer.h"
#include "imports/journal_reader.h"
#include "imports/journal_records.h"

namespace imports {

struct JournalAccount {
  std::vector<RecordProblem> problems;  // with any, nothing else is filled
  formats::AccountFiles files;
  RecordTarget target;   // the account's name, layout and date format from its block
  int transactions = 0;  // of the records, the transactions
};

// The account of the journal's block whose name is asset ("Assets:CHECKING"), or its only
// block when none has that name. currency and this_year fill the target.
JournalAccount account_from_journal(const Journal& journal, const std::string& asset,
                                    const std::string& currency, int this_year);

}  // namespace imports
