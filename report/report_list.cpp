// The list of the reports, and the questions asked before a report's routine.
#include "report/report_list.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "report/block.h"
#include "report/code_list.h"
#include "report/payees.h"
#include "report/reports.h"
#include "report/screen.h"

namespace rpt {
namespace {

constexpr ReportEntry kReports[] = {
    {1, 4, 10, "* 1 - Budget Code totals for selected Codes", true, true, false,
     [](const Answers& a) { budget_summary(a, Summary::kTotals); }},
    {2, 5, 10, "* 2 - Budget Code totals for selected Codes (monthly totals)", true, true, false,
     [](const Answers& a) { budget_summary(a, Summary::kMonthly); }},
    {3, 6, 10, "* 3 - Budget Code monthly averages for selected Codes", true, true, false,
     [](const Answers& a) { budget_summary(a, Summary::kAverages); }},
    {4, 8, 12, "4 - Register (with running balance)", true, false, false, register_report},
    {5, 9, 12, "5 - Transactions not yet marked Cleared", true, false, false, uncleared_report},
    {6, 11, 10, "* 6 - Transaction list for selected Budget Codes", true, true, false,
     [](const Answers& a) { transaction_list(a, Listing::kCodes); }},
    {7, 12, 12, "7 - Transaction list for selected Payees", true, false, true, payee_report},
    {8, 13, 10, "* 8 - Transaction list for selected Payees and Budget Codes", true, true, true,
     [](const Answers& a) { transaction_list(a, Listing::kPayeesAndCodes); }},
    {9, 15, 12, "9 - Activity Log for current session", false, false, false, activity_report},
};

}  // namespace

std::span<const ReportEntry> report_list() { return kReports; }

const ReportEntry* find_report(int number) {
  const auto it = std::find_if(std::begin(kReports), std::end(kReports),
                               [&](const ReportEntry& r) { return r.number == number; });
  return it == std::end(kReports) ? nullptr : &*it;
}

void run_report_entry(const ReportEntry& report, const DateRange& range) {
  Answers answers{range, {}};
  if (report.asks_codes) {
    clear_screen_filled();
    block.list_mode = block.list_mark_setting;
    if (select_codes().key == block.esc_key) return;
  }
  if (report.asks_payees) {
    std::optional<Payees> payees = ask_payees();
    if (!payees) return;
    answers.payees = std::move(*payees);
  }
  report.routine(answers);
}

}  // namespace rpt
