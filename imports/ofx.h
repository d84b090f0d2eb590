// OFX statements, as banks give them for "download to Quicken or Money": OFX 1.x (SGML: a
// header of KEY:VALUE lines, elements whose end tags are left out), OFX 2.x (XML) and QFX
// (OFX with a few tags more). From each bank or credit card statement its account id, its
// transactions (TRNTYPE, DTPOSTED, TRNAMT, FITID, CHECKNUM, NAME or PAYEE's NAME, MEMO) and
// its ledger balance (BALAMT and DTASOF); every other aggregate is passed over.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "imports/bank_item.h"
#include "imports/import_errors.h"

namespace imports {

struct OfxStatement {
  std::string account_id;  // ACCTID of BANKACCTFROM or CCACCTFROM
  bool credit_card = false;
  std::vector<BankItem> items;  // in the file's order; identities by account, FITID, amount
  std::optional<long long> ledger_balance;
  std::optional<formats::DateParts> ledger_date;  // the day the balance is of
  Place place, ledger_place;                      // of STMTRS or CCSTMTRS, of BALAMT
};

// The statements of the file's bytes (the text encoding by the header: ENCODING and CHARSET,
// or the XML declaration). A transaction without a date or an amount that reads is an error
// at the line of its STMTTRN; a file without an OFX element is an error.
std::vector<OfxStatement> read_ofx(std::string_view bytes, const std::string& file,
                                   Problems& problems);

}  // namespace imports
