// Graph files: any bytes either read as a graph, which is then drawn, or give GraphError.
#include "formats/graph_file.h"
#include "fuzz/fuzz_support.h"
#include "reports/svg_chart.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    reports::svg_chart(formats::read_graph(fuzz::as_text(data, size)));
  } catch (const formats::GraphError&) {
  }
  return 0;
}
