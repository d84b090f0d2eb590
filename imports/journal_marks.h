// The comments by which a journal of Brackenfolio accounts carries every byte of them, which
// ledger and hledger pass over (no tags: a transaction's comments hold no ":" and no "[").
// Each begins "brackenfolio". At the head of the journal, one block for each account:
//
//   ; brackenfolio account Assets:CHECKING
//   ; brackenfolio layout short, dates MM-DD-YY, 400 transactions, 401 records
//   ; brackenfolio .DEF line 4.Household checking|        a line of the file, with its CR LF
//   ; brackenfolio .BGT line SALARY,2|
//   ; brackenfolio .DTA record 401 \        06-15-91...|  a record no transaction gives
//   ; brackenfolio .DTA rest ...|                          bytes without a line end behind the
//   ; brackenfolio .SOR rest ...|                            records, or behind the index's
//   ; brackenfolio .BGT none                                 entries; a file the account lacks
//
// and in each transaction of a record, its number and kind, and the record itself where the
// journal's fields would not give back its bytes (with a digest of those fields, so that a
// transaction changed in the journal is told from the record it came from):
//
//       ; brackenfolio record 17 C
//       ; brackenfolio record 18 D bytes 0123456789abcdef D        06-16-90...|
//
// The opening balance transaction holds "; brackenfolio opening". Bytes are written as
// themselves from " " to "~", except "%", ":", "[" and "]", which are %XX as every other byte
// is; "|" ends the text, so that blanks at its end stay.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace imports {

// One of the account's files as the comments carry it.
struct CarriedFile {
  bool absent = false;  // the account has no such file
  std::string bytes;
};

// An account's block at the journal's head.
struct AccountMarks {
  int line = 0;       // of its first line
  std::string asset;  // the account's name in the journal, "Assets:CHECKING"
  int layout = -1;    // -1: no layout line
  bool day_first = false;
  int transactions = 0;  // the transactions of the .DTA, and so the index entries they take
  int records = 0;       // the .DTA's whole records
  CarriedFile def, bgt;
  std::map<int, std::string> dta_records;  // records no transaction gives, by number
  std::string dta_rest, sor_rest;
  bool dta_absent = false, sor_absent = false;
};

struct RecordMark {
  int record = 0;  // its number in the .DTA
  char kind = 'C';
  std::optional<std::string> bytes;  // the record, where the fields would not give it back
  std::string digest;                // of the fields, with the bytes
};

// The texts: the block with "; " at the start of each line, the transaction's comment lines
// indented by four blanks; each line ends with LF.
std::string account_block(const AccountMarks& marks);
std::string record_mark_line(const RecordMark& mark);
std::string opening_mark_line();

enum class MarkRead { kNotAMark, kRead, kBad };
// A comment of the head (its text behind ";", blanks before it skipped): a mark adds to the last
// block of blocks ("account" begins one); kBad with the error's words.
MarkRead read_head_mark(std::string_view text, std::vector<AccountMarks>& blocks,
                        std::string& error);
// A comment of a transaction: the opening's mark or a record's.
struct TransactionMark {
  bool opening = false;
  std::optional<RecordMark> record;
};
MarkRead read_transaction_mark(std::string_view text, TransactionMark& out, std::string& error);

}  // namespace imports
