// The spreadsheet and graph exports of the budget code summaries, byte for byte: the header,
// one tuple or series per marked code, the trailer, the graph's 52 series, and a cancelled
// report that ends without its trailer.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "tests/report/budget_fixture.h"

namespace {

using budget_fixture::lines_of;
using budget_fixture::mark;
using budget_fixture::set_range;

// Lines joined with CR LF after each.
std::string crlf(const std::vector<std::string>& lines) {
  // The last line gets its CR LF too, so blocks built here can be joined with + and need no
  // separator.
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  return bytes;
}

// Each header item takes three lines: its name, a number pair and an empty string. The vector
// count includes the code's name, so one value per code makes 2 and twelve months make 13; the
// tuple count is the number of marked codes.
std::string dif_header(int vectors, int tuples) {
  return crlf({"TABLE", "0,1", "\"\"", "VECTORS", "0," + std::to_string(vectors), "\"\"", "TUPLES",
               "0," + std::to_string(tuples), "\"\"", "DATA", "0,0", "\"\""});
}

// The name is the first cell of its tuple, as a quoted string. Callers pass it padded with blanks
// to ten characters, as the report writes it.
std::string tuple_start(const std::string& name) {
  return crlf({"-1,0", "BOT", "1,0", "\"" + name + "\""});
}

// The value keeps its leading blanks, so the width of the amount is part of what is compared.
std::string number(const std::string& value) { return crlf({"0," + value, "V"}); }
// An empty string cell, not a zero. It holds the place of a month outside the range so that later
// months stay in their columns.
const std::string kNoValue = crlf({"1,0", "\"\""});

// The same closing lines are expected after the twelve-month graph and after the one of averages.
const std::string kGraphClosing =
    crlf({"10,600,20,150,90,30,50,1,0,1,0,0,\" 1 \",15", " 3 ", "ABCDEFGHIJKLMNOP", " 0 "});

class ExportTest : public budget_fixture::BudgetTest {};

TEST_F(ExportTest, ReportOneSpreadsheetHasOneValuePerCode) {
  set_range("01-15-91", "03-02-91");
  // Codes 3 and 4 are left out, so the output must go from GAS straight to SALARY and count three
  // tuples.
  mark({1, 2, 5});
  // A lower-case extension is an export as well: the name is upper-cased.
  EXPECT_EQ(run_report(1, "r1.dif"), dif_header(2, 3) + tuple_start("FOOD      ") +
                                         number("       90.00") + tuple_start("GAS       ") +
                                         number("       25.00") + tuple_start("SALARY    ") +
                                         number("       82.00") + crlf({"-1,0", "EOD"}));
}

TEST_F(ExportTest, ReportTwoSpreadsheetHasTwelveMonthsWithNoValueOutsideTheRange) {
  set_range("02-01-91", "04-30-91");
  mark({1, 4});
  // January lies before the range and gets the empty cell. March and April lie inside it without
  // an amount and get .00, so the two cases stay apart in the file.
  std::string food = tuple_start("FOOD      ") + kNoValue + number("        60.00") +
                     number("          .00") + number("          .00");
  std::string bonus = tuple_start("BONUS     ") + kNoValue;
  for (int m = 2; m <= 4; ++m) bonus += number("          .00");
  // May to December follow the range; with one empty month before and three numbers inside it,
  // each tuple comes to twelve month cells.
  for (int m = 5; m <= 12; ++m) {
    food += kNoValue;
    bonus += kNoValue;
  }
  EXPECT_EQ(run_report(2, "R2.DIF"), dif_header(13, 2) + food + bonus + crlf({"-1,0", "EOD"}));
}

TEST_F(ExportTest, ReportTwoGraphHasTwelveMonthCellsAndTheMonthNames) {
  set_range("02-01-91", "04-30-91");
  mark({1, 2});
  // Thirteen blanks, the width of a month's amount. The graph marks a month outside the range with
  // a blank line where the spreadsheet has an empty string.
  const std::string blank(13, ' ');
  // The pair 2,12 is the number of series and the values in each. Every series is then its name
  // followed by twelve lines.
  std::vector<std::string> lines = {"GRAPH 1.0", "52,16",         "2,12",          "FOOD      ",
                                    blank,       "        60.00", "          .00", "          .00"};
  for (int m = 5; m <= 12; ++m) lines.push_back(blank);
  lines.insert(lines.end(),
               {"GAS       ", blank, "        15.00", "          .00", "          .00"});
  for (int m = 5; m <= 12; ++m) lines.push_back(blank);
  lines.insert(lines.end(), {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct",
                             "Nov", "Dec", "Monthly Budget Code Summary"});
  EXPECT_EQ(run_report(2, "R2.GRF"), crlf(lines) + kGraphClosing);
}

TEST_F(ExportTest, GraphTakesTheFirstFiftyTwoOfSixtyCodes) {
  std::vector<std::pair<std::string, int>> codes;
  for (int i = 1; i <= 60; ++i) codes.push_back({"X" + std::to_string(100 + i), 1});
  set_codes(codes);
  // All sixty are marked, eight more than the graph takes.
  for (int i = 1; i <= 60; ++i) mark({i});
  set_range("01-15-91", "03-02-91");
  std::vector<std::string> lines = {"GRAPH 1.0", "52,16", "52,1"};
  for (int i = 1; i <= 52; ++i) {
    // The name is read from the session rather than built again, so the comparison uses it exactly
    // as the session stores it. The list counts from 1.
    lines.push_back(fixture::session().codes.name[i]);
    lines.push_back("         .00");
  }
  lines.insert(lines.end(), {"Amount", "Monthly Budget Code Averages"});
  EXPECT_EQ(run_report(3, "R3.GRF"), crlf(lines) + kGraphClosing);
  // The spreadsheet has no such limit.
  const std::vector<std::string> dif = lines_of(run_report(1, "R1.DIF"));
  // Element 7 is the line after TUPLES, where the header states the number of tuples.
  EXPECT_EQ(dif[7], "0,60");
  EXPECT_EQ(std::count(dif.begin(), dif.end(), "BOT"), 60);
}

TEST_F(ExportTest, CancelledReportEndsWithoutTheTrailer) {
  set_range("01-15-91", "03-02-91");
  mark({1, 2});
  // A key during the output pauses it; Esc then cancels before FOOD's line is printed.
  EXPECT_EQ(run_report(1, "CUT.DIF", "{Ahead} {Esc}"),
            dif_header(2, 2) + tuple_start("FOOD      ") + number("       90.00"));
  // Only the name of the first series is out when the report is cancelled, whereas the spreadsheet
  // already has FOOD's amount. In both files the header still announces two codes, as it was
  // written before the Esc.
  EXPECT_EQ(run_report(2, "CUT.GRF", "{Ahead} {Esc}"),
            crlf({"GRAPH 1.0", "52,16", "2,12", "FOOD      "}));
}

}  // namespace
