// The text of reports 6, 7 and 8: a line per listed split with the code subtotals and the
// group totals; report 7's block per transaction with its memo and splits, and the grand
// total.
#include <string>

#include "formats/money.h"
#include "reports/lists.h"
#include "reports/text_columns.h"

namespace reports {
namespace {

class CodeListText : public CodeListRows {
 public:
  CodeListText(const formats::HandOver::Account& account, Pager& pager)
      : pager_(pager), amount_width_(account.account_layout == 0 ? 8 : 10) {}
  bool split(const ListedSplit& split) override;
  bool code_end(const CodeSubtotal& subtotal) override;
  bool group_end(const GroupTotal& total) override;

 private:
  Pager& pager_;
  int amount_width_;  // the split amount field's width in the current account's layout
  std::string line_;  // the text of each split's line, made again for each
};

class PayeeListText : public PayeeRows {
 public:
  explicit PayeeListText(Pager& pager) : pager_(pager) {}
  bool block(const PayeeBlock& block) override;
  void total(double grand_total) override;

 private:
  Pager& pager_;
};

// The code in columns 49-58, the amount (in the width of the account's split amount field)
// ending in column 71, the cleared mark in 73, " *" for the second account.
bool CodeListText::split(const ListedSplit& s) {
  begin_line(line_, s.date, s.number, s.payee);
  append_fitted(line_, s.code, 10);
  line_.append(static_cast<std::size_t>(13 - amount_width_), ' ');  // the amount ends in 71
  formats::append_amount(line_, s.amount, amount_width_);
  line_ += ' ';
  line_ += cleared_mark(s.cleared);
  if (s.second_account) line_ += " *";
  return pager_.print_line(line_);
}

// A code of more than one line gets its subtotal; a code with lines a blank line after them.
bool CodeListText::code_end(const CodeSubtotal& subtotal) {
  if (subtotal.lines > 1 &&
      (!pager_.print_line(blanks(58) + "-------------") ||
       !pager_.print_line(blanks(58) + formats::format_amount(subtotal.total, 13)))) {
    return false;
  }
  if (subtotal.lines > 0) pager_.print_blank_line();
  return true;
}

// The rule and the total stay on one page; a group of one line has none. The income group
// begins on a page of its own.
bool CodeListText::group_end(const GroupTotal& total) {
  if (total.lines > 1) {
    pager_.keep_together(true);
    const bool complete = pager_.print_line(blanks(58) + "=============") &&
                          pager_.print_line(blanks(43) + (total.income ? " Income " : "Expense ") +
                                            "Total: " + formats::format_amount(total.total, 13));
    pager_.keep_together(false);
    if (!complete) return false;
  }
  if (!total.last) pager_.print_page_header();
  return true;
}

// A split's code and its amount as the record holds it: columns 52-72.
std::string split_columns(const PayeeSplit& split) {
  return fitted(split.code, 10) + " " + right_justified(split.amount, 10);
}

// The first split beside the payee, the memo with the second split below, then a line for
// each further split that holds an amount, and a blank line.
bool PayeeListText::block(const PayeeBlock& b) {
  if (!pager_.print_line(line_start(b.date, b.number, b.payee) + "   " +
                         split_columns(b.splits[0]) + " " + cleared_mark(b.cleared))) {
    return false;
  }
  if (b.memo != blanks(32) || b.splits[1].used) {
    std::string line = blanks(18) + fitted(b.memo, 32);
    if (b.splits[1].used) line.append(" ").append(split_columns(b.splits[1]));
    if (!pager_.print_line(std::move(line))) return false;
  }
  for (int k = 3; k <= b.split_slots; ++k) {
    if (b.splits[k - 1].used && !pager_.print_line(blanks(51) + split_columns(b.splits[k - 1]))) {
      return false;
    }
  }
  pager_.print_blank_line();
  return true;
}

void PayeeListText::total(double grand_total) {
  if (pager_.print_line(blanks(59) + "-------------")) {
    pager_.print_line(blanks(51) + "Totals: " + formats::format_amount(grand_total, 13));
  }
}

}  // namespace

void print_code_list(const Run& run, Listing listing, Pager& pager, ReportSteps& steps) {
  begin_pages(pager, steps);
  CodeListText text(run.account, pager);
  code_list_rows(run, listing, text);
}

void print_payee_list(const Run& run, Pager& pager, ReportSteps& steps) {
  begin_pages(pager, steps);
  PayeeListText text(pager);
  payee_rows(run, text);
}

}  // namespace reports
