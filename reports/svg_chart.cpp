// Chart geometry, colours and the SVG text.
#include "reports/svg_chart.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/cp437.h"
#include "reports/xml_text.h"

namespace reports {
namespace {

using formats::GraphFile;
using formats::GraphSeries;
using formats::kMostGraphSeries;

constexpr double kLeft = 100, kRight = 30;
constexpr double kLegendEntry = 150, kLegendRow = 18;
// One chart for the one amount of each series (reports 1 and 3).
constexpr double kBarsHeight = 360, kBarWidth = 18, kBarSlot = 28, kNameRoom = 80;
// A small chart for each series' twelve months (report 2), three in a row, so that a row fits
// a window 1,280 pixels wide unscaled and the months' names (10 pixels high) stand apart.
constexpr int kPanelsPerRow = 3;
constexpr double kPanelHeight = 110, kMonthSlot = 26, kPanelGapX = 24, kPanelHead = 24,
                 kPanelFoot = 40;
constexpr const char* kMonthLabelSize = "10";

// The series' colours, in the series' order: each of the 52 a graph file may hold is at least
// 22.9 from every other in CIELAB (delta E 1976), each of the first 30 at least 30.1. Chosen
// once, farthest point first, from the sRGB colours of steps of 17 whose lightness lies
// between 28 and 82 and whose chroma is at most 85 (so that every bar stands out on white),
// starting at #1177bb.
constexpr const char* kPalette[kMostGraphSeries] = {
    "#1177bb", "#ffbb00", "#ff0077", "#00dd88", "#664422", "#8811aa", "#ffaaee", "#dd4400",
    "#bbccbb", "#668800", "#772255", "#006655", "#ff9988", "#0066ee", "#00ddff", "#990022",
    "#ff55cc", "#ddcc77", "#bb7722", "#444455", "#99dd33", "#7755aa", "#aa8899", "#aaccff",
    "#44bb99", "#778855", "#007733", "#00aa22", "#bb77ff", "#5599aa", "#cc5577", "#bbbb00",
    "#ff4455", "#8899ff", "#ff8800", "#77bb66", "#bb0077", "#883300", "#555500", "#bb9977",
    "#bb55aa", "#995555", "#00bbff", "#998822", "#4433aa", "#771177", "#ee7744", "#ff77bb",
    "#224488", "#eebbbb", "#8888bb", "#666655"};

std::string colour(std::size_t series) { return kPalette[series % kMostGraphSeries]; }

// A coordinate, or an amount as the axis and the bars' titles give it: two decimals, and a 0
// before the point (zero is 0.00).
std::string num(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", std::abs(v) < 0.005 ? 0.0 : v);
  return text;
}

// CP437 text of the graph file as XML text.
std::string xml_text(const std::string& cp437) { return xml_escaped(plat::cp437_to_utf8(cp437)); }

// Text from the command line as XML text: a byte that starts no well-formed UTF-8 character
// becomes U+FFFD, and the control characters XML cannot hold are left out.
std::string xml_argument(std::string_view utf8) {
  std::string clean = plat::well_formed_utf8(utf8);
  std::erase_if(clean, [](char c) { return c >= 0 && c < 0x20; });
  return xml_escaped(clean);
}

// The amount axis: a round step and the ticks from below the lowest to above the highest value
// (zero always among them). Every chart of a file shares it, so bars compare across charts.
struct Axis {
  double low = 0, high = 0, step = 1;
};

Axis axis_for(const GraphFile& graph) {
  double low = 0, high = 0;
  for (const GraphSeries& s : graph.series) {
    for (const auto& v : s.values) {
      if (v) low = std::min(low, *v), high = std::max(high, *v);
    }
  }
  if (high - low < 0.01) high = low + 1;
  const double rough = (high - low) / 6;
  const double power = std::pow(10.0, std::floor(std::log10(rough)));
  double step = power * 10;
  for (const double f : {1.0, 2.0, 2.5, 5.0}) {
    if (rough <= f * power) {
      step = f * power;
      break;
    }
  }
  step = std::max(step, 0.01);
  return {std::floor(low / step) * step, std::ceil(high / step) * step, step};
}

// One bar of a chart: its series (which gives its colour) and category, and its amount
// (none: a month outside the range).
struct Bar {
  std::size_t series = 0, category = 0;
  std::optional<double> value;
};

// A chart of bars on the shared axis, drawn with its own origin at the top left of its plot.
class Plot {
 public:
  Plot(const GraphFile& graph, const Axis& axis, double height, double slot, double bar_width)
      : graph_(graph), axis_(axis), height_(height), slot_(slot), bar_width_(bar_width) {}

  double y_of(double v) const { return (axis_.high - v) * height_ / (axis_.high - axis_.low); }

  // The grid with the amounts beside it (when labelled), the zero line and the axis.
  std::string grid(double width, bool labelled) const {
    std::string svg;
    const int ticks = static_cast<int>(std::lround((axis_.high - axis_.low) / axis_.step));
    for (int t = 0; t <= ticks; ++t) {
      const double v = axis_.low + t * axis_.step, y = y_of(v);
      svg += "<line class=\"tick\" data-value=\"" + num(v) + "\" x1=\"0\" y1=\"" + num(y) +
             "\" x2=\"" + num(width) + "\" y2=\"" + num(y) + "\" stroke=\"#dddddd\"/>\n";
      if (labelled) {
        svg += "<text class=\"tick-label\" x=\"-8\" y=\"" + num(y + 4) + "\" text-anchor=\"end\">" +
               num(v) + "</text>\n";
      }
    }
    svg += "<line class=\"zero\" x1=\"0\" y1=\"" + num(y_of(0)) + "\" x2=\"" + num(width) +
           "\" y2=\"" + num(y_of(0)) + "\" stroke=\"#000000\"/>\n";
    svg += "<line x1=\"0\" y1=\"0\" x2=\"0\" y2=\"" + num(height_) + "\" stroke=\"#000000\"/>\n";
    return svg;
  }

  // The bar in the slot, with its amount as its title.
  std::string bar(std::size_t slot, const Bar& b) const {
    if (!b.value) return "";
    const std::string& name = graph_.series[b.series].name;
    const std::string& category = graph_.categories[b.category];
    const double zero = y_of(0), y = y_of(*b.value);
    return "<rect class=\"bar\" data-series=\"" + xml_text(name) + "\" data-category=\"" +
           xml_text(category) + "\" x=\"" + num(x_of(slot)) + "\" y=\"" + num(std::min(zero, y)) +
           "\" width=\"" + num(bar_width_) + "\" height=\"" + num(std::abs(y - zero)) +
           "\" fill=\"" + colour(b.series) + "\"><title>" + xml_text(name) + " " +
           xml_text(category) + ": " + num(*b.value) + "</title></rect>\n";
  }

  // A label under the slot: upright and centred, or set aslant for long names.
  std::string label(std::size_t slot, const char* kind, const std::string& cp437,
                    bool aslant) const {
    const double x = x_of(slot) + bar_width_ / 2, y = height_ + (aslant ? 14 : 16);
    const std::string turn =
        aslant ? " transform=\"rotate(-50 " + num(x) + " " + num(y) + ")\"" : std::string();
    return "<text class=\"" + std::string(kind) + "\" x=\"" + num(x) + "\" y=\"" + num(y) +
           "\" text-anchor=\"" +
           (aslant ? "end\"" : "middle\" font-size=\"" + std::string(kMonthLabelSize) + "\"") +
           turn + ">" + xml_text(cp437) + "</text>\n";
  }

 private:
  double x_of(std::size_t slot) const {
    return static_cast<double>(slot) * slot_ + (slot_ - bar_width_) / 2;
  }

  const GraphFile& graph_;
  Axis axis_;
  double height_, slot_, bar_width_;
};

// A swatch of the series' colour and its name.
std::string legend_entry(const GraphFile& graph, std::size_t s, double x, double y) {
  return "<g class=\"legend\"><rect x=\"" + num(x) + "\" y=\"" + num(y - 10) +
         "\" width=\"12\" height=\"12\" fill=\"" + colour(s) + "\"/><text x=\"" + num(x + 18) +
         "\" y=\"" + num(y) + "\">" + xml_text(graph.series[s].name) + "</text></g>\n";
}

std::string translated(double x, double y) {
  return "<g class=\"panel\" transform=\"translate(" + num(x) + " " + num(y) + ")\">\n";
}

// The charts of a file, drawn below the title, and the size of the picture they make.
struct Drawn {
  std::string svg;
  double width = 0, height = 0;
};

// Reports 1 and 3: a bar per series, its name aslant under it, the legend in columns below.
Drawn single_bars(const GraphFile& graph, const Axis& axis, double top) {
  const std::size_t n = graph.series.size();
  const double plot_width = kBarSlot * static_cast<double>(std::max<std::size_t>(n, 1));
  Drawn d;
  d.width = std::max(640.0, kLeft + plot_width + kRight);
  const Plot plot(graph, axis, kBarsHeight, kBarSlot, kBarWidth);
  d.svg = translated(kLeft, top) + plot.grid(plot_width, true);
  for (std::size_t s = 0; s < n; ++s) {
    d.svg += plot.label(s, "series-label", graph.series[s].name, true);
    d.svg += plot.bar(s, {s, 0, graph.series[s].values[0]});
  }
  d.svg += "</g>\n";
  const std::size_t columns =
      static_cast<std::size_t>(std::max(1.0, std::floor((d.width - 40) / kLegendEntry)));
  const double legend_top = top + kBarsHeight + kNameRoom + 30;
  for (std::size_t s = 0; s < n; ++s) {
    d.svg += legend_entry(graph, s, 20 + static_cast<double>(s % columns) * kLegendEntry,
                          legend_top + static_cast<double>(s / columns) * kLegendRow);
  }
  d.height = legend_top + static_cast<double>((n + columns - 1) / columns) * kLegendRow + 20;
  return d;
}

// Report 2: a small chart of the twelve months for each series, in the series' order, three
// in a row, each headed by its swatch and name, all on the one axis.
Drawn monthly_panels(const GraphFile& graph, const Axis& axis, double top) {
  const std::size_t n = graph.series.size();
  const double plot_width = kMonthSlot * static_cast<double>(graph.categories.size());
  const std::size_t columns = std::clamp<std::size_t>(n, 1, kPanelsPerRow);
  const double panel_width = plot_width + kPanelGapX;
  const double row_height = kPanelHead + kPanelHeight + kPanelFoot;
  Drawn d;
  d.width = std::max(640.0, kLeft + static_cast<double>(columns) * panel_width + kRight);
  const Plot plot(graph, axis, kPanelHeight, kMonthSlot, kMonthSlot - 3);
  for (std::size_t s = 0; s < n; ++s) {
    const double x = kLeft + static_cast<double>(s % columns) * panel_width;
    const double y = top + static_cast<double>(s / columns) * row_height + kPanelHead;
    d.svg +=
        translated(x, y) + legend_entry(graph, s, 0, -8) + plot.grid(plot_width, s % columns == 0);
    for (std::size_t c = 0; c < graph.categories.size(); ++c) {
      d.svg += plot.bar(c, {s, c, graph.series[s].values[c]});
      d.svg += plot.label(c, "category", graph.categories[c], false);
    }
    d.svg += "</g>\n";
  }
  const std::size_t rows = (std::max<std::size_t>(n, 1) + columns - 1) / columns;
  d.height = top + static_cast<double>(rows) * row_height;
  return d;
}

}  // namespace

std::string svg_chart(const GraphFile& graph, const ChartText& text) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + svg_element(graph, text);
}

std::string svg_element(const GraphFile& graph, const ChartText& text) {
  const Axis axis = axis_for(graph);
  const std::string title = text.title.empty() ? xml_text(graph.title) : xml_argument(text.title);
  const double top = text.subtitle.empty() ? 60 : 80;

  const Drawn d = graph.categories.size() > 1 ? monthly_panels(graph, axis, top)
                                              : single_bars(graph, axis, top);
  const double width = d.width, height = d.height;
  std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + num(width) +
                    "\" height=\"" + num(height) + "\" viewBox=\"0 0 " + num(width) + " " +
                    num(height) +
                    "\" font-family=\"DejaVu Sans, Arial, sans-serif\" font-size=\"12\">\n";
  svg += "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n";
  svg += "<text class=\"title\" x=\"" + num(width / 2) +
         "\" y=\"32\" text-anchor=\"middle\" font-size=\"18\" font-weight=\"bold\">" + title +
         "</text>\n";
  if (!text.subtitle.empty()) {
    svg += "<text class=\"subtitle\" x=\"" + num(width / 2) +
           "\" y=\"54\" text-anchor=\"middle\" font-size=\"14\">" + xml_argument(text.subtitle) +
           "</text>\n";
  }
  return svg + d.svg + "</svg>\n";
}

}  // namespace reports
