// Chart geometry, colours and the SVG text.
#include "graph/svg_chart.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "formats/money.h"
#include "platform/cp437.h"

namespace graph {
namespace {

// Margins and sizes in SVG units. The left margin holds the amount labels, which end 8 units
// before the axis.
constexpr double kLeft = 100, kRight = 30, kTop = 60, kPlotHeight = 360;
constexpr double kLegendEntry = 150, kLegendRow = 18;

// Values that would round to zero are printed as plain zero, so -0.003 gives "0.00" and not
// "-0.00".
std::string num(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", std::abs(v) < 0.005 ? 0.0 : v);
  return text;
}

// CP437 text as UTF-8 with the XML specials escaped.
std::string xml_text(const std::string& cp437) {
  // Escaping byte by byte after the conversion cannot split a character, since UTF-8 uses only
  // bytes from 0x80 up in its multi-byte sequences. Quotes are escaped because the text also goes
  // into attributes.
  std::string out;
  for (const char c : plat::cp437_to_utf8(cp437)) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// An amount as the report columns show it (".00", "1234.50", "-.25").
std::string money(double v) {
  const std::string text = formats::format_amount(v, 13);
  return text.substr(text.find_first_not_of(' '));
}

// Series i's colour: hues a golden angle apart, in two lightnesses, so neighbours differ.
std::string colour(std::size_t i) {
  // HSL to RGB: h is the hue in sixths of the circle, c the spread between the strongest and
  // weakest channel, x the middle channel. Series 0 has h = 0, l = 0.42, c = 0.588 and m = 0.126,
  // giving "#b62020".
  const double h = std::fmod(static_cast<double>(i) * 137.508, 360.0) / 60.0;
  const double l = i % 2 ? 0.62 : 0.42, s = 0.7;
  const double c = (1 - std::abs(2 * l - 1)) * s, x = c * (1 - std::abs(std::fmod(h, 2.0) - 1));
  double r = 0, g = 0, b = 0;
  switch (static_cast<int>(h)) {
    case 0:
      r = c, g = x;
      break;
    case 1:
      r = x, g = c;
      break;
    case 2:
      g = c, b = x;
      break;
    case 3:
      g = x, b = c;
      break;
    case 4:
      r = x, b = c;
      break;
    default:
      r = c, b = x;
  }
  const double m = l - c / 2;
  // Exactly "#", six digits and the terminator; both lightnesses keep each channel within 0 to 1,
  // so two digits are enough.
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", static_cast<int>(std::lround((r + m) * 255)),
                static_cast<int>(std::lround((g + m) * 255)),
                static_cast<int>(std::lround((b + m) * 255)));
  return text;
}

// The amount axis: a round step and the ticks from below the lowest to above the highest value
// (zero always among them).
struct Axis {
  double low = 0, high = 0, step = 1;
};

Axis axis_for(const GraphFile& graph) {
  // Starting both ends at zero keeps zero on the axis even when all amounts have the same sign.
  double low = 0, high = 0;
  for (const Series& s : graph.series) {
    for (const auto& v : s.values) {
      if (v) low = std::min(low, *v), high = std::max(high, *v);
    }
  }
  // Without this, a graph with no amounts or only zeros would give log10(0) below and a zero
  // height to divide by in svg_chart.
  if (high - low < 0.01) high = low + 1;
  // Aims at about six intervals and takes the first round step not below that. For 0 to 1234,
  // rough is 205.67 and power 100; 200 is too small, so the step is 250 and the axis ends at 1250.
  // Above 5 * power the step stays at 10 * power.
  const double rough = (high - low) / 6;
  const double power = std::pow(10.0, std::floor(std::log10(rough)));
  double step = power * 10;
  for (const double f : {1.0, 2.0, 2.5, 5.0}) {
    if (rough <= f * power) {
      step = f * power;
      break;
    }
  }
  // Labels have two decimals, so a finer step would repeat them.
  step = std::max(step, 0.01);
  // Rounding outwards to multiples of the step puts zero exactly on a tick: a low of -40 with step
  // 250 becomes -250.
  return {std::floor(low / step) * step, std::ceil(high / step) * step, step};
}

// A slot is the width given to one category, its bars and the gaps around them. legend_top is the
// text baseline of the first legend row, not its upper edge.
struct Layout {
  double bar_width, slot_width, plot_width, width, legend_top, height;
  int legend_columns;
};

Layout layout_for(const GraphFile& graph, double axis_label_room) {
  // Counting at least one series avoids dividing by zero below.
  const double n = static_cast<double>(std::max<std::size_t>(graph.series.size(), 1));
  Layout l{};
  if (graph.categories.size() == 1) {
    l.bar_width = 18;
    // The 28 units per bar are repeated in svg_chart where the bars are placed; the two must
    // change together.
    l.slot_width = 28 * n;
  } else {
    // A group shares about 96 units within limits: 4 series get 16 each, 12 get 8, and 40 get 3,
    // so that large groups widen the chart instead of vanishing.
    l.bar_width = std::clamp(std::floor(96 / n), 3.0, 16.0);
    l.slot_width = l.bar_width * n + 14;
  }
  l.plot_width = l.slot_width * static_cast<double>(graph.categories.size());
  l.width = std::max(640.0, kLeft + l.plot_width + kRight);
  l.legend_columns = std::max(1, static_cast<int>((l.width - 40) / kLegendEntry));
  // Division rounded up: 9 series in 4 columns need 3 rows.
  const int rows =
      (static_cast<int>(graph.series.size()) + l.legend_columns - 1) / l.legend_columns;
  l.legend_top = kTop + kPlotHeight + axis_label_room + 30;
  l.height = l.legend_top + rows * kLegendRow + 20;
  return l;
}

}  // namespace

// Scale and layout are fixed first because the opening tag needs the final size. Elements are then
// written back to front, since SVG paints later ones over earlier ones: background, grid, axes,
// bars, legend.
std::string svg_chart(const GraphFile& graph) {
  const bool one_category = graph.categories.size() == 1;
  const double label_room = one_category ? 80 : 24;  // names set aslant under single bars
  const Axis axis = axis_for(graph);
  const Layout l = layout_for(graph, label_room);
  const double scale = kPlotHeight / (axis.high - axis.low);
  // SVG's y grows downwards, so the highest amount lands at kTop. On an axis from -250 to 1250 the
  // scale is 0.24, which puts 1000 at y = 120 and zero at y = 360.
  const auto y_of = [&](double v) { return kTop + (axis.high - v) * scale; };
  const double zero = y_of(0);

  std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + num(l.width) + "\" height=\"" +
         num(l.height) + "\" viewBox=\"0 0 " + num(l.width) + " " + num(l.height) +
         "\" font-family=\"DejaVu Sans, Arial, sans-serif\" font-size=\"12\">\n";
  svg += "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n";
  svg += "<text class=\"title\" x=\"" + num(l.width / 2) +
         "\" y=\"32\" text-anchor=\"middle\" font-size=\"18\" font-weight=\"bold\">" +
         xml_text(graph.title) + "</text>\n";

  // The amount axis with its grid.
  const int ticks = static_cast<int>(std::lround((axis.high - axis.low) / axis.step));
  // Counting whole steps, both ends included, avoids losing the last tick to accumulated rounding;
  // -250 to 1250 by 250 gives 7 ticks.
  for (int t = 0; t <= ticks; ++t) {
    const double v = axis.low + t * axis.step;
    const double y = y_of(v);
    svg += "<line class=\"tick\" data-value=\"" + num(v) + "\" x1=\"" + num(kLeft) + "\" y1=\"" +
           num(y) + "\" x2=\"" + num(kLeft + l.plot_width) + "\" y2=\"" + num(y) +
           "\" stroke=\"#dddddd\"/>\n";
    svg += "<text class=\"tick-label\" x=\"" + num(kLeft - 8) + "\" y=\"" + num(y + 4) +
           "\" text-anchor=\"end\">" + money(v) + "</text>\n";
  }
  svg += "<line class=\"zero\" x1=\"" + num(kLeft) + "\" y1=\"" + num(zero) + "\" x2=\"" +
         num(kLeft + l.plot_width) + "\" y2=\"" + num(zero) + "\" stroke=\"#000000\"/>\n";
  svg += "<line x1=\"" + num(kLeft) + "\" y1=\"" + num(kTop) + "\" x2=\"" + num(kLeft) +
         "\" y2=\"" + num(kTop + kPlotHeight) + "\" stroke=\"#000000\"/>\n";

  // The bars, and under them the category labels (or, for one category, the series names).
  const double axis_bottom = kTop + kPlotHeight;
  for (std::size_t c = 0; c < graph.categories.size(); ++c) {
    const double slot = kLeft + static_cast<double>(c) * l.slot_width;
    // Centres the bars in their room: 5 units either side of an 18-unit bar in 28, or half of the
    // 14 spare units of a group.
    const double first = one_category ? slot + 5 : slot + 7;
    for (std::size_t s = 0; s < graph.series.size(); ++s) {
      const double x = one_category ? first + 28 * static_cast<double>(s)
                                    : first + l.bar_width * static_cast<double>(s);
      if (one_category) {
        const double lx = x + l.bar_width / 2, ly = axis_bottom + 14;
        // Turned about its end point, the name finishes under its bar and runs down to the left,
        // into the room reserved by label_room.
        svg += "<text class=\"series-label\" x=\"" + num(lx) + "\" y=\"" + num(ly) +
               "\" text-anchor=\"end\" transform=\"rotate(-50 " + num(lx) + " " + num(ly) + ")\">" +
               xml_text(graph.series[s].name) + "</text>\n";
      }
      // Each series must hold a value or an empty entry for every category; the index is not
      // checked here.
      const std::optional<double>& v = graph.series[s].values[c];
      // A missing amount keeps its place as a gap, so later bars do not shift. For one category
      // the name is already written.
      if (!v) continue;
      // A rect needs its upper edge and a positive height: a negative amount starts at the zero
      // line and hangs below it. On the axis above, -100 gives top 360 and height 24.
      const double top = std::min(zero, y_of(*v));
      const std::string label =
          xml_text(graph.series[s].name) + " " + xml_text(graph.categories[c]) + ": " + money(*v);
      svg += "<rect class=\"bar\" data-series=\"" + xml_text(graph.series[s].name) +
             "\" data-category=\"" + xml_text(graph.categories[c]) + "\" x=\"" + num(x) +
             "\" y=\"" + num(top) + "\" width=\"" + num(l.bar_width - (one_category ? 0 : 0.5)) +
             "\" height=\"" + num(std::abs(y_of(*v) - zero)) + "\" fill=\"" + colour(s) +
             "\"><title>" + label + "</title></rect>\n";
    }
    if (!one_category) {
      svg += "<text class=\"category\" x=\"" + num(slot + l.slot_width / 2) + "\" y=\"" +
             num(axis_bottom + 18) + "\" text-anchor=\"middle\">" + xml_text(graph.categories[c]) +
             "</text>\n";
    }
  }

  // The legend: a swatch and the name of each series, in columns, in the bars' order.
  for (std::size_t s = 0; s < graph.series.size(); ++s) {
    // Fills row by row: with 4 columns, series 5 stands in column 1 of row 1. The column count
    // must be the one layout_for used for the height, or rows would fall outside the picture.
    const int column = static_cast<int>(s) % l.legend_columns;
    const int row = static_cast<int>(s) / l.legend_columns;
    const double x = 20 + column * kLegendEntry, y = l.legend_top + row * kLegendRow;
    svg += "<g class=\"legend\"><rect x=\"" + num(x) + "\" y=\"" + num(y - 10) +
           "\" width=\"12\" height=\"12\" fill=\"" + colour(s) + "\"/><text x=\"" + num(x + 18) +
           "\" y=\"" + num(y) + "\">" + xml_text(graph.series[s].name) + "</text></g>\n";
  }
  svg += "</svg>\n";
  return svg;
}

}  // namespace graph
