// Each report as a table: its columns and their kinds, a row for each line of its text with
// typed cells (texts without padding, ISO dates in their century, signed amounts, flags), and
// a web page's graph file from the same computation.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "reports/catalogue.h"
#include "reports/report_files.h"
#include "tests/reports/reports_fixture.h"
#include "tests/support/headless_session.h"

namespace {

using reports::Cell;
using reports_fixture::check;
using reports_fixture::deposit;

// The table as texts: the columns "name" (an amount column "name$"), the rows' cells with
// their kinds ("T:text", "A:amount", "F:x", "-").
class TableTexts : public reports::TableRows {
 public:
  void columns(const std::vector<reports::Column>& columns) override {
    for (const reports::Column& c : columns) names.push_back(c.name + (c.amount ? "$" : ""));
  }
  void row(const std::vector<Cell>& cells) override {
    std::vector<std::string>& out = rows.emplace_back();
    EXPECT_EQ(cells.size(), names.size());
    for (const Cell& c : cells) {
      switch (c.kind) {
        case Cell::Kind::kText:
          out.push_back("T:" + c.text);
          break;
        case Cell::Kind::kAmount:
          out.push_back("A:" + std::to_string(c.amount));
          break;
        case Cell::Kind::kFlag:
          out.push_back(c.flag ? "F:x" : "F:");
          break;
        case Cell::Kind::kEmpty:
          out.push_back("-");
          break;
      }
    }
  }
  std::vector<std::string> names;
  std::vector<std::vector<std::string>> rows;
};

std::string a(double v) { return "A:" + std::to_string(v); }

class TablesTest : public reports_fixture::ReportsTest {
 protected:
  void SetUp() override {
    ReportsTest::SetUp();
    reports_fixture::Account current{.opening_balance = 10};
    current.txns = {
        check("01-10-91", "40.00", {{"FOOD", "30.00"}, {"GAS", "10.00"}}, "Grocer"),
        deposit("02-01-91", "100.00", {{"SALARY", "100.00"}}, "Employer"),
    };
    current.txns[0].number = "101";
    current.txns[0].memo = "weekly";
    current.txns[1].cleared = true;
    make_current(current);
    write_account({.name = "SAVINGS",
                   .layout = 1,
                   .description = "Rainy day",
                   .txns = {check("01-12-91", "2.50", {{"FOOD", "2.50"}}, "Grocer")}});
    set_codes({{"FOOD", 1}, {"GAS", 1}, {"SALARY", 2}});
    mark_all();
    set_range("01-01-91", "03-31-91");
    payees.add("ALL");
    settings.account.activity_log_name = "D:\\ACTIVITY.LOG";
    testing_support::write_file(data_dir + "/ACTIVITY.LOG",
                                "1,\"101\",\"01-10-91\",\"Grocer\",\"40.00\",1\r\n");
  }

  TableTexts table(int report) {
    TableTexts t;
    reports::report_table(report, run(), 1991, t);
    return t;
  }
};

TEST_F(TablesTest, EachReportsColumnsAndTheKindsOfItsRows) {
  combine("SAVINGS");
  struct Case {
    int report;
    std::vector<std::string> columns;
    std::vector<std::string> kinds;  // of the rows, in order
  } cases[] = {
      {1, {"row", "code", "type", "expense$", "income$"}, {"code", "code", "code", "total"}},
      {2,
       {"row", "group", "code", "total$", "jan$", "feb$", "mar$", "apr$", "may$", "jun$", "jul$",
        "aug$", "sep$", "oct$", "nov$", "dec$"},
       {"code", "code", "total", "code"}},  // one income code: no grand totals
      {3, {"row", "code", "type", "expense$", "income$"}, {"code", "code", "code", "total"}},
      {4,
       {"row", "date", "number", "payee", "amount$", "balance$", "cleared"},
       {"opening", "transaction", "transaction"}},
      {5, {"row", "date", "number", "payee", "check$", "deposit$"}, {"transaction", "total"}},
      {6,
       {"row", "group", "code", "account", "date", "number", "payee", "amount$", "cleared"},
       {"split", "split", "subtotal", "split", "total", "split"}},
      {7,
       {"row", "date", "number", "payee", "memo", "code", "amount$", "cleared"},
       {"split", "split", "split", "total"}},
      {8,
       {"row", "group", "code", "account", "date", "number", "payee", "amount$", "cleared"},
       {"split", "split", "subtotal", "split", "total", "split"}},
      {9, {"row", "action", "type", "number", "date", "payee", "amount$"}, {"entry"}},
  };
  for (const Case& c : cases) {
    const TableTexts t = table(c.report);
    EXPECT_EQ(t.names, c.columns) << "report " << c.report;
    std::vector<std::string> kinds;
    for (const std::vector<std::string>& row : t.rows) kinds.push_back(row[0].substr(2));
    EXPECT_EQ(kinds, c.kinds) << "report " << c.report;
    // The catalogue's columns and row kinds, which the report's help lists, are the table's.
    const reports::ReportDefinition& r = *reports::find_report(c.report);
    std::vector<std::string> catalogued;
    for (const reports::Column& column : r.table_columns()) {
      catalogued.push_back(column.name + (column.amount ? "$" : ""));
    }
    EXPECT_EQ(catalogued, c.columns) << "report " << c.report;
    for (const std::string& kind : kinds) {
      EXPECT_NE(r.row_kinds.find(kind), std::string_view::npos) << c.report << " " << kind;
    }
  }
}

TEST_F(TablesTest, CellsAreTypedAsTheTextShowsThem) {
  combine("SAVINGS");
  // Reports 1 and 3: the amount in the column of the code's type, the totals of both.
  EXPECT_EQ(table(1).rows,
            (std::vector<std::vector<std::string>>{{"T:code", "T:FOOD", "T:expense", a(32.5), "-"},
                                                   {"T:code", "T:GAS", "T:expense", a(10), "-"},
                                                   {"T:code", "T:SALARY", "T:income", "-", a(100)},
                                                   {"T:total", "-", "-", a(42.5), a(100)}}));
  EXPECT_EQ(table(3).rows.back(),
            (std::vector<std::string>{"T:total", "-", "-", a(42.5 / 3), a(100.0 / 3)}));
  // Report 2: the months of the range, none outside it.
  const std::vector<std::string> food = table(2).rows[0];
  EXPECT_EQ(std::vector<std::string>(food.begin(), food.begin() + 8),
            (std::vector<std::string>{"T:code", "T:expense", "T:FOOD", a(32.5), a(32.5), a(0), a(0),
                                      "-"}));
  // Report 4: the opening balance, money out negative, ISO dates in their century, the flags.
  EXPECT_EQ(table(4).rows,
            (std::vector<std::vector<std::string>>{
                {"T:opening", "-", "-", "-", "-", a(10), "-"},
                {"T:transaction", "T:1991-01-10", "T:101", "T:Grocer", a(-40), a(-30), "F:"},
                {"T:transaction", "T:1991-02-01", "T:", "T:Employer", a(100), a(70), "F:x"}}));
  // Report 5: the uncleared check negative in its column, the totals.
  EXPECT_EQ(table(5).rows, (std::vector<std::vector<std::string>>{
                               {"T:transaction", "T:1991-01-10", "T:101", "T:Grocer", a(-40), "-"},
                               {"T:total", "-", "-", "-", a(-40), a(0)}}));
  // Report 6: the group and the account of each split, its amount from the account's side
  // (a check's split negative, whatever its code's type).
  const std::vector<std::vector<std::string>> listed = table(6).rows;
  EXPECT_EQ(listed[1], (std::vector<std::string>{"T:split", "T:expense", "T:FOOD", "T:SAVINGS",
                                                 "T:1991-01-12", "T:", "T:Grocer", a(-2.5), "F:"}));
  EXPECT_EQ(listed[5],
            (std::vector<std::string>{"T:split", "T:income", "T:SALARY", "T:CHECKING",
                                      "T:1991-02-01", "T:", "T:Employer", a(100), "F:x"}));
  // The subtotal and the group's total add up the rows' amounts (the text's count the code's).
  EXPECT_EQ(listed[2][7], a(-32.5));
  EXPECT_EQ(listed[4][7], a(-42.5));
  // Report 7: a row for each split the block prints, with the transaction's memo, a check's
  // split negative.
  EXPECT_EQ(table(7).rows[1],
            (std::vector<std::string>{"T:split", "T:1991-01-10", "T:101", "T:Grocer", "T:weekly",
                                      "T:GAS", a(-10), "F:"}));
  EXPECT_EQ(table(7).rows.back().back(), "-");
  EXPECT_EQ(table(7).rows.back()[6], a(60));  // what the transactions changed the balance by
  // Report 9: the words without their padding.
  EXPECT_EQ(table(9).rows[0], (std::vector<std::string>{"T:entry", "T:Added", "T:Check", "T:101",
                                                        "T:1991-01-10", "T:Grocer", a(40)}));
}

// A web page's chart comes from the table's computation: the graph file is the export's.
TEST_F(TablesTest, TheGraphFileOfATableIsTheExportsGraphFile) {
  for (const int report : {1, 2, 3, 4}) {
    TableTexts t;
    std::string graph;
    reports::report_table(report, run(), 1991, t, &graph);
    std::string export_graph;
    if (reports::find_report(report)->exports) {
      reports::export_file(report, reports::ExportFile::kGrf, run(),
                           [&](std::string_view bytes) { export_graph += bytes; });
    }
    EXPECT_EQ(graph, export_graph) << report;
    EXPECT_EQ(t.rows, table(report).rows) << report;
  }
}

}  // namespace
