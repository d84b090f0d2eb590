// The items of a CSV download by its rules, with hledger's meaning: the records after skip,
// each matched against the if blocks (skip and end taken first), the assignments at the top
// and of the matching blocks (the last one of a field wins), the postings that they make
// (posting 1 the account itself, postings 2 on to Expenses:CODE or Income:CODE the budget
// codes, one posting without an amount given the rest) and the order (newest-first, or a file
// whose first date is after its last, read backwards).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "imports/bank_item.h"
#include "imports/csv_rules.h"
#include "imports/import_errors.h"

namespace imports {

// The items of the file's bytes; `file` names it in problems and gives the separator by its
// extension when the rules give none; two-digit years are placed about this_year. A record that
// gives no item is an error at its line.
std::vector<BankItem> read_csv(std::string_view bytes, const std::string& file,
                               const CsvRules& rules, int this_year, Problems& problems);

// The budget code of an account name of a journal: NAME of Expenses:NAME or Income:NAME (the
// group in any case); empty for any other account and for hledger's "unknown" ones.
std::string budget_code_of(std::string_view account);
// The type of that code: 1 for Expenses:NAME, 2 for Income:NAME, 0 for no code.
int budget_code_type(std::string_view account);

}  // namespace imports
