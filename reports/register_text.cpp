// The text of reports 4 and 5: a line per transaction, the register's beginning balance, the
// uncleared transactions' totals on one page.
#include <string>

#include "formats/money.h"
#include "reports/registers.h"
#include "reports/text_columns.h"

namespace reports {
namespace {

class RegisterText : public RegisterRows {
 public:
  explicit RegisterText(Pager& pager) : pager_(pager) {}

  bool beginning_balance(double balance) override {
    if (!pager_.print_line(blanks(15) + "BEGINNING BALANCE" + blanks(25) +
                           formats::format_amount(balance, 13))) {
      return false;
    }
    pager_.print_blank_line();
    return true;
  }

  // The stored amount right-aligned in columns 49-60, "*" for money put in, the balance.
  bool line(const RegisterLine& l) override {
    begin_line(line_, l.date, l.number, l.payee);
    append_right_justified(line_, l.amount, 12);
    line_ += l.money_in ? '*' : ' ';
    formats::append_amount(line_, l.balance, 13);
    line_ += ' ';
    line_ += cleared_mark(l.cleared);
    return pager_.print_line(line_);
  }

 private:
  Pager& pager_;
  std::string line_;
};

// The report looks for its next line after each one it lists.
class UnclearedText : public UnclearedRows {
 public:
  UnclearedText(Pager& pager, ReportSteps& steps) : pager_(pager), steps_(steps) {}

  bool line(const UnclearedLine& l) override {
    const bool listing = print(l);
    steps_.searching();
    return listing;
  }

  void totals(const UnclearedTotals& t) override {
    if (pager_.cancelled()) return;
    pager_.keep_together(true);
    if (pager_.print_line(blanks(47) + "------------- -------------")) {
      pager_.print_line(blanks(39) + "Totals: " + formats::format_amount(t.checks, 13) + " " +
                        formats::format_amount(t.deposits, 13));
    }
    pager_.keep_together(false);
  }

 private:
  Pager& pager_;
  ReportSteps& steps_;

  // The checks in columns 49-60, the deposits in 63-74; a listed record is never cleared.
  bool print(const UnclearedLine& l) {
    if (pager_.cancelled()) return false;
    const std::string amount = right_justified(l.amount, 12);
    const std::string gap = blanks(14);
    pager_.print_line(line_start(l.date, l.number, l.payee) +
                      (l.deposit ? gap + amount : amount + gap) + "  ");
    return !pager_.cancelled();
  }
};

}  // namespace

void print_register(const Run& run, Pager& pager, ReportSteps& steps) {
  begin_pages(pager, steps);
  RegisterText text(pager);
  register_rows(run, text);
}

void print_uncleared(const Run& run, Pager& pager, ReportSteps& steps) {
  begin_pages(pager, steps);
  steps.searching();
  UnclearedText text(pager, steps);
  uncleared_rows(run, text);
}

}  // namespace reports
