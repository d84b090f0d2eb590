// The graph program on the reports' own graph files (reports 1, 2 and 3 of a sample account,
// and report 3 over 60 codes, of which the file holds 52): every value of the file is a bar
// whose height on the drawn amount axis is that value, the labels and the legend are the
// file's, and rsvg-convert renders the chart without a message. Damaged files end with one
// line on standard error and no chart.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <regex>
#include <sstream>

#include "formats/money.h"
#include "tests/journal/programs.h"
#include "tests/support/headless_session.h"

namespace {

using programs::lines_of;
using programs::stripped;

// Runs brackgraph on generated graph files and compares the SVG it writes with the same file
// parsed a second time here. Control goes from a sample directory to a report file, to the
// expected names, categories and values, and then to the drawn SVG. No pixel position is fixed in
// the test: scale and zero line are worked out from the SVG's own tick lines, and the bars are
// measured against them. A second test feeds broken files and paths and expects exit code 1.
struct Expected {
  std::vector<std::string> names, categories;
  std::map<std::pair<std::string, std::string>, double> values;  // (series, category)
  std::string title;
};

// The graph file read plainly: header, series, labels, title.
Expected expected_of(const std::string& grf) {
  const std::vector<std::string> l = lines_of(grf);
  // stoi stops at the comma, so "30,12" gives n = 30 without cutting the text, and the part behind
  // the comma gives m = 12.
  const int n = std::stoi(l[2]), m = std::stoi(l[2].substr(l[2].find(',') + 1));
  Expected e;
  // Each series takes 1 + m lines, its name and its amounts, and the category labels follow the
  // last series. With n = 2 and m = 3 the labels start at index 3 + 2 * 4 = 11 and the title is at
  // 14.
  std::size_t at = 3;
  std::vector<std::vector<std::string>> texts;
  for (int s = 0; s < n; ++s) {
    e.names.push_back(stripped(l[at++]));
    texts.emplace_back(l.begin() + static_cast<long>(at), l.begin() + static_cast<long>(at) + m);
    at += static_cast<std::size_t>(m);
  }
  for (int c = 0; c < m; ++c) e.categories.push_back(l[at++]);
  e.title = l[at];
  for (int s = 0; s < n; ++s) {
    for (int c = 0; c < m; ++c) {
      const std::string t = stripped(texts[s][c]);
      // A blank amount gets no entry, so no bar is expected for it, while a written zero still
      // counts as a bar of height 0.
      if (!t.empty()) e.values[{e.names[s], e.categories[c]}] = std::stod(t);
    }
  }
  return e;
}

// The matches hold iterators into svg, so that string must outlive the returned vector.
std::vector<std::smatch> all(const std::string& svg, const std::regex& re) {
  std::vector<std::smatch> out;
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), re); it != std::sregex_iterator();
       ++it) {
    out.push_back(*it);
  }
  return out;
}

void expect_chart_matches(const std::string& svg, const Expected& e) {
  // The axis: tick lines at their values, labelled as the reports format amounts.
  const auto ticks = all(
      svg,
      std::regex(R"re(<line class="tick" data-value="([-0-9.]+)" x1="[0-9.]+" y1="([0-9.]+)")re"));
  ASSERT_GE(ticks.size(), 2u);
  const double v0 = std::stod(ticks[0][1]), y0 = std::stod(ticks[0][2]);
  const double v1 = std::stod(ticks[1][1]), y1 = std::stod(ticks[1][2]);
  // SVG y grows downward, so the larger value has the smaller y. With ticks -100 at y 450 and 0 at
  // y 400, one unit is 50 / 100 = 0.5 high and the zero line is at 450 - 100 * 0.5 = 400. The
  // first two ticks must differ in value, or this divides by zero.
  const double per_unit = (y0 - y1) / (v1 - v0);
  const double zero = y0 + v0 * per_unit;
  const auto labels = all(svg, std::regex(R"re(<text class="tick-label"[^>]*>([^<]*)</text>)re"));
  ASSERT_EQ(labels.size(), ticks.size());
  for (std::size_t i = 0; i < ticks.size(); ++i) {
    EXPECT_EQ(labels[i][1].str(), stripped(formats::format_amount(std::stod(ticks[i][1]), 13)));
  }

  const auto bars = all(
      svg,
      std::regex(
          R"re(<rect class="bar" data-series="([^"]*)" data-category="([^"]*)" x="[0-9.]+" y="([0-9.]+)" width="[0-9.]+" height="([0-9.]+)")re"));
  EXPECT_EQ(bars.size(), e.values.size());
  for (const std::smatch& b : bars) {
    const auto found = e.values.find({b[1].str(), b[2].str()});
    ASSERT_NE(found, e.values.end()) << b[0];
    const double v = found->second, top = std::stod(b[3]), height = std::stod(b[4]);
    EXPECT_NEAR(height, std::abs(v) * per_unit, 0.02) << b[0];
    // A bar stands on the zero line or hangs from it. At 0.5 per unit and zero at 400, the value
    // 40 has top 380 and height 20, and -40 has top 400 and height 20.
    EXPECT_NEAR(v >= 0 ? top + height : top, zero, 0.02) << b[0];
  }

  std::vector<std::string> legend;
  // The lazy match takes the first text of each legend group, so every series needs a group of its
  // own, in the file's order.
  for (const auto& m :
       all(svg, std::regex(R"re(<g class="legend">.*?<text[^>]*>([^<]*)</text>)re"))) {
    legend.push_back(m[1]);
  }
  EXPECT_EQ(legend, e.names);
  std::vector<std::string> under;
  // With a single category the bars are told apart by series, so the series names are expected as
  // labels in place of the category.
  const char* label_class = e.categories.size() == 1 ? "series-label" : "category";
  for (const auto& m : all(svg, std::regex(std::string("<text class=\"") + label_class +
                                           "\"[^>]*>([^<]*)</text>"))) {
    under.push_back(m[1]);
  }
  EXPECT_EQ(under, e.categories.size() == 1 ? e.names : e.categories);
  EXPECT_NE(svg.find(">" + e.title + "</text>"), std::string::npos);
}

struct Case {
  const char* name;
  int report;
  std::vector<std::string> sample_options;
  std::size_t series, categories;
};

const Case kCases[] = {
    {"report_1", 1, {}, 30, 1},
    {"report_2", 2, {}, 30, 12},
    {"report_3", 3, {}, 30, 1},
    {"report_2_52_series", 2, {"--codes", "60"}, 52, 12},
    {"report_3_52_series", 3, {"--codes", "60", "--layout", "long"}, 52, 1},
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class Charts : public testing::TestWithParam<Case> {};

TEST_P(Charts, BarsLabelsAndLegendAreTheFilesAndRender) {
  const Case& c = GetParam();
  const std::string dir = programs::sample(c.sample_options);
  const std::string grf = programs::report_file(dir, c.report, "11-01-89", "06-15-91", "CHART.GRF");
  const Expected e = expected_of(grf);
  // The counts are checked before drawing, because a file with too few series would otherwise be
  // matched by an equally short chart.
  ASSERT_EQ(e.names.size(), c.series);
  ASSERT_EQ(e.categories.size(), c.categories);

  const programs::Run drawn = programs::run(dir, {programs::bin("brackgraph"), "CHART.GRF"});
  ASSERT_EQ(drawn.exit_code, 0) << drawn.err;
  EXPECT_EQ(drawn.err, "");
  expect_chart_matches(testing_support::read_file(dir + "/CHART.svg"), e);

  if (!programs::on_path("rsvg-convert")) GTEST_SKIP() << "rsvg-convert is not installed";
  const programs::Run png = programs::run(dir, {"rsvg-convert", "-o", "CHART.png", "CHART.svg"});
  EXPECT_EQ(png.exit_code, 0);
  EXPECT_EQ(png.err, "");
  EXPECT_GT(std::filesystem::file_size(dir + "/CHART.png"), 1000u);
}

INSTANTIATE_TEST_SUITE_P(ReportFiles, Charts, testing::ValuesIn(kCases),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(DamagedGraphFiles, OneLineOnStandardErrorAndNoChart) {
  const std::string dir = programs::sample({"--codes", "5"});
  const std::string whole = programs::report_file(dir, 2, "01-01-90", "12-31-90", "WHOLE.GRF");
  const std::vector<std::string> lines = lines_of(whole);
  std::vector<std::pair<std::string, std::string>> damaged = {
      {"empty", ""},
      {"not a graph", "GRAPH 2.0\r\n52,16\r\n0,1\r\n"},
      {"53 series", "GRAPH 1.0\r\n52,16\r\n53,1\r\n"},
      {"5 categories", "GRAPH 1.0\r\n52,16\r\n1,5\r\n"},
      {"bad pair", "GRAPH 1.0\r\n52;16\r\n1,1\r\n"},
      {"bad amount", "GRAPH 1.0\r\n52,16\r\n1,1\r\nFOOD\r\n  12.3.4\r\nAmount\r\nT\r\n"},
      {"binary", std::string("GRAPH 1.0\r\n52,16\r\n1,1\r\n\xff\x00\x80", 20)},
  };
  // Every cut before the title: the file of a cancelled report or a cut copy.
  std::string prefix;
  // The prefix is stored before line i joins it, so it holds i lines: the first one is empty, and
  // for a file of 20 lines the last holds 13. Writing i + 6 avoids the unsigned wrap that size() -
  // 6 would have on a short file.
  for (std::size_t i = 0; i + 6 < lines.size(); ++i) {
    damaged.push_back({"cut after line " + std::to_string(i), prefix});
    prefix += lines[i] + "\r\n";
  }
  for (const auto& [what, bytes] : damaged) {
    testing_support::write_file(dir + "/BAD.GRF", bytes);
    // Without this, a chart left by one case would make the following cases fail as well.
    std::filesystem::remove(dir + "/BAD.svg");
    const programs::Run r = programs::run(dir, {programs::bin("brackgraph"), "BAD.GRF"});
    EXPECT_EQ(r.exit_code, 1) << what;
    EXPECT_TRUE(r.err.starts_with("brackgraph: BAD.GRF: ")) << what << ": " << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << what << ": " << r.err;
    EXPECT_FALSE(std::filesystem::exists(dir + "/BAD.svg")) << what;
  }
  const programs::Run missing = programs::run(dir, {programs::bin("brackgraph"), "NONE.GRF"});
  EXPECT_EQ(missing.exit_code, 1);
  EXPECT_EQ(missing.err, "brackgraph: NONE.GRF: cannot be opened\n");
  const programs::Run directory = programs::run(dir, {programs::bin("brackgraph"), "."});
  EXPECT_EQ(directory.exit_code, 1);
  EXPECT_EQ(directory.err, "brackgraph: .: is a directory\n");
  // The graph file is intact here, so the failure comes from the output path alone.
  const programs::Run unwritable =
      programs::run(dir, {programs::bin("brackgraph"), "WHOLE.GRF", "NODIR/WHOLE.svg"});
  EXPECT_EQ(unwritable.exit_code, 1);
  EXPECT_EQ(unwritable.err, "brackgraph: NODIR/WHOLE.svg: cannot be written\n");
}

}  // namespace
