// The graph data file (.GRF) that reports 1, 2 and 3 export: its header, one series per code
// (a name and one value per category), the category labels and the title. The fixed lines
// after the title belong to the graph program of old and are passed over.
#pragma once

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace formats {

// A file that is not a whole graph file; the message says what is wrong and where.
struct GraphError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct GraphSeries {
  std::string name;                           // CP437 bytes, trailing blanks stripped
  std::vector<std::optional<double>> values;  // one per category; empty: a month outside the range
};

struct GraphFile {
  std::string title;                    // CP437 bytes
  std::vector<std::string> categories;  // "Amount", or "Jan" to "Dec"
  std::vector<GraphSeries> series;
};

constexpr int kMostGraphSeries = 52;
// The most a report's graph file can hold, with room to spare: report 2's 52 series of a name
// and twelve 13-character values, the labels, the title and the closing lines are some 10 KB.
constexpr std::size_t kMostGraphFileBytes = 64 * 1024;

// Reads the bytes of a graph file (lines ended by CR LF or LF); raises GraphError.
GraphFile read_graph(std::string_view bytes);

}  // namespace formats
