// Reports 4 and 5: the check register with its running balance, and the transactions not yet
// marked cleared with their check and deposit totals. Both list the current account only and
// allow no spreadsheet or graph export.
#include <string>

#include "platform/basic_text.h"
#include "report/accounts.h"
#include "report/block.h"
#include "report/dates.h"
#include "report/money.h"
#include "report/printer_output.h"
#include "report/report_output.h"
#include "report/reports.h"
#include "report/screen.h"

namespace rpt {
namespace {

// A kind that sorts at or before "C" (ATM withdrawal, check) takes money out.
bool takes_money_out(const std::string& kind) { return kind <= "C"; }

std::string fitted(const std::string& text, std::size_t width) {
  std::string out = text.substr(0, width);
  out.resize(width, ' ');
  return out;
}

// Columns 1-48 of both reports: month and day, number and payee.
std::string line_start() {
  return fitted(current.date, 5) + " " + fitted(current.number, 8) + " " +
         fitted(current.payee, 32) + " ";
}

std::string stored_amount() {
  std::string text = current.amount;
  right_justify(text, 12);
  return text;
}

bool is_cleared() { return current.cleared == "Y"; }

void set_titles(const char* title, const char* amount_headings) {
  out.title_line_1 = title;
  out.title_line_2 = range.low_date + " to " + range.high_date;
  out.title_line_3 = block.account_title;
  out.header_line_1 =
      std::string("Date  Number   Pay to Order of                     ") + amount_headings;
  out.header_line_3.clear();
  out.line_number = 1000;
  out.report_indent = 0;
}

// The common start: the destination (no export), a clear screen and the first page header.
bool start_report() {
  if (!ask_destination_no_export()) return false;
  clear_screen_plain();
  print_page_header();
  return true;
}

void show_searching() { print_at("Searching...", 0, 1, 35, block.main_menu_highlite_color); }

}  // namespace

void register_report() {
  set_titles("Check Register", "Amount       Balance    C");
  out.header_line_2 =
      "----- -------- -------------------------------- ------------ ------------- -";
  if (!start_report()) return;

  double balance = block.opening_balance;
  bool beginning_owed = true;
  const int count = transaction_count(1);
  for (int i = 1; i <= count; ++i) {
    fetch_transaction(1, i);
    const double value = plat::read_number(current.amount);
    const double signed_value = takes_money_out(current.kind) ? -value : value;
    // Every record counts, so that a listed balance includes what came before the range.
    balance += signed_value;
    if (!in_date_range(current.date)) continue;
    if (current.payee.starts_with("VOID") && value == 0) continue;  // a voided check
    if (beginning_owed) {
      out.report_line = std::string(15, ' ') + "BEGINNING BALANCE" + std::string(25, ' ') +
                        format_amount(balance - signed_value, 13);
      print_report_line();
      if (output_cancelled) break;
      print_blank_line();
      beginning_owed = false;
    }
    out.report_line = line_start() + stored_amount() + (takes_money_out(current.kind) ? " " : "*") +
                      format_amount(balance, 13) + " " + (is_cleared() ? "x" : " ");
    print_report_line();
    if (output_cancelled) break;
  }
  end_report();
}

void uncleared_report() {
  set_titles("Transactions not marked Cleared", "Check        Deposit    C");
  out.header_line_2 =
      "----- -------- -------------------------------- ------------  ------------ -";
  if (!start_report()) return;
  show_searching();

  double check_total = 0;
  double deposit_total = 0;
  const std::string gap(14, ' ');
  const int count = transaction_count(1);
  for (int i = 1; i <= count && !output_cancelled; ++i) {
    fetch_transaction(1, i);
    if (is_cleared() || !in_date_range(current.date)) continue;
    const double value = plat::read_number(current.amount);
    std::string amounts;
    if (takes_money_out(current.kind)) {
      check_total += value;
      amounts = stored_amount() + gap;
    } else {
      deposit_total += value;
      amounts = gap + stored_amount();
    }
    out.report_line = line_start() + amounts + "  ";
    print_report_line();
    show_searching();
  }

  if (!output_cancelled) {
    // The rule and the totals under it stay on one page.
    out.keep_together = true;
    out.report_line = std::string(47, ' ') + "------------- -------------";
    print_report_line();
    if (!output_cancelled) {
      out.report_line = std::string(39, ' ') + "Totals: " + format_amount(check_total, 13) + " " +
                        format_amount(deposit_total, 13);
      print_report_line();
    }
    out.keep_together = false;
  }
  end_report();
}

}  // namespace rpt
