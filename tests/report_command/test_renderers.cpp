// The table renderers on texts the sample accounts never hold: a comma, a double quote, a
// backslash, a tab, markup characters and letters outside ASCII; amounts that round, a minus
// zero and one too large for a number; empty cells and flags.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "reports/csv_rendering.h"
#include "reports/html_rendering.h"
#include "reports/json_rendering.h"
#include "tests/report_command/report_tables.h"

namespace {

using reports::Cell;

// Each entry gives the key that CSV and JSON use, the heading that the web page shows, and a flag
// that puts the amount class on the page's cells. The rows below must list their cells in this
// order.
const std::vector<reports::Column> kColumns = {{"row", "Row", false},
                                               {"payee", "Payee & Co", false},
                                               {"amount", "Amount", true},
                                               {"cleared", "C", false}};

// A sink that collects the bytes in text.
reports::ByteSink into(std::string& text) {
  // The lambda holds a reference, so the string must outlive the renderer that writes to it.
  return [&text](std::string_view bytes) { text += bytes; };
}

// The awkward rows given to a renderer.
template <class Renderer>
Renderer& rendered(Renderer& renderer) {
  renderer.columns(kColumns);
  // The amount has a third decimal to round: -12.345 is expected as -12.35 in all the formats.
  renderer.row({Cell::of_text("transaction"), Cell::of_text("SMITH, \"JR\" \\ <B&B>"),
                Cell::of_amount(-12.345), Cell::of_flag(true)});
  // C3 89 is one accented letter in UTF-8. At two decimals -0.001 rounds to zero, and the CSV must
  // show 0.00 without the minus sign.
  renderer.row({Cell::of_text("transaction"), Cell::of_text("CAF\xC3\x89\tDU NORD"),
                Cell::of_amount(-0.001), Cell::of_flag(false)});
  // Infinity stands beside cells with no value because both must come out alike: an empty CSV
  // field, a null in JSON.
  renderer.row({Cell::of_text("total"), Cell{},
                Cell::of_amount(std::numeric_limits<double>::infinity()), Cell{}});
  // Handing back the same renderer lets the JSON and web page tests chain finish() onto the call.
  return renderer;
}

TEST(Renderers, CsvQuotesWhatItMustAndTsvKeepsItsColumns) {
  std::string csv;
  reports::SeparatedValues csv_values(reports::SeparatedValues::Kind::kCsv, into(csv));
  rendered(csv_values);
  EXPECT_EQ(csv.substr(0, csv.find('\n')), "row,payee,amount,cleared");
  // Reading the CSV back checks the quoting by its effect: the comma and quotes in the payee must
  // not split or change the field.
  const auto records = tables::read_csv(csv);
  ASSERT_EQ(records.size(), 4u);
  EXPECT_EQ(records[1],
            (std::vector<std::string>{"transaction", "SMITH, \"JR\" \\ <B&B>", "-12.35", "x"}));
  EXPECT_EQ(records[2],
            (std::vector<std::string>{"transaction", "CAF\xC3\x89\tDU NORD", "0.00", ""}));
  EXPECT_EQ(records[3], (std::vector<std::string>{"total", "", "", ""}));

  std::string tsv_text;
  reports::SeparatedValues tsv_values(reports::SeparatedValues::Kind::kTsv, into(tsv_text));
  rendered(tsv_values);
  const auto tsv = tables::read_tsv(tsv_text);
  ASSERT_EQ(tsv.size(), 4u);
  // A raw tab left in the second payee would give that record five fields instead of four.
  for (const auto& record : tsv) EXPECT_EQ(record.size(), 4u);
  EXPECT_EQ(tsv[2][1], "CAF\xC3\x89 DU NORD");  // a tab inside a field is a blank
}

TEST(Renderers, JsonIsOneObjectOfTheRows) {
  reports::ReportHeading h;
  h.report = 7;
  h.title = "Transactions for specific Payees";
  h.accounts = {{"CHECKING", "Household \"main\" account"}};
  // The payees are set while the start date and codes are left alone, so the checks below see both
  // a list and nulls.
  h.payees = std::vector<std::string>{"SMITH", "CHECKS"};
  std::string text;
  reports::JsonText json(h, into(text));
  rendered(json).finish();
  const nlohmann::json doc = nlohmann::json::parse(text);
  EXPECT_EQ(doc.at("report"), 7);
  EXPECT_EQ(doc.at("accounts").at(0).at("title"), "Household \"main\" account");
  EXPECT_TRUE(doc.at("from").is_null());
  EXPECT_TRUE(doc.at("codes").is_null());
  EXPECT_EQ(doc.at("payees"), (nlohmann::json{"SMITH", "CHECKS"}));
  const nlohmann::json& rows = doc.at("rows");
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].at("payee"), "SMITH, \"JR\" \\ <B&B>");
  // JSON carries the rounded amount as a number, not the -12.345 passed in.
  EXPECT_DOUBLE_EQ(rows[0].at("amount").get<double>(), -12.35);
  EXPECT_EQ(rows[0].at("cleared"), true);
  EXPECT_EQ(rows[1].at("payee"), "CAF\xC3\x89\tDU NORD");
  EXPECT_EQ(rows[1].at("cleared"), false);
  EXPECT_TRUE(rows[2].at("payee").is_null());
  EXPECT_TRUE(rows[2].at("amount").is_null());  // no JSON number is infinite
}

TEST(Renderers, WebPageEscapesItsTextAndMarksItsRows) {
  reports::ReportHeading h;
  h.title = "Budget <Code> Summary";
  std::string page;
  reports::HtmlPage html(h, "", into(page));
  rendered(html).finish();
  EXPECT_NE(page.find("<th>Payee &amp; Co</th><th class=\"amount\">Amount</th>"),
            std::string::npos);
  // The row's first cell becomes the class of the tr, so only three td cells follow for four
  // columns. The backslash needs no escape and stays as it is.
  EXPECT_NE(page.find("<tr class=\"transaction\"><td>SMITH, &quot;JR&quot; \\ &lt;B&amp;B&gt;</td>"
                      "<td class=\"amount\">-12.35</td><td>x</td></tr>"),
            std::string::npos)
      << page;
  EXPECT_NE(page.find("<h1>Budget &lt;Code&gt; Summary</h1>"), std::string::npos);
  EXPECT_NE(page.find("<tr class=\"total\">"), std::string::npos);
  EXPECT_EQ(page.find("<figure"), std::string::npos);  // no chart given
}

}  // namespace
