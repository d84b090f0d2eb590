// New transactions added to an account's files the way the main program adds them: each record
// behind the account's last transaction (before the end mark and whatever follows it), its index
// entry behind the entries of the old transactions of its date (the index's order is the
// reports' date order), the definition's next check number past the highest check added, and
// new budget codes at the end of the code file; and transactions of the account marked cleared.
// Every other byte of the files stays as it was.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "formats/account_writer.h"
#include "formats/activity_log.h"
#include "formats/budget_codes.h"

namespace formats {

struct AccountAdditions {
  std::vector<std::string> records;  // whole records of the account's layout, in order
  std::vector<BudgetCode> codes;     // codes the code file lacks, names as they are written
  std::vector<int> cleared;          // numbers of the account's transactions to mark cleared
};

// The files that change (the others absent). files as read; count the account's transactions;
// day_first the date format the index is ordered by. The account must have room for the records
// (kMaxTransactions), and the transactions to clear must be among its count.
AccountFiles with_additions(const AccountFiles& files, int layout, int count, bool day_first,
                            const AccountAdditions& additions);

// The activity log's entry of a record: "Added", "Cleared" and the rest.
ActivityEntry log_entry(std::string_view record, int layout, LogAction action);

// A text file with lines added at its end: on a line of their own, before an end-of-file mark
// (code 26), which ends what the platform's text input reads.
std::string with_lines_added(std::string text, std::string_view lines);

}  // namespace formats
