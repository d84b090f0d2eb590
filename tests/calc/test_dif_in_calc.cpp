// The spreadsheet export read by a real spreadsheet program: report 1 and report 2 .DIF files
// converted to CSV by LibreOffice Calc (soffice, headless), with the code names in the first
// column and the amounts beside them; and the command line's CSV and TSV (test_csv_in_calc.cpp).
// Without soffice on the PATH the binary exits with 77, which the test registration counts as
// skipped.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/calc/soffice.h"
#include "tests/report/budget_fixture.h"
#include "tests/support/headless_session.h"
#include "tests/support/on_path.h"

namespace {

constexpr int kSkipped = 77;

std::vector<std::string> csv_lines(const std::string& path) {
  std::vector<std::string> lines;
  std::istringstream text(testing_support::read_file(path));
  for (std::string line; std::getline(text, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

class DifInCalcTest : public budget_fixture::BudgetTest {};

TEST_F(DifInCalcTest, CalcReadsCodeNamesAndAmounts) {
  budget_fixture::set_range("01-15-91", "03-02-91");
  budget_fixture::mark({1, 2, 5});
  run_report(1, "TOTALS.DIF");
  budget_fixture::set_range("02-01-91", "04-30-91");
  budget_fixture::mark({4});
  run_report(2, "MONTHS.DIF");

  const std::string out_dir = testing_support::temp_dir();
  ASSERT_EQ(calc::soffice_convert({host("TOTALS.DIF"), host("MONTHS.DIF")}, "csv", out_dir,
                                  testing_support::temp_dir()),
            0);
  EXPECT_EQ(csv_lines(out_dir + "/TOTALS.csv"), (std::vector<std::string>{
                                                    "FOOD      ,90",
                                                    "GAS       ,25",
                                                    "SALARY    ,82",
                                                }));
  // January to December: January is an empty cell before February to April (Calc leaves
  // the empty cells after the last amount out of its CSV).
  EXPECT_EQ(csv_lines(out_dir + "/MONTHS.csv"), (std::vector<std::string>{
                                                    "FOOD      ,,60,0,0",
                                                    "GAS       ,,15,0,0",
                                                    "BONUS     ,,0,0,0",
                                                    "SALARY    ,,100,-18,0",
                                                }));
}

}  // namespace

int main(int argc, char** argv) {
  if (!support::on_path("soffice")) {
    std::printf(
        "soffice (LibreOffice Calc, Debian package libreoffice-calc) is not installed: "
        "skipping the spreadsheet test\n");
    return kSkipped;
  }
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
