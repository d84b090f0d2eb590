// The list of the reports, and the questions asked before a report's routine.
#include "report/report_list.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "report/code_list.h"
#include "report/payees.h"
#include "report/reports.h"
#include "report/screen.h"
#include "report/settings.h"

namespace rpt {
namespace {

constexpr ReportEntry kReports[] = {
    {1, 4, 10, "* 1 - Budget Code totals for selected Codes", true, true, false,
     [](const Answers& a, Output& out, Session&) { budget_summary(a, Summary::kTotals, out); }},
    {2, 5, 10, "* 2 - Budget Code totals for selected Codes (monthly totals)", true, true, false,
     [](const Answers& a, Output& out, Session&) { budget_summary(a, Summary::kMonthly, out); }},
    {3, 6, 10, "* 3 - Budget Code monthly averages for selected Codes", true, true, false,
     [](const Answers& a, Output& out, Session&) { budget_summary(a, Summary::kAverages, out); }},
    {4, 8, 12, "4 - Register (with running balance)", true, false, false,
     [](const Answers& a, Output& out, Session&) { register_report(a, out); }},
    {5, 9, 12, "5 - Transactions not yet marked Cleared", true, false, false,
     [](const Answers& a, Output& out, Session&) { uncleared_report(a, out); }},
    {6, 11, 10, "* 6 - Transaction list for selected Budget Codes", true, true, false,
     [](const Answers& a, Output& out, Session&) { transaction_list(a, Listing::kCodes, out); }},
    {7, 12, 12, "7 - Transaction list for selected Payees", true, false, true,
     [](const Answers& a, Output& out, Session&) { payee_report(a, out); }},
    {8, 13, 10, "* 8 - Transaction list for selected Payees and Budget Codes", true, true, true,
     [](const Answers& a, Output& out, Session&) {
       transaction_list(a, Listing::kPayeesAndCodes, out);
     }},
    {9, 15, 12, "9 - Activity Log for current session", false, false, false,
     [](const Answers& a, Output& out, Session& s) { activity_report(a, out, s.log_open); }},
};

}  // namespace

std::span<const ReportEntry> report_list() { return kReports; }

const ReportEntry* find_report(int number) {
  const auto it = std::find_if(std::begin(kReports), std::end(kReports),
                               [&](const ReportEntry& r) { return r.number == number; });
  return it == std::end(kReports) ? nullptr : &*it;
}

void run_report_entry(const ReportEntry& report, const DateRange& range, Output& out,
                      Session& session) {
  Answers answers{range, {}, session.codes};
  if (report.asks_codes) {
    clear_screen_filled();
    session.list_mode = settings().list_mark_setting;
    if (select_codes(session.codes, session.list_mode).key == settings().esc_key) return;
  }
  if (report.asks_payees) {
    std::optional<Payees> payees = ask_payees();
    if (!payees) return;
    answers.payees = std::move(*payees);
  }
  report.routine(answers, out, session);
}

}  // namespace rpt
