// The text of reports 4 and 5: a line per transaction, the register's beginning balance, the
// uncleared transactions' totals on one page.
#include <string>

#include "formats/money.h"
#include "reports/columns.h"
#include "reports/report_text.h"

namespace reports {

bool RegisterText::beginning_balance(double balance) {
  if (!pager_.print_line(blanks(15) + "BEGINNING BALANCE" + blanks(25) +
                         formats::format_amount(balance, 13))) {
    return false;
  }
  pager_.print_blank_line();
  return true;
}

// The stored amount right-aligned in columns 49-60, "*" for money put in, the balance.
bool RegisterText::line(const RegisterLine& l) {
  return pager_.print_line(line_start(l.date, l.number, l.payee) + right_justified(l.amount, 12) +
                           (l.money_in ? "*" : " ") + formats::format_amount(l.balance, 13) + " " +
                           cleared_mark(l.cleared));
}

// The checks in columns 49-60, the deposits in 63-74; a listed record is never cleared.
bool UnclearedText::line(const UnclearedLine& l) {
  if (pager_.cancelled()) return false;
  const std::string amount = right_justified(l.amount, 12);
  const std::string gap = blanks(14);
  pager_.print_line(line_start(l.date, l.number, l.payee) +
                    (l.deposit ? gap + amount : amount + gap) + "  ");
  return !pager_.cancelled();
}

void UnclearedText::totals(const UnclearedTotals& t) {
  if (pager_.cancelled()) return;
  pager_.keep_together(true);
  if (pager_.print_line(blanks(47) + "------------- -------------")) {
    pager_.print_line(blanks(39) + "Totals: " + formats::format_amount(t.checks, 13) + " " +
                      formats::format_amount(t.deposits, 13));
  }
  pager_.keep_together(false);
}

}  // namespace reports
