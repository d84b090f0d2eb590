// Report 9: the activity log that the main program keeps for its current run, one line per
// entry of six items (type, number, date, payee, amount, action), printed as the item input
// reads them.
#include <cmath>
#include <optional>
#include <string>

#include "platform/files.h"
#include "report/printer_output.h"
#include "report/report_output.h"
#include "report/reports.h"
#include "report/screen.h"
#include "report/settings.h"

namespace rpt {
namespace {

struct Entry {
  double type = 0;
  std::string number, date, payee, amount;
  std::optional<double> action;  // none when the log ends before it
};

// The next entry; one that the log ends inside keeps the items read so far.
Entry read_entry(plat::TextInput& log) {
  Entry e;
  e.type = log.read_number_item();
  for (std::string* text : {&e.number, &e.date, &e.payee, &e.amount}) {
    if (log.eof()) return e;
    *text = log.read_item();
  }
  if (!log.eof()) e.action = log.read_number_item();
  return e;
}

bool is_value(double item, int value) { return std::nearbyint(item) == value; }

// Eight characters; a value none of the four types leaves the column blank.
const char* type_word(double type) {
  if (is_value(type, settings().check_type)) return "Check   ";
  if (is_value(type, settings().deposit_type)) return "Deposit ";
  if (is_value(type, settings().atm_type)) return "ATM W   ";
  if (is_value(type, settings().atm_deposit_type)) return "ATM Dep ";
  return "        ";
}

// Ten characters; an action outside 1 to 7 leaves the column blank.
const char* action_word(std::optional<double> action) {
  static const char* const kWords[] = {"Added     ", "Printed   ", "Voided    ", "Changed   ",
                                       "Cleared   ", "Uncleared ", "Deleted   "};
  for (int a = 1; a <= 7; ++a) {
    if (action && is_value(*action, a)) return kWords[a - 1];
  }
  return "          ";
}

void set_titles(Output& out) {
  out.title_line_1 = "Activity Log";
  out.title_line_2 = "  ";
  out.title_line_3 = settings().account_title + ": " + settings().account_subtitle;
  out.header_line_1 = "Action    Type    Number   Dated    Payee or Source                  Amount";
  out.header_line_2 =
      "--------- ------- -------- -------- -------------------------------- ----------";
  out.header_line_3.clear();
  out.report_indent = 0;
  out.line_number = 1000;
}

}  // namespace

void activity_report(const Answers& /*answers*/, Output& out, bool& log_open) {
  set_titles(out);
  if (!out.ask_destination_no_export()) return;
  clear_screen_plain();
  out.print_page_header();
  locate(24, 1);

  // The main program opens its log again when it has control back.
  log_open = false;
  plat::TextInput log = plat::TextInput::open(settings().activity_log_name);
  while (!log.eof()) {
    const Entry e = read_entry(log);
    // After a cancel the rest of the log is still read, and nothing more printed.
    if (out.cancelled) continue;
    out.print_line(std::string(action_word(e.action)) + type_word(e.type) + e.number + " " +
                   e.date + " " + e.payee + " " + e.amount);
  }
  log.close();
  out.end_report();
}

}  // namespace rpt
