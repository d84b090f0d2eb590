// The files an import is given, each told by its content and its name: a journal by its
// extension (.journal, .ledger, .hledger, .j); OFX and QFX by their header or their <OFX>
// element, QIF by its first line (!Type:, !Account, !Option, !Clear); else by the extension
// (.ofx, .qfx, .qif, .csv, .tsv, .ssv). And the items and balances of a bank file, in the order
// of their dates: an OFX file's statements (of one account), a QIF file's sections, a CSV's
// records by its rules.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "imports/bank_plan.h"
#include "imports/csv_rules.h"
#include "imports/import_errors.h"

namespace imports {

enum class FileFormat { journal, csv, ofx, qif };

// The format the content or the name tells; nothing when neither does.
std::optional<FileFormat> file_format(std::string_view name, std::string_view bytes);

struct BankReading {
  bool day_first = false;  // the profile's date order, for a QIF whose dates do not settle it
  int this_year = 2000;    // two-digit years fall in the hundred years ending 20 years on
  const CsvRules* rules = nullptr;  // a CSV's
};

// The file's items (identities made) and the bank's balances: a CSV's balance field at the last
// item of each day, an OFX statement's ledger balance at its day (else at its last item's).
// A file of statements of more than one account is an error.
BankFileItems read_bank_file(FileFormat format, std::string_view bytes, const std::string& file,
                             const BankReading& reading, Problems& problems);

}  // namespace imports
