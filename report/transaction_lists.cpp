// Reports 6, 7 and 8: single transactions in date order. Reports 6 and 8 list every split
// booked to each marked budget code (from a combined second account too, and in report 8 only
// for the typed payees) with code subtotals and expense and income totals; report 7 lists the
// current account's transactions by payee or kind, each with its memo and splits, and one
// grand total.
#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "formats/money.h"
#include "platform/basic_text.h"
#include "report/accounts.h"
#include "report/code_list.h"
#include "report/columns.h"
#include "report/dates.h"
#include "report/keys.h"
#include "report/payees.h"
#include "report/printer_output.h"
#include "report/report_output.h"
#include "report/reports.h"
#include "report/screen.h"
#include "report/settings.h"

namespace rpt {
namespace {

void set_titles(Output& out, const DateRange& range, const char* title, std::string account_line,
                const char* heading, const char* rule) {
  out.title_line_1 = title;
  out.title_line_2 = range.low_date + " to " + range.high_date;
  out.title_line_3 = std::move(account_line);
  out.header_line_1 = heading;
  out.header_line_2 = rule;
  out.header_line_3.clear();
  out.report_indent = 0;
  out.line_number = 1000;
}

// The destination (no export), a plain screen and the first page header; false on Esc.
bool start_output(Output& out) {
  clear_screen_filled();
  if (!out.ask_destination_no_export()) return false;
  clear_screen_plain();
  out.print_page_header();
  locate(24, 1);
  return true;
}

// ---- Reports 6 and 8

class CodeListing {
 public:
  // Report 8 lists only the typed payees (unless the keyword ALL was among them).
  CodeListing(const Answers& answers, bool by_payees, Output& out)
      : answers_(answers), payee_test_(by_payees && answers.payees.keyword != 1), out_(out) {}

  // Lists every marked code; false when the output was cancelled.
  bool run() {
    const std::vector<int> codes = count_selected_codes(answers_.codes);
    for (int c : codes) codes_named_[answers_.codes.name[c]].push_back(c);
    const int accounts = second_account().account_count;
    if (accounts == 2) load_second_account();
    for (std::size_t n = 0; n < codes.size(); ++n) {
      for (int account = 1; account <= accounts; ++account) {
        const bool listed = n == 0 ? first_pass(codes[n], account) : later_pass(codes[n], account);
        if (!listed) return false;
      }
      if (!finish_code()) return false;
    }
    return print_group_total();
  }

 private:
  const Answers& answers_;
  const bool payee_test_;
  Output& out_;
  const int amount_width_ = settings().account_layout == 0 ? 8 : 10;
  // The first pass notes, for each marked code, the records that passed the date and payee
  // tests and hold a split of it. No record outside those can pass the same tests, so the
  // later passes read just those of their code.
  std::unordered_map<std::string, std::vector<int>> codes_named_;    // name -> marked codes
  std::array<std::unordered_map<int, std::vector<int>>, 3> booked_;  // account -> code -> records
  // The group being listed, the expense codes' splits and then the income codes': its word
  // in the total line, its lines and its total.
  struct Group {
    const char* group_word = "Expense ";
    int lines = 0;
    double total = 0;
  };
  double code_total_ = 0;
  int code_lines_ = 0;
  int expense_lines_ = 0, income_lines_ = 0;
  Group group_;

  bool passes(const formats::Record& t) const {
    return answers_.range.holds(t.date()) && (!payee_test_ || answers_.payees.matches(t.payee()));
  }

  bool books_to(std::string_view split_code, int c) const {
    return split_code != formats::kNoSplit && split_code == answers_.codes.name[c];
  }

  // Every record of the account, noting those that pass under the codes they book to.
  bool first_pass(int c, int account) {
    const int count = transaction_count(account);
    for (int i = 1; i <= count; ++i) {
      const formats::Record t = fetch_transaction(account, i);
      if (!passes(t)) continue;
      note_booked(t, account, i);
      if (!print_splits(t, account, c)) return false;
    }
    return true;
  }

  void note_booked(const formats::Record& t, int account, int i) {
    const int splits = t.split_count();
    for (int k = 1; k <= splits; ++k) {
      if (t.split_code(k) == formats::kNoSplit) continue;
      const auto named = codes_named_.find(std::string(t.split_code(k)));
      if (named == codes_named_.end()) continue;
      for (int code : named->second) {
        std::vector<int>& records = booked_[account][code];
        if (records.empty() || records.back() != i) records.push_back(i);
      }
    }
  }

  bool later_pass(int c, int account) {
    const auto booked = booked_[account].find(c);
    if (booked == booked_[account].end()) return true;
    for (int i : booked->second) {
      if (!print_splits(fetch_transaction(account, i), account, c)) return false;
    }
    return true;
  }

  // The record's splits booked to the code.
  bool print_splits(const formats::Record& t, int account, int c) {
    const int splits = t.split_count();
    for (int k = 1; k <= splits; ++k) {
      if (books_to(t.split_code(k), c) && !print_split(t, account, c, k)) return false;
    }
    return true;
  }

  // An expense code counts money taken out as positive, an income code money put in.
  double signed_amount(const formats::Record& t, int c, int k) const {
    const double amount = plat::read_number(t.split_amount(k));
    const bool negated = (answers_.codes.type[c] == settings().expense_type && t.puts_money_in()) ||
                         (answers_.codes.type[c] == settings().income_type && t.takes_money_out());
    return negated ? -amount : amount;
  }

  bool print_split(const formats::Record& t, int account, int c, int k) {
    const double amount = signed_amount(t, c, k);
    if (answers_.codes.type[c] == settings().expense_type) {
      ++expense_lines_;
    } else if (++income_lines_ == 1) {
      // The income codes begin on a page of their own, after the expense group's total.
      if (expense_lines_ > 0) {
        if (!print_group_total()) return false;
        out_.print_page_header();
      }
      group_ = Group{" Income "};
    }
    std::string amount_text = formats::format_amount(amount, amount_width_);
    formats::right_justify(amount_text, 13);
    std::string line =
        line_start(t) + fitted(t.split_code(k), 10) + amount_text + " " + cleared_mark(t);
    if (account == 2) line += " *";
    if (!out_.print_line(std::move(line))) return false;
    ++code_lines_;
    ++group_.lines;
    code_total_ += amount;
    group_.total += amount;
    return true;
  }

  bool finish_code() {
    if (code_lines_ > 1 &&
        (!out_.print_line(blanks(58) + "-------------") ||
         !out_.print_line(blanks(58) + formats::format_amount(code_total_, 13)))) {
      return false;
    }
    if (code_lines_ > 0) out_.print_blank_line();
    code_lines_ = 0;
    code_total_ = 0;
    return true;
  }

  // The rule and the total stay on one page; a group of one line has none.
  bool print_group_total() {
    if (group_.lines > 1) {
      out_.keep_together = true;
      const bool complete = out_.print_line(blanks(58) + "=============") &&
                            out_.print_line(blanks(43) + group_.group_word +
                                            "Total: " + formats::format_amount(group_.total, 13));
      out_.keep_together = false;
      if (!complete) return false;
    }
    group_.lines = 0;
    group_.total = 0;
    return true;
  }
};

// ---- Report 7

bool kind_named_by_keyword(const formats::Record& t, int keyword) {
  const std::string_view kind = t.kind();
  switch (keyword) {
    case 1:
      return true;
    case 2:
      return kind == "C";
    case 3:
      return kind >= "D";
    case 4:
      return kind == "A";
    case 5:
      return kind == "E";
    default:
      return false;
  }
}

bool split_used(const formats::Record& t, int k) {
  return plat::read_number(t.split_amount(k)) != 0;
}

// A split's code and its amount as the record holds it: columns 52-72.
std::string split_columns(const formats::Record& t, int k) {
  std::string amount(t.split_amount(k));
  formats::right_justify(amount, 10);
  return fitted(t.split_code(k), 10) + " " + amount;
}

// One transaction: its first split beside the payee, the memo with the second split below,
// then a line for each further split that holds an amount.
bool print_block(const formats::Record& t, Output& out) {
  if (!out.print_line(line_start(t) + "   " + split_columns(t, 1) + " " + cleared_mark(t))) {
    return false;
  }
  const bool memo_blank = t.memo() == blanks(32);
  if (!memo_blank || split_used(t, 2)) {
    std::string line = blanks(18) + fitted(t.memo(), 32);
    if (split_used(t, 2)) line += " " + split_columns(t, 2);
    if (!out.print_line(std::move(line))) return false;
  }
  for (int k = 3; k <= t.split_slots(); ++k) {
    if (split_used(t, k) && !out.print_line(blanks(51) + split_columns(t, k))) return false;
  }
  out.print_blank_line();
  return true;
}

}  // namespace

void transaction_list(const Answers& answers, Listing listing, Output& out) {
  const bool by_payees = listing == Listing::kPayeesAndCodes;
  std::string account_line = settings().account_title;
  const SecondAccount& second = second_account();
  if (!second.second_name.empty()) account_line += " & " + second.second_description;
  set_titles(out, answers.range,
             by_payees ? "Transactions for selected Payees and Budget Codes"
                       : "Transactions for selected Budget Codes",
             std::move(account_line),
             "Date  Number   Payee                               Code       Amount    C",
             "----- -------- -------------------------------- ---------- ------------ -");

  if (!start_output(out)) return;
  CodeListing(answers, by_payees, out).run();
  out.end_report();
}

void payee_report(const Answers& answers, Output& out) {
  set_titles(out, answers.range, "Transactions for specific Payees",
             settings().account_title + ": " + settings().account_subtitle,
             "Date  Number   Payee and Memo                      Code       Amount     C",
             "----- -------- ----------------------------------- ---------- ---------- -");
  if (!start_output(out)) return;

  double grand_total = 0;
  bool complete = true;
  const int count = transaction_count(1);
  for (int i = 1; i <= count && complete; ++i) {
    const formats::Record t = fetch_transaction(1, i);
    if (!answers.range.holds(t.date()) || t.is_void()) continue;
    if (!kind_named_by_keyword(t, answers.payees.keyword) && !answers.payees.matches(t.payee())) {
      continue;
    }
    complete = print_block(t, out);
    grand_total += plat::read_number(t.amount());
  }
  if (complete && out.print_line(blanks(59) + "-------------")) {
    out.print_line(blanks(51) + "Totals: " + formats::format_amount(grand_total, 13));
  }
  out.end_report();
}

}  // namespace rpt
