// Reports 4 and 5 as rows, in date order over the current account (a combined second account
// is never read): the check register with its beginning balance and the running balance after
// each transaction, and the transactions not yet marked cleared with the totals of their check
// and deposit columns. The rows go to a visitor as they are computed; a visitor that answers
// false stops the report there, and nothing more is computed. The texts of a row view the
// record it came from and are valid only during the call.
#pragma once

#include <string_view>

#include "reports/pages.h"
#include "reports/report_steps.h"
#include "reports/run.h"
#include "reports/table_columns.h"

namespace reports {

// Report 4: every record counts towards the balance, from the opening balance on; a record
// inside the range is listed unless it is a voided check (payee VOID..., amount zero).
struct RegisterLine {
  std::string_view date, number, payee;  // the record's fields (date 8, number 8, payee 32)
  std::string_view amount;               // the amount field as stored, without sign
  double value = 0;                      // the number read from it (0 when it holds none)
  bool money_in = false;                 // a deposit or an ATM deposit
  double balance = 0;                    // after the transaction
  bool cleared = false;
};
class RegisterRows {
 public:
  virtual ~RegisterRows() = default;
  // The balance before the first listed transaction, once, before its line; not called when
  // no transaction is listed.
  virtual bool beginning_balance(double balance) = 0;
  virtual bool line(const RegisterLine& line) = 0;
};
void register_rows(const Run& run, RegisterRows& rows);

// Report 5: the records inside the range whose cleared field is not "Y", checks and ATM
// withdrawals in the check column, deposits in the deposit column.
struct UnclearedLine {
  std::string_view date, number, payee, amount;  // as in RegisterLine
  double value = 0;
  bool deposit = false;  // in the deposit column
};
struct UnclearedTotals {
  double checks = 0, deposits = 0;
};
class UnclearedRows {
 public:
  virtual ~UnclearedRows() = default;
  virtual bool line(const UnclearedLine& line) = 0;
  // After the last line, unless a line stopped the report.
  virtual void totals(const UnclearedTotals& totals) = 0;
};
void uncleared_rows(const Run& run, UnclearedRows& rows);

// The reports in the catalogue: their pages (register_text.cpp), their tables
// (register_table.cpp).
void print_register(const Run& run, Pager& pager, ReportSteps& steps);
void print_uncleared(const Run& run, Pager& pager, ReportSteps& steps);
void tabulate_register(const Run& run, const IsoDates& dates, TableRows& table);
void tabulate_uncleared(const Run& run, const IsoDates& dates, TableRows& table);
std::vector<Column> register_table_columns();
std::vector<Column> uncleared_table_columns();

}  // namespace reports
