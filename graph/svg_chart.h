// A graph file drawn as an SVG bar chart: the title, an amount axis labelled as the reports
// format money, one bar per series (one category) or a group of bars per month (twelve), and
// a legend of the series in columns. Every bar carries its series, category and amount.
#pragma once

#include <string>

#include "graph/graph_file.h"

namespace graph {

std::string svg_chart(const GraphFile& graph);

}  // namespace graph
