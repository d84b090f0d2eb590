// Reports 4 and 5: the register's running balance and the uncleared transactions' totals.
#include "reports/registers.h"

#include "platform/basic_text.h"

namespace reports {

void register_rows(const Run& run, RegisterRows& rows) {
  const RecordDates range(run.answers.range);
  double balance = run.account.opening_balance;
  bool beginning_owed = true;
  const int count = run.accounts.count(Account::kCurrent);
  for (int i = 1; i <= count; ++i) {
    const formats::Record t = run.accounts.fetch(Account::kCurrent, i);
    const double value = plat::read_number(t.amount());
    const double signed_value = t.takes_money_out() ? -value : value;
    // Every record counts, so that a listed balance includes what came before the range.
    balance += signed_value;
    if (!range.holds(t.date()) || t.is_void()) continue;
    if (beginning_owed) {
      // The record's own amount is already in the balance by now, so it is taken out again. With
      // an opening balance of 100, a check of 30 before the range and a listed deposit of 50, the
      // balance is 120 and 120 - 50 = 70 is reported.
      if (!rows.beginning_balance(balance - signed_value)) return;
      beginning_owed = false;
    }
    const RegisterLine line{t.date(), t.number(),           t.payee(), t.amount(),
                            value,    !t.takes_money_out(), balance,   t.is_cleared()};
    if (!rows.line(line)) return;
  }
}

void uncleared_rows(const Run& run, UnclearedRows& rows) {
  const RecordDates range(run.answers.range);
  UnclearedTotals totals;
  const int count = run.accounts.count(Account::kCurrent);
  for (int i = 1; i <= count; ++i) {
    const formats::Record t = run.accounts.fetch(Account::kCurrent, i);
    // Unlike register_rows, this does not pass over voided records: one in the range that is not
    // marked cleared gets its line.
    if (t.is_cleared() || !range.holds(t.date())) continue;
    const double value = plat::read_number(t.amount());
    const bool deposit = !t.takes_money_out();
    (deposit ? totals.deposits : totals.checks) += value;
    if (!rows.line({t.date(), t.number(), t.payee(), t.amount(), value, deposit})) return;
  }
  // Reached also when no record was listed; both totals are then 0.
  rows.totals(totals);
}

}  // namespace reports
