// The command line's CSV and TSV opened by LibreOffice Calc (converted headless to a flat ODS
// file, whose cells say what Calc made of them): a payee that a spreadsheet would take for a
// formula stays the text it is, its amount a number; the same text written plainly into the
// file, as a control, does become a formula there.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reports/csv_rendering.h"
#include "tests/calc/soffice.h"
#include "tests/support/headless_session.h"

namespace {

struct CalcCell {
  std::string attributes;  // of its table:table-cell element
  std::string text;        // of its text:p, unescaped
};

std::string unescaped(std::string text) {
  for (const auto& [entity, c] : std::vector<std::pair<std::string, std::string>>{
           {"&apos;", "'"}, {"&quot;", "\""}, {"&lt;", "<"}, {"&gt;", ">"}, {"&amp;", "&"}}) {
    for (std::size_t at; (at = text.find(entity)) != std::string::npos;) {
      text.replace(at, entity.size(), c);
    }
  }
  return text;
}

// The rows of the first table of a flat ODS file, cell by cell.
std::vector<std::vector<CalcCell>> rows_of(const std::string& fods) {
  std::vector<std::vector<CalcCell>> rows;
  for (std::size_t row = fods.find("<table:table-row"); row != std::string::npos;) {
    const std::size_t row_end = fods.find("</table:table-row>", row);
    std::vector<CalcCell>& cells = rows.emplace_back();
    for (std::size_t cell = fods.find("<table:table-cell", row); cell < row_end;
         cell = fods.find("<table:table-cell", cell + 1)) {
      const std::size_t open_end = fods.find('>', cell);
      CalcCell c{fods.substr(cell, open_end - cell), ""};
      const std::size_t p = fods.find("<text:p>", open_end);
      const std::size_t next = fods.find("<table:table-cell", open_end);
      if (p < std::min(next, row_end)) {
        c.text = unescaped(fods.substr(p + 8, fods.find("</text:p>", p) - p - 8));
      }
      cells.push_back(c);
    }
    row = fods.find("<table:table-row", row_end);
  }
  return rows;
}

bool has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

TEST(SeparatedValuesInCalc, APayeeThatLooksLikeAFormulaStaysText) {
  const std::vector<std::string> payees = {"=HYPERLINK(\"http://e.vil\",\"x\")", "+1+2", "@SUM(A1)",
                                           "-2+3"};
  const std::string dir = testing_support::temp_dir();
  for (const auto kind :
       {reports::SeparatedValues::Kind::kCsv, reports::SeparatedValues::Kind::kTsv}) {
    const bool csv = kind == reports::SeparatedValues::Kind::kCsv;
    SCOPED_TRACE(csv ? "CSV" : "TSV");
    std::string text;
    reports::SeparatedValues values(kind, [&](std::string_view bytes) { text += bytes; });
    values.columns({{"row", "Row", false}, {"payee", "Payee", false}, {"amount", "Amount", true}});
    for (const std::string& payee : payees) {
      values.row({reports::Cell::of_text("transaction"), reports::Cell::of_text(payee),
                  reports::Cell::of_amount(-12.5)});
    }
    text += csv ? "control,=1+2,1\r\n" : "control\t=1+2\t1\n";
    const std::string file = dir + (csv ? "/payees.csv" : "/payees.tsv");
    testing_support::write_file(file, text);
    const std::string out = testing_support::temp_dir();
    ASSERT_EQ(calc::soffice_convert({file}, "fods", out, testing_support::temp_dir(),
                                    csv ? "" : "Text - txt - csv (StarCalc):9,34,76"),
              0);
    const auto rows = rows_of(testing_support::read_file(out + "/payees.fods"));
    ASSERT_GE(rows.size(), payees.size() + 2);
    for (std::size_t i = 0; i < payees.size(); ++i) {
      const std::vector<CalcCell>& row = rows[i + 1];
      ASSERT_GE(row.size(), 3u);
      EXPECT_FALSE(has(row[1].attributes, "table:formula")) << row[1].attributes;
      EXPECT_TRUE(has(row[1].attributes, "office:value-type=\"string\"")) << row[1].attributes;
      EXPECT_TRUE(has(row[1].text, payees[i])) << row[1].text;
      EXPECT_TRUE(has(row[2].attributes, "office:value=\"-12.5\"")) << row[2].attributes;
    }
    const std::vector<CalcCell>& control = rows[payees.size() + 1];
    ASSERT_GE(control.size(), 2u);
    EXPECT_TRUE(has(control[1].attributes, "table:formula")) << "Calc took no formula here";
  }
}

}  // namespace
