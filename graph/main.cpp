// brackgraph FILE.GRF [OUT.svg]: draws a graph file of the budget code summaries as an SVG
// chart, by default beside the graph file with the extension .svg. It reads no more than a
// report's graph file can hold, and never writes the chart over the graph file.
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "formats/graph_file.h"
#include "platform/files.h"
#include "platform/program.h"
#include "platform/run_error.h"
#include "platform/usage.h"
#include "platform/whole_file.h"
#include "reports/svg_chart.h"

namespace {

const plat::Help kHelp = {
    .synopses = {"[OPTION...] FILE.GRF [OUT.svg]"},
    .description =
        "Draws a graph file of reports 1, 2 or 3 as an SVG chart (by default FILE.svg\n"
        "beside it).\n",
    .options = {{"--title TEXT", "the chart's title (default: the graph file's title)"},
                {"--subtitle TEXT", "a line under the title, such as the account and range"}},
    .exit_statuses =
        {{"0", "the chart was written"},
         {"1", "a bad command line, a graph file not read or damaged, or the chart not written"},
         {"70", "an unexpected failure (one line on standard error)"}},
    .screen = false,
};

int fail(const std::string& message) {
  std::fprintf(stderr, "%s: %s\n", plat::program_name(), message.c_str());
  return 1;
}

std::string default_output(const std::string& input) {
  const std::size_t slash = input.rfind('/');
  const std::size_t dot = input.rfind('.');
  const bool has_extension =
      dot != std::string::npos && (slash == std::string::npos || dot > slash);
  return (has_extension ? input.substr(0, dot) : input) + ".svg";
}

struct Request {
  std::vector<std::string> files;  // the graph file, and the chart's
  reports::ChartText text;
};

// The options and the one or two file names, in any order; empty when the line is bad.
std::optional<Request> parse_request(int argc, char** argv) {
  Request r;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if ((a == "--title" || a == "--subtitle") && i + 1 < argc) {
      (a == "--title" ? r.text.title : r.text.subtitle) = argv[++i];
    } else if (a.starts_with("-") || r.files.size() == 2) {
      return std::nullopt;
    } else {
      r.files.push_back(a);
    }
  }
  if (r.files.empty()) return std::nullopt;
  return r;
}

// Why the chart cannot be written, in words.
std::string unwritable(const std::string& output, const plat::DosError& e) {
  if (e.number() == plat::err::kFileAlreadyOpen) {
    return output + ": is the graph file read: a chart is never written over it";
  }
  if (e.number() == plat::err::kPermissionDenied && plat::is_foreign_link(output)) {
    return output + ": is a link another user owns: not followed";
  }
  return output + ": cannot be written";
}

int draw(const Request& request) {
  const std::string& input = request.files[0];
  const std::string output = request.files.size() == 2 ? request.files[1] : default_output(input);
  std::error_code ec;
  if (std::filesystem::is_directory(input, ec)) return fail(input + ": is a directory");
  std::optional<std::string> bytes;
  try {
    bytes = plat::read_host_file(input, formats::kMostGraphFileBytes);
  } catch (const plat::DosError&) {
    return fail(input + ": cannot be opened");
  }
  if (!bytes) {
    return fail(input + ": not a graph file: it holds more than a report's graph file can (" +
                std::to_string(formats::kMostGraphFileBytes / 1024) + " KiB)");
  }
  std::string svg;
  try {
    svg = reports::svg_chart(formats::read_graph(*bytes), request.text);
  } catch (const formats::GraphError& e) {
    return fail(input + ": not a whole graph file: " + e.what());
  }
  // Beside the chart and moved into place when whole, so an earlier chart is never left half
  // overwritten; a pipe or a device is written directly.
  try {
    plat::OutputFile out = plat::OutputFile::create_host(output);
    out.write(svg);
    out.commit();
  } catch (const plat::DosError& e) {
    return fail(unwritable(output, e));
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const plat::Options options = plat::parse_options(argc, argv);
  if (std::optional<int> code = plat::answer_help_or_version(options, kHelp)) return *code;
  const std::optional<Request> request = parse_request(argc, argv);
  if (!request) return fail(plat::usage_text(plat::program_name(), kHelp));
  return plat::run_without_screen([&] { return draw(*request); });
}
