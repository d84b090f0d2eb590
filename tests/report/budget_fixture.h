// Shared by the budget summary, export and spreadsheet tests: a household account with split
// cases, its code table, the date range set as the range question leaves it, and one run of a
// summary report to a disk file.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "tests/report/account_fixture.h"

namespace budget_fixture {

// Checks and deposits from December 1990 to March 1991 over FOOD, GAS, RENT (expense) and
// SALARY, BONUS (income).
fixture::Account household();
// A second account in the long layout, "Rainy day": a check over GAS and FOOD in February 1991
// and a deposit to BONUS in March.
fixture::Account savings();
void mark(std::initializer_list<int> codes);
// The range as ask_date_range leaves it (month-first dates).
void set_range(const std::string& low, const std::string& high);
// The file's lines without their CR LF.
std::vector<std::string> lines_of(const std::string& bytes);

// The household account made current with its codes FOOD, GAS, RENT (expense), BONUS,
// SALARY (income) as codes 1-5, in the list's sorted order; nothing marked.
class BudgetTest : public fixture::ReportTest {
 protected:
  void SetUp() override;
  // Runs report 1, 2 or 3 with the marks as set (F10 in the list) to the disk file (a name in
  // the data directory) up to End of Report, and gives the file's bytes. keys_after_name
  // follow the file name's Enter ({Ahead} types a key during the output).
  std::string run_report(int report, const std::string& file,
                         const std::string& keys_after_name = "");
};

}  // namespace budget_fixture
