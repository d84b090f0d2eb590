// Reports 6, 7 and 8 as rows: single transactions in date order. Reports 6 and 8 list, for each
// marked code in table order, every split booked to it (from the current account, then from a
// combined second account; report 8 only for the payees asked), with a subtotal per code and
// the totals of the expense and the income codes' splits. Report 7 lists the current account's
// transactions by payee or kind, each with its memo and splits, and a grand total. The rows go
// to a visitor one by one; a visitor that answers false stops the report there. The texts of a
// row are views, valid only during the call.
#pragma once

#include <array>
#include <string_view>

#include "reports/pages.h"
#include "reports/report_steps.h"
#include "reports/run.h"
#include "reports/table_columns.h"

namespace reports {

enum class Listing { kCodes, kPayeesAndCodes };  // reports 6 and 8

// A split booked to the code being listed. Its amount counts money taken out as positive for
// an expense code and money put in as positive for an income code (a code of neither type
// takes the amount as it is); account_amount is the split's amount from the account's side,
// money out negative and money in positive, whatever the code. A blank split code is never
// listed.
struct ListedSplit {
  std::string_view date, number, payee;  // the record's fields
  std::string_view code;                 // the split's code field (10 characters)
  double amount = 0;
  double account_amount = 0;
  bool cleared = false;
  bool second_account = false;
  bool income_group = false;  // counted in the income codes' group (GroupTotal below)
};
// After both accounts' splits for a code.
struct CodeSubtotal {
  std::string_view name;  // the code's name in the table
  int lines = 0;          // its splits listed
  double total = 0;
  bool income_group = false;  // the group its splits were counted in
};
// The splits of the expense codes, then those of the income codes (any type but expense), each
// group with its own count and total. The expense group ends before the first income split
// when it has splits (the income splits then begin a new page); the last group ends after the
// last code.
struct GroupTotal {
  bool income = false;
  int lines = 0;
  double total = 0;
  bool last = false;  // the group that ends the report
};
class CodeListRows {
 public:
  virtual ~CodeListRows() = default;
  virtual bool split(const ListedSplit& split) = 0;
  virtual bool code_end(const CodeSubtotal& subtotal) = 0;
  virtual bool group_end(const GroupTotal& total) = 0;
};
// A combined second account is loaded before the current account is read.
void code_list_rows(const Run& run, Listing listing, CodeListRows& rows);

// Report 7: a record inside the range that is not a voided check is listed when the payee
// keyword names its kind (ALL any, CHECK "C", DEPOSIT "D" and "E", ATM "A", ATM DEPOSIT "E")
// or when its payee begins with one of the payees asked (every payee when none was asked).
struct PayeeSplit {
  std::string_view code, amount;  // the fields as stored
  bool used = false;              // the amount reads as a number other than zero
};
struct PayeeBlock {
  std::string_view date, number, payee, memo;
  std::array<PayeeSplit, 5> splits{};
  int split_slots = 3;  // 3 in the short layout, 5 in the long one
  bool cleared = false;
  bool money_in = false;  // a deposit or an ATM deposit
  double amount = 0;      // the amount field's number, added to the grand total whatever the kind
};
class PayeeRows {
 public:
  virtual ~PayeeRows() = default;
  virtual bool block(const PayeeBlock& block) = 0;
  // After the last block, unless a block stopped the report.
  virtual void total(double grand_total) = 0;
};
void payee_rows(const Run& run, PayeeRows& rows);

// The reports in the catalogue: their pages (list_text.cpp), their tables (list_table.cpp).
void print_code_list(const Run& run, Listing listing, Pager& pager, ReportSteps& steps);
void print_payee_list(const Run& run, Pager& pager, ReportSteps& steps);
void tabulate_code_list(const Run& run, Listing listing, const IsoDates& dates, TableRows& table);
void tabulate_payee_list(const Run& run, const IsoDates& dates, TableRows& table);
std::vector<Column> code_list_table_columns();
std::vector<Column> payee_list_table_columns();

}  // namespace reports
