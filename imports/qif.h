// QIF, the interchange file of older money programs: the transactions of !Type:Bank, CCard
// and Cash sections (D date, T or U amount, P payee, M memo, N number, C cleared, L category,
// splits of S category, E memo and $ amount, each ended by "^"); other sections are passed
// over. QIF does not say its dates' order: it is settled once for the file, by a day above 12
// in either place, else by the profile's order.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "imports/bank_item.h"
#include "imports/import_errors.h"

namespace imports {

struct QifOptions {
  bool day_first = false;  // the profile's order, for a file whose dates do not settle it
  int this_year = 2000;    // two-digit years fall in the hundred years ending 20 years on
};

// The items of the file's bytes (UTF-8 when they are, else windows-1252). The category's
// text (its /CLASS dropped; a [transfer] none) is the budget code, of the whole amount or of
// each split.
std::vector<BankItem> read_qif(std::string_view bytes, const std::string& file,
                               const QifOptions& options, Problems& problems);

}  // namespace imports
