// The nine reports, each defined once: an entry holds everything a report is, its number and
// name, the titles of its pages, the questions it asks, whether it takes in a combined second
// account and what it reads, its exports, and its computation: printed through its text pages,
// or written into its table and its exports. The report program's menu, questions and output
// and brack2's --report (its help and its errors too) take every report from here; none of
// them knows a report by its number.
//
// A new report: its computation and renderers in files of their own (reports/NAME.h with the
// values and rows it computes; NAME.cpp its computation; NAME_text.cpp its text pages;
// NAME_table.cpp its table's columns), and one entry in catalogue.cpp. A report that shares a
// family's computation (as report 3 shares report 1's) is an entry alone. A new column of a
// report's table: one line in the family's column list (NAME_table.cpp).
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "reports/exports.h"
#include "reports/pages.h"
#include "reports/report_steps.h"
#include "reports/report_table.h"
#include "reports/run.h"
#include "reports/table_columns.h"

namespace reports {

// The third title line: the accounts read (the current account's title, and " & " and the
// second account's description once one is named), the account's title alone, or its title
// and subtitle.
enum class AccountLine { kAccounts, kTitle, kTitleAndSubtitle };

// The column headings of the pages (heading_3 may be empty: no third line), indented by
// indent blanks.
struct Headings {
  std::string_view heading_1, heading_2, heading_3;
  int indent = 0;
};

// What the report reads: the accounts, or the activity log of the main program's run.
enum class Reads { kAccounts, kActivityLog };

struct ReportDefinition {
  int number;                     // 1-9: the digit that chooses it in the menu, N of --report N
  std::string_view command_name;  // its name on the command line, the other N of --report N
  std::string_view name;          // as the menu shows it after its number
  int menu_group;                 // the menu leaves a row free between two groups
  std::string_view title;         // the first title line of its pages
  AccountLine account_line;
  Headings headings;
  // The questions it asks, in this order after the date range.
  bool asks_dates, asks_codes, asks_payees;
  bool combines;  // takes in the second account when one is combined ("* " in the menu)
  Reads reads;
  std::optional<ExportShape> exports;  // .DIF and .GRF allowed
  // Its computation printed through the pager, the front end's steps at their places.
  void (*print)(const Run& run, Pager& pager, ReportSteps& steps);
  // Its computation into its table (when one is asked) and its export's rows (when it has
  // exports and one is asked), computed once for both.
  void (*tabulate)(const Run& run, const IsoDates& dates, TableRows* table,
                   ExportTarget* export_target);
  // For the report's help on the command line: its table's columns (the CSV's header, the
  // JSON rows' fields, the web page's headings), what its rows are ("row", the first column),
  // and a command line that writes it (what follows the program's name).
  std::vector<Column> (*table_columns)();
  std::string_view row_kinds;
  std::string_view example;
};

// The reports in their order.
std::span<const ReportDefinition> report_catalogue();
// The report of the number; none for a number no report has.
const ReportDefinition* find_report(int number);
// The report of the command-line name, in any case; none for a name no report has.
const ReportDefinition* find_report(std::string_view command_name);

// The titles and headings of the report's pages over the run's range.
PageTitles report_titles(const ReportDefinition& report, const Run& run);
// The marked codes of the answers, which the export's header counts.
int marked_codes(const Answers& answers);

// The numbers of the reports that have the property, as a text lists them: "1, 2, 3, 6 and 8".
std::string report_list(bool (*has)(const ReportDefinition&));
// The first and the last of them with the joint between ("1-3", "1 to 9"), as the list when
// they do not lie together.
std::string report_range(bool (*has)(const ReportDefinition&), std::string_view joint = "-");

}  // namespace reports
