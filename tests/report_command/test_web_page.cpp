// The web page of each report opened by headless Chromium, with no network: the table the
// browser built holds the CSV's rows cell for cell (each row's kind its class), the page needs
// nothing from elsewhere, and its screenshot shows the table under its header and, for reports
// 1 to 3, the chart above it in the palette's colours. Every page fits a window 1,280 pixels
// wide, and report 2's small charts keep the months' names apart.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <regex>

#include "tests/journal/programs.h"
#include "tests/report_command/chromium.h"
#include "tests/report_command/report_tables.h"
#include "tests/support/headless_session.h"

namespace {

// The page's colours that the screenshot is looked at for: the table header's background and
// the chart's first series.
constexpr std::uint32_t kHeaderBackground = 0xdde4ee, kFirstSeries = 0x1177bb;

// The DOM's text with the entities the page writes undone.
std::string unescaped(std::string text) {
  for (const auto& [entity, c] :
       {std::pair{"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&amp;", "&"}}) {
    for (std::size_t at = text.find(entity); at != std::string::npos;
         at = text.find(entity, at + 1)) {
      text.replace(at, std::string(entity).size(), c);
    }
  }
  return text;
}

// The rows of the table's body: the row's class, then its cells' text.
std::vector<std::vector<std::string>> body_rows(const std::string& dom) {
  std::vector<std::vector<std::string>> rows;
  const std::size_t body = dom.find("<tbody>");
  if (body == std::string::npos) return rows;
  const std::string part = dom.substr(body, dom.find("</tbody>") - body);
  const std::regex row(R"re(<tr class="([^"]*)">(.*?)</tr>)re");
  const std::regex cell(R"re(<td[^>]*>(.*?)</td>)re");
  for (auto r = std::sregex_iterator(part.begin(), part.end(), row); r != std::sregex_iterator();
       ++r) {
    std::vector<std::string> cells = {(*r)[1]};
    const std::string inner = (*r)[2];
    for (auto c = std::sregex_iterator(inner.begin(), inner.end(), cell);
         c != std::sregex_iterator(); ++c) {
      cells.push_back(unescaped((*c)[1]));
    }
    rows.push_back(cells);
  }
  return rows;
}

class WebPage : public testing::TestWithParam<int> {};

TEST_P(WebPage, ChromiumShowsTheTableOfTheCsvAndTheChart) {
  if (!chromium::available()) GTEST_SKIP() << "chromium is not installed";
  const int report = GetParam();
  const std::string dir = programs::sample({"--codes", "8"});
  tables::Answers a{.report = report, .low = "01-01-90", .high = "06-30-90"};
  if (report == 9) a.low = a.high = "";
  if (report == 7 || report == 8) a.payees = {"GREEN", "PAYROLL"};
  std::vector<std::string> html = tables::command_line(a, "html");
  html.insert(html.end(), {"--output", "report.html"});
  const programs::Run written = programs::run(dir, html);
  ASSERT_EQ(written.exit_code, 0) << written.err;
  const std::string page = testing_support::read_file(dir + "/report.html");
  // Self-contained: no script, nothing loaded from elsewhere.
  for (const char* outside :
       {"<script", "<link", "<img", "<iframe", "@import", "url(", "src=", "href="}) {
    EXPECT_EQ(page.find(outside), std::string::npos) << outside;
  }

  const std::optional<chromium::Opened> opened =
      chromium::open_page(dir + "/report.html", dir, 1200, 1600);
  ASSERT_TRUE(opened) << (opened ? "" : "chromium did not open the page");
  const programs::Run csv = programs::run(dir, tables::command_line(a, "csv"));
  std::vector<std::vector<std::string>> records = tables::read_csv(csv.out);
  ASSERT_FALSE(records.empty());
  records.erase(records.begin());  // the header
  EXPECT_EQ(body_rows(opened->dom), records);

  const bool charted = report <= 3;
  EXPECT_EQ(opened->dom.find("<svg") != std::string::npos, charted);
  const std::vector<int> header = opened->picture.rows_with(kHeaderBackground);
  const std::vector<int> bars = opened->picture.rows_with(kFirstSeries);
  ASSERT_FALSE(header.empty()) << "no table header in " << opened->screenshot;
  EXPECT_EQ(bars.empty(), !charted) << opened->screenshot;
  if (charted && !bars.empty()) {
    EXPECT_LT(bars.back(), header.front()) << "the chart stands above the table";
  }
}

INSTANTIATE_TEST_SUITE_P(Reports, WebPage, testing::Range(1, 10),
                         [](const auto& p) { return "report_" + std::to_string(p.param); });

// The page's width and the window's, and for each small chart its months' names: the left and
// right edge and the height of each, in pixels, as the browser lays them out.
constexpr const char* kLayout = R"js(({
  page: document.documentElement.scrollWidth,
  window: document.documentElement.clientWidth,
  panels: [...document.querySelectorAll('g.panel')].map(g =>
      [...g.querySelectorAll('text.category')].map(t => {
        const r = t.getBoundingClientRect();
        return [r.left, r.right, r.height];
      })).filter(labels => labels.length > 0)
}))js";

class PageWidth : public testing::TestWithParam<int> {};

// Over a year of an account of 30 codes (report 2: all twelve months, ten rows of charts) no
// page scrolls sideways in a window 1,280 pixels wide (a table may scroll inside its box); the
// months' names under each small chart stand a blank apart and are at least 9 pixels high.
TEST_P(PageWidth, EveryPageFitsA1280PixelWindow) {
  if (!chromium::available()) GTEST_SKIP() << "chromium is not installed";
  const int report = GetParam();
  const std::string dir = programs::sample({"--codes", "30"});
  std::vector<std::string> html = {programs::bin("brack2"), "--report", std::to_string(report),
                                   "--output", "page.html"};
  if (report != 9) html.insert(html.end(), {"-p", "1990"});
  if (report == 7 || report == 8) html.insert(html.end(), {"--payee", "ALL"});
  const programs::Run written = programs::run(dir, html);
  ASSERT_EQ(written.exit_code, 0) << written.err;
  std::string messages;
  const std::optional<std::string> measured =
      chromium::measure(dir + "/page.html", kLayout, dir, 1280, 900, messages);
  ASSERT_TRUE(measured) << messages;
  const nlohmann::json layout = nlohmann::json::parse(*measured);
  EXPECT_LE(layout.at("page").get<double>(), layout.at("window").get<double>());
  const nlohmann::json& panels = layout.at("panels");
  EXPECT_EQ(panels.empty(), report != 2);
  for (const nlohmann::json& labels : panels) {
    ASSERT_EQ(labels.size(), 12u);
    for (std::size_t m = 0; m < labels.size(); ++m) {
      EXPECT_GE(labels[m][2].get<double>(), 9.0) << "month " << m + 1;
      if (m > 0) {
        EXPECT_GE(labels[m][0].get<double>() - labels[m - 1][1].get<double>(), 3.0)
            << "months " << m << " and " << m + 1 << " run together";
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Reports, PageWidth, testing::Range(1, 10),
                         [](const auto& p) { return "report_" + std::to_string(p.param); });

}  // namespace
