// The titles and headings of each report's pages.
#include <string>

#include "reports/report_text.h"

namespace reports {
namespace {

// The account line of the reports that take in a second account: its description after
// " & " once a second account is named.
std::string accounts_line(const Run& run) {
  std::string line = run.settings.account.account_title;
  // The second account's name decides, though its description is what is shown.
  if (!run.accounts.second().second_name.empty()) {
    line += " & " + run.accounts.second().second_description;
  }
  return line;
}

std::string account_and_subtitle(const Run& run) {
  return run.settings.account.account_title + ": " + run.settings.account.account_subtitle;
}

// Date, Number and the payee start at offsets 0, 6 and 15, where begin_line puts those fields;
// reports 4 and 5 append their own amount headings.
constexpr const char* kRegisterStart = "Date  Number   Pay to Order of                     ";

}  // namespace

PageTitles report_titles(int report, const Run& run, const DateRange& range) {
  PageTitles t;
  // Set for every report number; report 9 replaces it below, and an unknown number returns with no
  // other title filled in here.
  t.title_2 = range.low_date + " to " + range.high_date;
  switch (report) {
    case 1:
    case 3:
      t.title_1 = report == 1 ? "Budget Code Summary" : "Monthly Budget Code Averages";
      t.title_3 = accounts_line(run);
      t.heading_1 = "                Expense         Income";
      t.heading_2 = "Budget Code      Amount         Amount";
      t.heading_3 = "-----------   ------------   ------------";
      // Only reports 1, 2 and 3 set an indent; the others leave the value PageTitles starts with.
      t.indent = 19;
      break;
    case 2:
      t.title_1 = "Monthly Budget Code Summary";
      t.title_3 = accounts_line(run);
      // The 17 blanks put Expense right above Amounts, which follows the 11 characters of Budget
      // Code and 6 blanks.
      t.heading_1 = std::string(17, ' ') + "Expense";
      t.heading_2 = "Budget Code      Amounts";
      t.heading_3 = std::string(69, '-');
      t.indent = 3;
      break;
    case 4:
      t.title_1 = "Check Register";
      t.title_3 = run.settings.account.account_title;
      t.heading_1 = std::string(kRegisterStart) + "Amount       Balance    C";
      t.heading_2 = "----- -------- -------------------------------- ------------ ------------- -";
      break;
    case 5:
      t.title_1 = "Transactions not marked Cleared";
      t.title_3 = run.settings.account.account_title;
      t.heading_1 = std::string(kRegisterStart) + "Check        Deposit    C";
      // The amount columns take 12 + 2 + 12 characters here and 12 + 1 + 13 in report 4, so the
      // last column stays at offset 75 in both.
      t.heading_2 = "----- -------- -------------------------------- ------------  ------------ -";
      break;
    case 6:
    case 8:
      t.title_1 = report == 6 ? "Transactions for selected Budget Codes"
                              : "Transactions for selected Payees and Budget Codes";
      t.title_3 = accounts_line(run);
      t.heading_1 = "Date  Number   Payee                               Code       Amount    C";
      t.heading_2 = "----- -------- -------------------------------- ---------- ------------ -";
      break;
    case 7:
      t.title_1 = "Transactions for specific Payees";
      t.title_3 = account_and_subtitle(run);
      t.heading_1 = "Date  Number   Payee and Memo                      Code       Amount     C";
      // The payee column is 35 wide here against 32 in reports 6 and 8, so Code starts at offset
      // 51 instead of 48, and the amount column narrows from 12 to 10.
      t.heading_2 = "----- -------- ----------------------------------- ---------- ---------- -";
      break;
    case 9:
      t.title_1 = "Activity Log";
      t.title_2 = "  ";
      t.title_3 = account_and_subtitle(run);
      t.heading_1 = "Action    Type    Number   Dated    Payee or Source                  Amount";
      // The columns take 9 + 7 + 8 + 8 + 32 + 10 characters, and with the 5 blanks between them
      // the line is 79 long.
      t.heading_2 =
          "--------- ------- -------- -------- -------------------------------- ----------";
      break;
    default:
      break;
  }
  return t;
}

}  // namespace reports
