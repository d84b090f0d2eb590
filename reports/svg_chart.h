// A graph file drawn as an SVG bar chart: the title, an amount axis labelled as the reports
// format money, one bar per series (one category) or a group of bars per month (twelve), and
// a legend of the series in columns. Every bar carries its series, category and amount.
#pragma once

#include <string>

#include "formats/graph_file.h"

namespace reports {

// Text for the chart given from outside, in UTF-8: a title in place of the graph file's, and a
// line under it (the account and the range, say). Empty: none.
struct ChartText {
  std::string title;
  std::string subtitle;
};

// The SVG file of the chart.
std::string svg_chart(const formats::GraphFile& graph, const ChartText& text = {});
// The chart's <svg> element alone, to stand inside a web page.
std::string svg_element(const formats::GraphFile& graph, const ChartText& text = {});

}  // namespace reports
