// Reports 4 and 5: the check register with its running balance, and the transactions not yet
// marked cleared with their check and deposit totals. Both list the current account only and
// allow no spreadsheet or graph export.
#include <string>

#include "formats/money.h"
#include "platform/basic_text.h"
#include "report/accounts.h"
#include "report/columns.h"
#include "report/dates.h"
#include "report/printer_output.h"
#include "report/report_output.h"
#include "report/reports.h"
#include "report/screen.h"
#include "report/settings.h"

namespace rpt {
namespace {

std::string stored_amount(const formats::Record& t) {
  std::string text(t.amount());
  formats::right_justify(text, 12);
  return text;
}

void set_titles(Output& out, const DateRange& range, const char* title,
                const char* amount_headings) {
  out.title_line_1 = title;
  out.title_line_2 = range.low_date + " to " + range.high_date;
  out.title_line_3 = settings().account_title;
  out.header_line_1 =
      std::string("Date  Number   Pay to Order of                     ") + amount_headings;
  out.header_line_3.clear();
  out.line_number = 1000;
  out.report_indent = 0;
}

// The common start: the destination (no export), a clear screen and the first page header.
bool start_report(Output& out) {
  if (!out.ask_destination_no_export()) return false;
  clear_screen_plain();
  out.print_page_header();
  return true;
}

void show_searching() { print_at("Searching...", 0, 1, 35, settings().main_menu_highlite_color); }

}  // namespace

void register_report(const Answers& answers, Output& out) {
  const DateRange& range = answers.range;
  set_titles(out, range, "Check Register", "Amount       Balance    C");
  out.header_line_2 =
      "----- -------- -------------------------------- ------------ ------------- -";
  if (!start_report(out)) return;

  double balance = settings().opening_balance;
  bool beginning_owed = true;
  const int count = transaction_count(1);
  for (int i = 1; i <= count; ++i) {
    const formats::Record t = fetch_transaction(1, i);
    const double value = plat::read_number(t.amount());
    const double signed_value = t.takes_money_out() ? -value : value;
    // Every record counts, so that a listed balance includes what came before the range.
    balance += signed_value;
    if (!range.holds(t.date())) continue;
    if (t.is_void()) continue;
    if (beginning_owed) {
      if (!out.print_line(std::string(15, ' ') + "BEGINNING BALANCE" + std::string(25, ' ') +
                          formats::format_amount(balance - signed_value, 13))) {
        break;
      }
      out.print_blank_line();
      beginning_owed = false;
    }
    if (!out.print_line(line_start(t) + stored_amount(t) + (t.takes_money_out() ? " " : "*") +
                        formats::format_amount(balance, 13) + " " + cleared_mark(t))) {
      break;
    }
  }
  out.end_report();
}

void uncleared_report(const Answers& answers, Output& out) {
  const DateRange& range = answers.range;
  set_titles(out, range, "Transactions not marked Cleared", "Check        Deposit    C");
  out.header_line_2 =
      "----- -------- -------------------------------- ------------  ------------ -";
  if (!start_report(out)) return;
  show_searching();

  double check_total = 0;
  double deposit_total = 0;
  const std::string gap(14, ' ');
  const int count = transaction_count(1);
  for (int i = 1; i <= count && !out.cancelled; ++i) {
    const formats::Record t = fetch_transaction(1, i);
    if (t.is_cleared() || !range.holds(t.date())) continue;
    const double value = plat::read_number(t.amount());
    std::string amounts;
    if (t.takes_money_out()) {
      check_total += value;
      amounts = stored_amount(t) + gap;
    } else {
      deposit_total += value;
      amounts = gap + stored_amount(t);
    }
    out.print_line(line_start(t) + amounts + "  ");
    show_searching();
  }

  if (!out.cancelled) {
    // The rule and the totals under it stay on one page.
    out.keep_together = true;
    if (out.print_line(std::string(47, ' ') + "------------- -------------")) {
      out.print_line(std::string(39, ' ') + "Totals: " + formats::format_amount(check_total, 13) +
                     " " + formats::format_amount(deposit_total, 13));
    }
    out.keep_together = false;
  }
  out.end_report();
}

}  // namespace rpt
