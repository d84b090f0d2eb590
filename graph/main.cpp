// brackgraph FILE.GRF [OUT.svg]: draws a graph file of the budget code summaries as an SVG
// chart, by default beside the graph file with the extension .svg.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "graph/graph_file.h"
#include "graph/svg_chart.h"
#include "platform/program.h"
#include "platform/usage.h"

namespace {

constexpr const char* kUsage = "usage: brackgraph FILE.GRF [OUT.svg]";

int fail(const std::string& message) {
  std::fprintf(stderr, "brackgraph: %s\n", message.c_str());
  return 1;
}

std::string default_output(const std::string& input) {
  const std::size_t slash = input.rfind('/');
  const std::size_t dot = input.rfind('.');
  const bool has_extension =
      dot != std::string::npos && (slash == std::string::npos || dot > slash);
  return (has_extension ? input.substr(0, dot) : input) + ".svg";
}

}  // namespace

int main(int argc, char** argv) {
  const std::string help = std::string(kUsage) +
                           "\nDraws a graph file of reports 1, 2 or 3 as an SVG chart (by "
                           "default FILE.svg).\n";
  if (std::optional<int> code =
          plat::answer_help_or_version(plat::parse_options(argc, argv), help)) {
    return *code;
  }
  if (argc < 2 || argc > 3 || std::string(argv[1]).starts_with("-")) return fail(kUsage);
  const std::string input = argv[1];
  const std::string output = argc == 3 ? argv[2] : default_output(input);
  std::error_code ec;
  if (std::filesystem::is_directory(input, ec)) return fail(input + ": is a directory");
  std::ifstream in(input, std::ios::binary);
  if (!in) return fail(input + ": cannot be opened");
  std::ostringstream bytes;
  bytes << in.rdbuf();
  if (in.bad()) return fail(input + ": cannot be read");
  std::string svg;
  try {
    svg = graph::svg_chart(graph::read_graph(bytes.str()));
  } catch (const graph::GraphError& e) {
    return fail(input + ": not a whole graph file: " + e.what());
  }
  // Written beside the chart and moved into place, so an earlier chart is never left half
  // overwritten.
  const std::string temporary = output + ".part" + std::to_string(getpid());
  std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
  out << svg;
  out.close();
  if (out) std::filesystem::rename(temporary, output, ec);
  if (!out || ec) {
    std::filesystem::remove(temporary, ec);
    return fail(output + ": cannot be written");
  }
  return 0;
}
