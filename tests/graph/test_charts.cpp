// The graph program on the reports' own graph files (reports 1, 2 and 3 of a sample account,
// and report 3 over 60 codes, of which the file holds 52): every value of the file is a bar
// whose height on the drawn amount axis is that value, the labels and the legend are the
// file's, every series has a colour of its own from the documented palette, and rsvg-convert
// renders the chart without a message. Damaged files end with one line on standard error and
// no chart.
#include <gtest/gtest.h>
#include <pwd.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <regex>
#include <sstream>
#include <thread>

#include "tests/journal/programs.h"
#include "tests/support/hang_guard.h"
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

// The amount each axis label should read: two decimals, a 0 before the point.
std::string axis_text(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", v);
  return text;
}

// CIELAB of an sRGB colour "#rrggbb" (D65).
std::array<double, 3> lab_of(const std::string& hex) {
  double rgb[3];
  for (int i = 0; i < 3; ++i) {
    const double c = std::stoi(hex.substr(1 + 2 * i, 2), nullptr, 16) / 255.0;
    rgb[i] = c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  }
  const double x = (0.4124564 * rgb[0] + 0.3575761 * rgb[1] + 0.1804375 * rgb[2]) / 0.95047;
  const double y = 0.2126729 * rgb[0] + 0.7151522 * rgb[1] + 0.0721750 * rgb[2];
  const double z = (0.0193339 * rgb[0] + 0.1191920 * rgb[1] + 0.9503041 * rgb[2]) / 1.08883;
  const auto f = [](double t) {
    return t > 216.0 / 24389 ? std::cbrt(t) : (24389.0 / 27 * t + 16) / 116;
  };
  return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

// The names of the legend and their colours, in their order.
void legend_of(const std::string& svg, std::vector<std::string>& names,
               std::vector<std::string>& colours) {
  for (const auto& m :
       all(svg,
           std::regex(
               R"re(<g class="legend"><rect [^>]*fill="([^"]*)"/><text[^>]*>([^<]*)</text>)re"))) {
    colours.push_back(m[1]);
    names.push_back(m[2]);
  }
}

// Each chart of the picture (one, or one per series for the months) on the shared axis: its
// tick lines at their values, labelled at the start of each row, and its bars the file's
// values at their heights from its zero. The legend names the series in the file's order,
// each in a colour of its own, every two at least 20 apart in CIELAB (delta E 1976); the bars
// are in their series' colour.
void expect_chart_matches(const std::string& svg, const Expected& e) {
  std::vector<std::string> panels;  // from each chart's start to the next one's
  for (std::size_t at = svg.find("<g class=\"panel\""); at != std::string::npos;) {
    const std::size_t next = svg.find("<g class=\"panel\"", at + 1);
    panels.push_back(svg.substr(at, next - at));
    at = next;
  }
  EXPECT_EQ(panels.size(), e.categories.size() == 1 ? 1u : e.names.size());
  std::size_t bars_seen = 0, labelled = 0;
  std::map<std::string, std::string> bar_colour;
  for (std::size_t p = 0; p < panels.size(); ++p) {
    const std::string& panel = panels[p];
    const auto ticks =
        all(panel,
            std::regex(
                R"re(<line class="tick" data-value="([-0-9.]+)" x1="[0-9.]+" y1="([0-9.]+)")re"));
    ASSERT_GE(ticks.size(), 2u);
    const double v0 = std::stod(ticks[0][1]), y0 = std::stod(ticks[0][2]);
    const double v1 = std::stod(ticks[1][1]), y1 = std::stod(ticks[1][2]);
    const double per_unit = (y0 - y1) / (v1 - v0);
    const double zero = y0 + v0 * per_unit;
    const auto labels =
        all(panel, std::regex(R"re(<text class="tick-label"[^>]*>([^<]*)</text>)re"));
    if (!labels.empty()) {
      ++labelled;
      ASSERT_EQ(labels.size(), ticks.size());
      for (std::size_t i = 0; i < ticks.size(); ++i) {
        EXPECT_EQ(labels[i][1].str(), axis_text(std::stod(ticks[i][1])));
      }
    }
    const auto bars = all(
        panel,
        std::regex(
            R"re(<rect class="bar" data-series="([^"]*)" data-category="([^"]*)" x="[0-9.]+" y="([0-9.]+)" width="[0-9.]+" height="([0-9.]+)" fill="([^"]*)")re"));
    for (const std::smatch& b : bars) {
      const auto found = e.values.find({b[1].str(), b[2].str()});
      ASSERT_NE(found, e.values.end()) << b[0];
      if (e.categories.size() > 1) {
        EXPECT_EQ(b[1].str(), e.names[p]) << b[0];
      }
      const double v = found->second, top = std::stod(b[3]), height = std::stod(b[4]);
      EXPECT_NEAR(height, std::abs(v) * per_unit, 0.02) << b[0];
      EXPECT_NEAR(v >= 0 ? top + height : top, zero, 0.02) << b[0];
      bar_colour[b[1]] = b[5];
    }
    bars_seen += bars.size();
    std::vector<std::string> under;
    const char* label_class = e.categories.size() == 1 ? "series-label" : "category";
    for (const auto& m : all(panel, std::regex(std::string("<text class=\"") + label_class +
                                               "\"[^>]*>([^<]*)</text>"))) {
      under.push_back(m[1]);
    }
    EXPECT_EQ(under, e.categories.size() == 1 ? e.names : e.categories);
  }
  EXPECT_EQ(bars_seen, e.values.size());
  EXPECT_GE(labelled, (panels.size() + 3) / 4);  // the first chart of each row at least

  std::vector<std::string> legend, colours;
  legend_of(svg, legend, colours);
  EXPECT_EQ(legend, e.names);
  for (std::size_t i = 0; i < colours.size(); ++i) {
    if (bar_colour.contains(legend[i])) {
      EXPECT_EQ(bar_colour[legend[i]], colours[i]) << legend[i];
    }
    for (std::size_t j = 0; j < i; ++j) {
      const auto a = lab_of(colours[i]), b = lab_of(colours[j]);
      EXPECT_GE(std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]), 20.0)
          << legend[j] << " " << colours[j] << " and " << legend[i] << " " << colours[i];
    }
  }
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
  ASSERT_EQ(e.names.size(), c.series);
  ASSERT_EQ(e.categories.size(), c.categories);

  const programs::Run drawn = programs::run(dir, {programs::bin("brackgraph"), "CHART.GRF"});
  ASSERT_EQ(drawn.exit_code, 0) << drawn.err;
  EXPECT_EQ(drawn.err, "");
  const std::string svg = testing_support::read_file(dir + "/CHART.svg");
  expect_chart_matches(svg, e);
  std::vector<std::string> names, colours;
  legend_of(svg, names, colours);
  // The palette is the one the manual page lists, in its order.
  const std::string page = testing_support::read_file(BRACK_SOURCE_DIR "/man/brackenfolio-graph.1");
  std::vector<std::string> listed;
  for (const auto& m : all(page, std::regex("#[0-9a-f]{6}"))) listed.push_back(m[0]);
  listed.resize(colours.size());
  EXPECT_EQ(colours, listed);

  if (!programs::on_path("rsvg-convert")) GTEST_SKIP() << "rsvg-convert is not installed";
  const programs::Run png = programs::run(dir, {"rsvg-convert", "-o", "CHART.png", "CHART.svg"});
  EXPECT_EQ(png.exit_code, 0);
  EXPECT_EQ(png.err, "");
  EXPECT_GT(std::filesystem::file_size(dir + "/CHART.png"), 1000u);
}

INSTANTIATE_TEST_SUITE_P(ReportFiles, Charts, testing::ValuesIn(kCases),
                         [](const auto& p) { return std::string(p.param.name); });

// --title takes the graph file's title's place and --subtitle adds a line, both from the
// command line in UTF-8: XML's specials escaped, a byte that is no UTF-8 shown as U+FFFD, a
// control character left out, so the chart still renders. A bad command line draws nothing.
TEST(ChartOptions, TitleAndSubtitleFromTheCommandLine) {
  const std::string dir = programs::sample({"--codes", "3"});
  programs::report_file(dir, 1, "01-01-90", "12-31-90", "CODES.GRF");
  const programs::Run r =
      programs::run(dir, {programs::bin("brackgraph"), "CODES.GRF", "--title", "Caf\xC3\xA9 <&>",
                          "--subtitle", "CHECKING\x01 \xFF 1990", "OUT.svg"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  const std::string svg = testing_support::read_file(dir + "/OUT.svg");
  EXPECT_NE(svg.find(">Caf\xC3\xA9 &lt;&amp;&gt;</text>"), std::string::npos) << svg;
  EXPECT_NE(svg.find("<text class=\"subtitle\""), std::string::npos);
  EXPECT_NE(svg.find(">CHECKING \xEF\xBF\xBD 1990</text>"), std::string::npos) << svg;
  EXPECT_EQ(svg.find("Budget Code Summary"), std::string::npos);  // the file's own title
  if (programs::on_path("rsvg-convert")) {
    EXPECT_EQ(programs::run(dir, {"rsvg-convert", "-o", "OUT.png", "OUT.svg"}).exit_code, 0);
  }
  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{{"CODES.GRF", "--title"},
                                             {"CODES.GRF", "A.svg", "B.svg"},
                                             {"--bogus", "CODES.GRF"},
                                             {}}) {
    std::vector<std::string> argv = {programs::bin("brackgraph")};
    argv.insert(argv.end(), args.begin(), args.end());
    const programs::Run bad = programs::run(dir, argv);
    EXPECT_EQ(bad.exit_code, 1) << bad.err;
    EXPECT_TRUE(bad.err.starts_with("brackgraph: usage: brackgraph ")) << bad.err;
    EXPECT_FALSE(std::filesystem::exists(dir + "/A.svg"));
  }
}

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
  for (std::size_t i = 0; i + 6 < lines.size(); ++i) {
    damaged.push_back({"cut after line " + std::to_string(i), prefix});
    prefix += lines[i] + "\r\n";
  }
  for (const auto& [what, bytes] : damaged) {
    testing_support::write_file(dir + "/BAD.GRF", bytes);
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
  const programs::Run unwritable =
      programs::run(dir, {programs::bin("brackgraph"), "WHOLE.GRF", "NODIR/WHOLE.svg"});
  EXPECT_EQ(unwritable.exit_code, 1);
  EXPECT_EQ(unwritable.err, "brackgraph: NODIR/WHOLE.svg: cannot be written\n");

  // More than a report's graph file can hold (a file, or a device that never ends) is read no
  // further and refused, naming the input.
  testing_support::write_file(dir + "/HUGE.GRF", whole + std::string(70000, ' '));
  for (const char* input : {"HUGE.GRF", "/dev/zero"}) {
    const programs::Run r = programs::run(dir, {programs::bin("brackgraph"), input, "HUGE.svg"});
    EXPECT_EQ(r.exit_code, 1) << input;
    EXPECT_EQ(r.err, std::string("brackgraph: ") + input +
                         ": not a graph file: it holds more than a report's graph file can (64 "
                         "KiB)\n");
    EXPECT_FALSE(std::filesystem::exists(dir + "/HUGE.svg")) << input;
  }
}

// Runs brackgraph with the arguments in dir as a child, which first calls prepare with its own
// process number (the brackgraph it becomes keeps it); the exit status.
int brackgraph_as_child(const std::string& dir, std::vector<std::string> args,
                        const std::function<void(pid_t)>& prepare) {
  const std::string program = programs::bin("brackgraph");
  args.insert(args.begin(), program);
  const pid_t pid = fork();
  if (pid == 0) {
    if (chdir(dir.c_str()) != 0) _exit(125);
    prepare(getpid());
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    _exit(126);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The chart goes where it is asked and nowhere else: not through a link another user planted at
// the name a temporary of its might have (the old "OUT.svg.part" and the process number), in a
// directory that user may write; into a named pipe's reader and into /dev/null as they are,
// never replacing them with a file; never over the graph file it draws.
TEST(ChartOutput, OnlyWhereItIsAsked) {
  const std::string dir = programs::sample({"--codes", "3"});
  programs::report_file(dir, 1, "01-01-90", "12-31-90", "CHART.GRF");
  const std::string grf = testing_support::read_file(dir + "/CHART.GRF");

  for (const char* same : {"CHART.GRF", "./CHART.GRF"}) {
    const programs::Run r = programs::run(dir, {programs::bin("brackgraph"), "CHART.GRF", same});
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(r.err, std::string("brackgraph: ") + same +
                         ": is the graph file read: a chart is never written over it\n");
    EXPECT_EQ(testing_support::read_file(dir + "/CHART.GRF"), grf);
  }

  ASSERT_EQ(mkfifo((dir + "/PIPE").c_str(), 0600), 0);
  const testing_support::HangGuard guard(60);  // a pipe put aside would leave its reader waiting
  std::string piped;
  std::thread reader([&] { piped = testing_support::read_file(dir + "/PIPE"); });
  std::this_thread::sleep_for(std::chrono::milliseconds(100));  // the reader opens the pipe
  const programs::Run to_pipe =
      programs::run(dir, {programs::bin("brackgraph"), "CHART.GRF", "PIPE"});
  reader.join();
  EXPECT_EQ(to_pipe.exit_code, 0) << to_pipe.err;
  EXPECT_TRUE(piped.starts_with("<?xml") || piped.starts_with("<svg")) << piped.substr(0, 40);
  struct stat st {};
  ASSERT_EQ(lstat((dir + "/PIPE").c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));

  const passwd* other = getpwnam("nobody");
  if (geteuid() != 0 || other == nullptr) GTEST_SKIP() << "needs root, to act as another user";
  testing_support::write_file(dir + "/VICTIM", "root's own\n");
  ASSERT_EQ(chmod(dir.c_str(), 01777), 0);
  const int planted = brackgraph_as_child(dir, {"CHART.GRF", "OUT.svg"}, [&](pid_t self) {
    const std::string link = "OUT.svg.part" + std::to_string(self);
    if (symlink((dir + "/VICTIM").c_str(), link.c_str()) != 0 ||
        lchown(link.c_str(), other->pw_uid, other->pw_gid) != 0) {
      _exit(124);
    }
  });
  EXPECT_EQ(planted, 0);
  EXPECT_EQ(testing_support::read_file(dir + "/VICTIM"), "root's own\n");
  EXPECT_NE(testing_support::read_file(dir + "/OUT.svg").find("<svg"), std::string::npos);

  // /dev/null of a mount namespace of the test's own, so that a chart written over it would
  // replace only that one.
  const int null_kept = brackgraph_as_child(dir, {"CHART.GRF", "/dev/null"}, [](pid_t) {
    if (unshare(CLONE_NEWNS) != 0 || mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) ||
        mount("tmpfs", "/dev", "tmpfs", 0, "size=64k") != 0 ||
        mknod("/dev/null", S_IFCHR | 0666, makedev(1, 3)) != 0) {
      _exit(124);
    }
    const pid_t drawer = fork();
    if (drawer != 0) {
      int status = 0;
      waitpid(drawer, &status, 0);
      struct stat null {};
      const bool device = stat("/dev/null", &null) == 0 && S_ISCHR(null.st_mode);
      _exit(WIFEXITED(status) && WEXITSTATUS(status) == 0 && device ? 0 : 1);
    }
  });
  if (null_kept == 124) GTEST_SKIP() << "no mount namespace of our own";
  EXPECT_EQ(null_kept, 0) << "/dev/null is no longer a device, or brackgraph failed";
}

}  // namespace
