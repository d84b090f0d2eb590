// Reading a graph data file line by line, with a message naming the first line that is wrong.
#include "formats/graph_file.h"

#include <charconv>
#include <cmath>

namespace formats {
namespace {

// Turns the bytes of a graph file into a GraphFile in one forward pass. Lines keeps the unread
// rest and the number of the last line taken; number_pair and amount each take one line from it,
// and read_graph fixes the order of the parts. The first wrong line raises GraphError, so the
// caller gets a complete graph or none.
class Lines {
 public:
  explicit Lines(std::string_view bytes) : rest_(bytes) {}

  // The next line without its line end; raises when the file ends before it.
  std::string_view next(const char* what) {
    // A blank line still has its line end in rest_, so this is met only at the true end of the
    // bytes.
    if (rest_.empty()) {
      if (number_ == 0) throw GraphError("the file is empty");
      throw GraphError("the file ends after line " + std::to_string(number_) + ", where " + what +
                       " should follow" +
                       (number_ >= 3 ? " (the report may have been cancelled)" : ""));
    }
    ++number_;
    const std::size_t end = rest_.find('\n');
    // Without a line end, end is npos and substr takes all that is left, so the last line may lack
    // one.
    std::string_view line = rest_.substr(0, end);
    rest_ = end == std::string_view::npos ? std::string_view() : rest_.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
  }

  // Names the line that next returned last, so call it before taking another.
  [[noreturn]] void fail(const std::string& message) const {
    throw GraphError("line " + std::to_string(number_) + ": " + message);
  }

 private:
  std::string_view rest_;
  int number_ = 0;
};

std::string_view stripped(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

// "N,M": two whole numbers, nothing else.
std::pair<int, int> number_pair(Lines& lines, const char* what) {
  const std::string_view line = lines.next(what);
  const std::size_t comma = line.find(',');
  int a = -1, b = -1;
  const auto whole = [](std::string_view s, int& out) {
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // The whole part must be used up: "3,12" passes, but "3, 12" and "3,12 " fail, as from_chars
    // skips no blanks.
    return !s.empty() && ec == std::errc{} && end == s.data() + s.size();
  };
  if (comma == std::string_view::npos || !whole(line.substr(0, comma), a) ||
      !whole(line.substr(comma + 1), b)) {
    lines.fail(std::string("expected ") + what + " as two numbers with a comma");
  }
  return {a, b};
}

// An amount as the reports format it ("1234.50", ".00", "-.25"); blanks: no value.
std::optional<double> amount(Lines& lines) {
  const std::string_view text = stripped(lines.next("an amount"));
  if (text.empty()) return std::nullopt;
  double value = 0;
  const auto [end, ec] =
      std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
  // from_chars also reads "inf" and "nan", which the isfinite test refuses; "1e5" fails because
  // the fixed format stops at the e.
  if (ec != std::errc{} || end != text.data() + text.size() || !std::isfinite(value)) {
    lines.fail("expected an amount, found \"" + std::string(text.substr(0, 20)) + "\"");
  }
  return value;
}

}  // namespace

GraphFile read_graph(std::string_view bytes) {
  Lines lines(bytes);
  if (lines.next("the first line") != "GRAPH 1.0") lines.fail("not a graph file (no GRAPH 1.0)");
  // Checked for its form only; the two numbers are dropped.
  number_pair(lines, "the graph settings");
  const auto [count, categories] = number_pair(lines, "the number of series and categories");
  // Both counts are checked before they drive the loops below.
  if (count < 0 || count > kMostGraphSeries) {
    lines.fail("a graph holds 0 to 52 series, not " + std::to_string(count));
  }
  if (categories != 1 && categories != 12) {
    lines.fail("a graph holds 1 or 12 categories, not " + std::to_string(categories));
  }
  GraphFile graph;
  for (int s = 0; s < count; ++s) {
    GraphSeries series{std::string(stripped(lines.next("a series name"))), {}};
    for (int c = 0; c < categories; ++c) series.values.push_back(amount(lines));
    graph.series.push_back(std::move(series));
  }
  for (int c = 0; c < categories; ++c) {
    graph.categories.emplace_back(stripped(lines.next("a category label")));
  }
  graph.title = std::string(stripped(lines.next("the title")));
  return graph;
}

}  // namespace formats
