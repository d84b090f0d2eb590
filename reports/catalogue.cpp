// The nine reports' entries, the titles of their pages, and the lists of their numbers.
#include "reports/catalogue.h"

#include <algorithm>
#include <vector>

#include "platform/basic_text.h"
#include "reports/activity.h"
#include "reports/lists.h"
#include "reports/registers.h"
#include "reports/summary.h"

namespace reports {
namespace {

// Keeps the nine reports in one constant table and answers questions from it: which report has a
// number or command name, what titles its pages carry for a run, and which numbers share a
// property, written as text. Each entry carries pointers to its own printing and tabulating
// functions, so a report can be run from its entry without a switch on its number. The lookups and
// the span give out addresses inside the table, which lasts for the whole program, so nobody has
// to free or copy an entry.
constexpr Headings kCodeTotalsHeadings = {"                Expense         Income",
                                          "Budget Code      Amount         Amount",
                                          "-----------   ------------   ------------", 19};
// Shared by reports 6 and 8, whose lines both come from print_code_list, so a change here alters
// both. Heading and rule must keep the same column starts: the date takes 5 characters and the
// number 8, each followed by a blank, so the payee starts at offset 15 in both strings.
constexpr const char* kCodeListHeading =
    "Date  Number   Payee                               Code       Amount    C";
constexpr const char* kCodeListRule =
    "----- -------- -------------------------------- ---------- ------------ -";

// Reports 4 to 9 have no export: their tables come without one.
template <void (*kTabulate)(const Run&, const IsoDates&, TableRows&)>
void table_only(const Run& run, const IsoDates& dates, TableRows* table, ExportTarget*) {
  // Without a table nothing is computed at all, since the export target is ignored here. The
  // tabulating function is a template argument rather than a captured value, so each use is a
  // plain function that fits the entry's tabulate pointer.
  if (table) kTabulate(run, dates, *table);
}

// Entries must stay in ascending order of number, each number used once: the listings keep this
// order, and report_range takes the first and last match as the lowest and highest. The named
// fields must follow the order of their declaration in ReportDefinition. Lambdas here capture
// nothing, as they have to become plain function pointers; they fix the argument that tells two
// reports of a family apart, such as false for the totals of report 1 and true for the averages of
// report 3.
const ReportDefinition kReports[] = {
    {.number = 1,
     .command_name = "summary",
     .name = "Budget Code totals for selected Codes",
     .menu_group = 1,
     .title = "Budget Code Summary",
     .account_line = AccountLine::kAccounts,
     .headings = kCodeTotalsHeadings,
     .asks_dates = true,
     .asks_codes = true,
     .asks_payees = false,
     .combines = true,
     .reads = Reads::kAccounts,
     .exports = ExportShape::kOneValue,
     .print = [](const Run& r, Pager& p, ReportSteps& s) { print_code_totals(r, false, p, s); },
     .tabulate = [](const Run& r, const IsoDates& d, TableRows* t,
                    ExportTarget* e) { tabulate_code_totals(r, false, d, t, e); },
     .table_columns = code_totals_table_columns,
     .row_kinds = "code (a budget code's totals), total (the totals of all)",
     .example = "--report summary CHECKING -p \"last year\" --output totals.csv"},
    {.number = 2,
     .command_name = "monthly",
     .name = "Budget Code totals for selected Codes (monthly totals)",
     .menu_group = 1,
     .title = "Monthly Budget Code Summary",
     .account_line = AccountLine::kAccounts,
     .headings = {"                 Expense", "Budget Code      Amounts",
                  "---------------------------------------------------------------------", 3},
     .asks_dates = true,
     .asks_codes = true,
     .asks_payees = false,
     .combines = true,
     .reads = Reads::kAccounts,
     .exports = ExportShape::kTwelveMonths,
     .print = print_monthly_summary,
     .tabulate = tabulate_monthly_summary,
     .table_columns = monthly_table_columns,
     .row_kinds = "code (a budget code's months), total (a group's grand totals)",
     .example = "--report monthly CHECKING -p 2026 --output months.html"},
    {.number = 3,
     .command_name = "averages",
     .name = "Budget Code monthly averages for selected Codes",
     .menu_group = 1,
     .title = "Monthly Budget Code Averages",
     .account_line = AccountLine::kAccounts,
     .headings = kCodeTotalsHeadings,
     .asks_dates = true,
     .asks_codes = true,
     .asks_payees = false,
     .combines = true,
     .reads = Reads::kAccounts,
     .exports = ExportShape::kOneValue,
     .print = [](const Run& r, Pager& p, ReportSteps& s) { print_code_totals(r, true, p, s); },
     .tabulate = [](const Run& r, const IsoDates& d, TableRows* t,
                    ExportTarget* e) { tabulate_code_totals(r, true, d, t, e); },
     .table_columns = code_totals_table_columns,
     .row_kinds = "code (a budget code's monthly averages), total",
     .example = "--report averages CHECKING -b 2026-01 -e 2026-07 --code RENT --code GROCERIES"},
    {.number = 4,
     .command_name = "register",
     .name = "Register (with running balance)",
     .menu_group = 2,
     .title = "Check Register",
     .account_line = AccountLine::kTitle,
     .headings = {"Date  Number   Pay to Order of                     Amount       Balance    C",
                  "----- -------- -------------------------------- ------------ ------------- -",
                  "", 0},
     .asks_dates = true,
     .asks_codes = false,
     .asks_payees = false,
     .combines = false,
     .reads = Reads::kAccounts,
     .exports = std::nullopt,
     .print = print_register,
     .tabulate = table_only<tabulate_register>,
     .table_columns = register_table_columns,
     .row_kinds = "opening (the balance before the first transaction listed), transaction",
     .example = "--report register CHECKING -p \"last month\" -O csv"},
    {.number = 5,
     .command_name = "uncleared",
     .name = "Transactions not yet marked Cleared",
     .menu_group = 2,
     .title = "Transactions not marked Cleared",
     .account_line = AccountLine::kTitle,
     .headings = {"Date  Number   Pay to Order of                     Check        Deposit    C",
                  "----- -------- -------------------------------- ------------  ------------ -",
                  "", 0},
     .asks_dates = true,
     .asks_codes = false,
     .asks_payees = false,
     .combines = false,
     .reads = Reads::kAccounts,
     .exports = std::nullopt,
     .print = print_uncleared,
     .tabulate = table_only<tabulate_uncleared>,
     .table_columns = uncleared_table_columns,
     .row_kinds = "transaction, total (the check and deposit totals)",
     .example = "--report uncleared CHECKING --to 2026-12-31"},
    {.number = 6,
     .command_name = "codes",
     .name = "Transaction list for selected Budget Codes",
     .menu_group = 3,
     .title = "Transactions for selected Budget Codes",
     .account_line = AccountLine::kAccounts,
     .headings = {kCodeListHeading, kCodeListRule, "", 0},
     .asks_dates = true,
     .asks_codes = true,
     .asks_payees = false,
     .combines = true,
     .reads = Reads::kAccounts,
     .exports = std::nullopt,
     .print = [](const Run& r, Pager& p,
                 ReportSteps& s) { print_code_list(r, Listing::kCodes, p, s); },
     .tabulate = [](const Run& r, const IsoDates& d, TableRows* t,
                    ExportTarget*) { tabulate_code_list(r, Listing::kCodes, d, *t); },
     .table_columns = code_list_table_columns,
     .row_kinds = "split, subtotal (a budget code's, of two splits or more), total (the expense or "
                  "income group's)",
     .example = "--report codes CHECKING --code RENT -p 2026q1 -O json"},
    {.number = 7,
     .command_name = "payees",
     .name = "Transaction list for selected Payees",
     .menu_group = 3,
     .title = "Transactions for specific Payees",
     .account_line = AccountLine::kTitleAndSubtitle,
     .headings = {"Date  Number   Payee and Memo                      Code       Amount     C",
                  "----- -------- ----------------------------------- ---------- ---------- -", "",
                  0},
     .asks_dates = true,
     .asks_codes = false,
     .asks_payees = true,
     .combines = false,
     .reads = Reads::kAccounts,
     .exports = std::nullopt,
     .print = print_payee_list,
     .tabulate = table_only<tabulate_payee_list>,
     .table_columns = payee_list_table_columns,
     .row_kinds = "split, total",
     .example = "--report payees CHECKING --payee CHECKS -b 2026-01-01 -O tsv"},
    {.number = 8,
     .command_name = "codes-payees",
     .name = "Transaction list for selected Payees and Budget Codes",
     .menu_group = 3,
     .title = "Transactions for selected Payees and Budget Codes",
     .account_line = AccountLine::kAccounts,
     .headings = {kCodeListHeading, kCodeListRule, "", 0},
     .asks_dates = true,
     .asks_codes = true,
     .asks_payees = true,
     .combines = true,
     .reads = Reads::kAccounts,
     .exports = std::nullopt,
     .print = [](const Run& r, Pager& p,
                 ReportSteps& s) { print_code_list(r, Listing::kPayeesAndCodes, p, s); },
     .tabulate = [](const Run& r, const IsoDates& d, TableRows* t,
                    ExportTarget*) { tabulate_code_list(r, Listing::kPayeesAndCodes, d, *t); },
     .table_columns = code_list_table_columns,
     .row_kinds = "split, subtotal (a budget code's, of two splits or more), total (the expense or "
                  "income group's)",
     .example = "--report codes-payees CHECKING --payee CITY --code UTILITIES"},
    {.number = 9,
     .command_name = "activity",
     .name = "Activity Log for current session",
     .menu_group = 4,
     .title = "Activity Log",
     .account_line = AccountLine::kTitleAndSubtitle,
     .headings = {"Action    Type    Number   Dated    Payee or Source                  Amount",
                  "--------- ------- -------- -------- -------------------------------- ----------",
                  "", 0},
     .asks_dates = false,
     .asks_codes = false,
     .asks_payees = false,
     .combines = false,
     .reads = Reads::kActivityLog,
     .exports = std::nullopt,
     .print = print_activity_log,
     .tabulate = table_only<tabulate_activity_log>,
     .table_columns = activity_table_columns,
     .row_kinds = "entry (an entry of the activity log)",
     .example = "--report activity CHECKING --output activity.json"},
};

std::string account_line(const ReportDefinition& report, const Run& run) {
  const formats::HandOver::Account& a = run.account;
  switch (report.account_line) {
    case AccountLine::kAccounts:
      // The name decides, not combined(): after drop_second_name the title stands alone although
      // account_count may still be 2. The description is the first line of the definition until
      // the second account is loaded, and then the title read from it, if it has one, so this line
      // can differ before and after loading.
      return run.accounts.second().second_name.empty()
                 ? a.account_title
                 : a.account_title + " & " + run.accounts.second().second_description;
    case AccountLine::kTitle:
      return a.account_title;
    case AccountLine::kTitleAndSubtitle:
      return a.account_title + ": " + a.account_subtitle;
  }
  // Reached only by a value outside the three enumerators. The switch has no default, so a
  // compiler that checks enum switches can point out a new enumerator left unhandled, and the
  // function still returns a string.
  return a.account_title;
}

// Collects in table order, which is what makes the result ascending. The property is a plain
// function pointer, so a lambda passed for it cannot capture anything.
std::vector<int> numbers_of(bool (*has)(const ReportDefinition&)) {
  std::vector<int> numbers;
  for (const ReportDefinition& r : kReports) {
    if (has(r)) numbers.push_back(r.number);
  }
  return numbers;
}

}  // namespace

std::span<const ReportDefinition> report_catalogue() { return kReports; }

const ReportDefinition* find_report(int number) {
  // Compares against the number field and not the position in the table, so zero, negative or too
  // large numbers simply find nothing and give a null pointer, which the caller has to test before
  // use.
  const auto it = std::find_if(std::begin(kReports), std::end(kReports),
                               [&](const ReportDefinition& r) { return r.number == number; });
  return it == std::end(kReports) ? nullptr : &*it;
}

const ReportDefinition* find_report(std::string_view command_name) {
  const auto it = std::find_if(std::begin(kReports), std::end(kReports), [&](const auto& r) {
    // Both sides are put in upper case, so "Register" finds "register". The whole name must match:
    // "code" finds neither "codes" nor "codes-payees".
    return plat::upper_ascii(r.command_name) == plat::upper_ascii(command_name);
  });
  return it == std::end(kReports) ? nullptr : &*it;
}

PageTitles report_titles(const ReportDefinition& report, const Run& run) {
  const DateRange& range = run.answers.range;
  PageTitles t;
  t.title_1 = report.title;
  // Only report 9 asks for no dates; its second title is two blanks, so that no range appears over
  // a log that is not limited by one.
  t.title_2 = report.asks_dates ? range.low_date + " to " + range.high_date : "  ";
  // Built anew from the run's state at each call, so titles made before a second account is named
  // or loaded do not follow the change.
  t.title_3 = account_line(report, run);
  t.heading_1 = report.headings.heading_1;
  t.heading_2 = report.headings.heading_2;
  t.heading_3 = report.headings.heading_3;
  t.indent = report.headings.indent;
  return t;
}

int marked_codes(const Answers& answers) {
  // Takes the size of what count_selected_codes returns instead of testing the marks here, so the
  // rule for a marked code stays in that one function.
  return static_cast<int>(count_selected_codes(answers.codes).size());
}

std::string report_list(bool (*has)(const ReportDefinition&)) {
  const std::vector<int> numbers = numbers_of(has);
  std::string text;
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    // The separator goes in front of each number but the first, and " and " only in front of the
    // last. For the combining reports, 1, 2, 3, 6 and 8, indexes 1 to 3 get ", " and index 4 gets
    // " and " because 4 + 1 equals the size 5. Two numbers give "7 and 8", one stands alone, and
    // none gives an empty text.
    if (i > 0) text += i + 1 == numbers.size() ? " and " : ", ";
    text += std::to_string(numbers[i]);
  }
  return text;
}

std::string report_range(bool (*has)(const ReportDefinition&), std::string_view joint) {
  const std::vector<int> numbers = numbers_of(has);
  // Ascending, distinct numbers have no gap exactly when the span from first to last equals their
  // count. 1, 2, 3 gives 3 - 1 + 1 = 3, a match; 1, 2, 3, 6, 8 gives 8 - 1 + 1 = 8 against 5, so
  // there are gaps. The test for empty must come first, because front and back are undefined on an
  // empty vector.
  const bool together =
      !numbers.empty() && numbers.back() - numbers.front() + 1 == static_cast<int>(numbers.size());
  // A single number passes the test above but would come out as "7-7", so it goes to the list, as
  // does an empty set, which yields an empty text.
  if (!together || numbers.size() == 1) return report_list(has);
  // Two neighbours are already a range, so 7 and 8 become "7-8" with the default joint.
  return std::to_string(numbers.front()) + std::string(joint) + std::to_string(numbers.back());
}

}  // namespace reports
