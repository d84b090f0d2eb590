// The list of the reports, and the questions asked before a report's routine.
#include "report/report_list.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "report/code_list.h"
#include "report/payee_question.h"
#include "report/screen.h"

namespace rpt {
namespace {

// Holds the report table and runs a chosen entry: its kind decides which questions come first, and
// the routine is called only when none was left with Esc. Routines shared by several reports are
// wrapped in lambdas that fix the variant; these capture nothing, so they fit the entry's plain
// function pointer. Texts with a star start at column 10 and the others at 12, which lines up the
// digits.
const ReportEntry kReports[] = {
    {*reports::find_report_kind(1), 4, 10, "* 1 - Budget Code totals for selected Codes",
     [](ProgramRun& r, const Answers& a) { budget_summary(r, a, Summary::kTotals); }},
    {*reports::find_report_kind(2), 5, 10,
     "* 2 - Budget Code totals for selected Codes (monthly totals)",
     [](ProgramRun& r, const Answers& a) { budget_summary(r, a, Summary::kMonthly); }},
    {*reports::find_report_kind(3), 6, 10, "* 3 - Budget Code monthly averages for selected Codes",
     [](ProgramRun& r, const Answers& a) { budget_summary(r, a, Summary::kAverages); }},
    {*reports::find_report_kind(4), 8, 12, "4 - Register (with running balance)", register_report},
    {*reports::find_report_kind(5), 9, 12, "5 - Transactions not yet marked Cleared",
     uncleared_report},
    {*reports::find_report_kind(6), 11, 10, "* 6 - Transaction list for selected Budget Codes",
     [](ProgramRun& r, const Answers& a) { transaction_list(r, a, Listing::kCodes); }},
    {*reports::find_report_kind(7), 12, 12, "7 - Transaction list for selected Payees",
     payee_report},
    {*reports::find_report_kind(8), 13, 10,
     "* 8 - Transaction list for selected Payees and Budget Codes",
     [](ProgramRun& r, const Answers& a) { transaction_list(r, a, Listing::kPayeesAndCodes); }},
    {*reports::find_report_kind(9), 15, 12, "9 - Activity Log for current session",
     [](ProgramRun& r, const Answers&) { activity_report(r); }},
};

}  // namespace

std::span<const ReportEntry> report_list() { return kReports; }

const ReportEntry* find_report(int number) {
  // Searches by the kind's number, not by position, so the order of the table is free; the result
  // points into the table itself and must not be freed.
  const auto it = std::find_if(std::begin(kReports), std::end(kReports),
                               [&](const ReportEntry& r) { return r.kind.number == number; });
  return it == std::end(kReports) ? nullptr : &*it;
}

// The codes come before the payees, so Esc at the codes skips the payee question as well. A kind
// that asks for neither goes straight to its routine.
void run_report_entry(const ReportEntry& report, const DateRange& range, ProgramRun& run) {
  Answers answers{range, {}, run.session.codes};
  if (report.kind.asks_codes) {
    clear_screen_filled();
    // Set back to the configured mode each time the codes are asked, whatever mode the session
    // held before.
    run.session.list_mode = run.settings.options.list_mark_setting;
    if (select_codes(run.settings, run.session.codes, run.session.list_mode).key ==
        run.settings.keys.esc_key) {
      return;
    }
  }
  if (report.kind.asks_payees) {
    std::optional<Payees> payees = ask_payees(run.settings);
    // No value means Esc; a list that is present but empty still runs the report.
    if (!payees) return;
    answers.payees = std::move(*payees);
  }
  report.routine(run, answers);
}

}  // namespace rpt
