/*
 * Writes and reads the text record of past imports: a fixed first line, then for each run an
 * "import" line with its date and files, followed by one line per item taken. import_record_bytes
 * writes a whole record, with_run_added appends a run to existing bytes, and both go through
 * run_bytes; read_import_record parses the same lines back into runs. A change to run_bytes needs
 * its match in the reader, or written records are refused as damaged.
 */
#include "imports/import_record.h"

#include <optional>

#include "imports/bank_item.h"

namespace imports {

namespace {

constexpr std::string_view kFirstLine = "Brackenfolio imports 1";
constexpr int kMaxRecord = 32767;

std::vector<std::string_view> words(std::string_view line) {
  std::vector<std::string_view> out;
  std::size_t start = 0;
  while (start < line.size()) {
    const std::size_t end = std::min(line.find(' ', start), line.size());
    if (end > start) out.push_back(line.substr(start, end - start));
    start = end + 1;
  }
  return out;
}

// The text of a part written by identity_part.
std::optional<std::string> unescaped(std::string_view part) {
  std::string out;
  for (std::size_t i = 0; i < part.size(); ++i) {
    if (part[i] != '%') {
      out += part[i];
      continue;
    }
    // Both digits must be there: "%20" gives 2 * 16 + 0 = 32, a blank, while "%2" at the end is
    // refused.
    if (i + 2 >= part.size()) return std::nullopt;
    int value = 0;
    for (std::size_t k = i + 1; k <= i + 2; ++k) {
      const char c = part[k];
      const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
      if (digit < 0) return std::nullopt;
      value = value * 16 + digit;
    }
    out += static_cast<char>(value);
    i += 2;
  }
  return out;
}

bool is_iso_date(std::string_view d) {
  if (d.size() != 10 || d[4] != '-' || d[7] != '-') return false;
  for (const std::size_t k : {0, 1, 2, 3, 5, 6, 8, 9}) {
    if (d[k] < '0' || d[k] > '9') return false;
  }
  return true;
}

std::optional<int> record_number(std::string_view text) {
  // Five digits at most keep std::stoi from overflowing; 99999 still passes here and is refused by
  // the range below.
  if (text.empty() || text.size() > 5 ||
      text.find_first_not_of("0123456789") != std::string_view::npos) {
    return std::nullopt;
  }
  const int n = std::stoi(std::string(text));
  if (n < 1 || n > kMaxRecord) return std::nullopt;
  return n;
}

std::string run_bytes(const ImportRun& run) {
  std::string out = "import " + run.date;
  for (const std::string& file : run.files) out += " " + identity_part(file);
  out += "\r\n";
  for (const TakenItem& item : run.items) {
    // The identity is written as it stands, so it must hold no blank: the reader wants exactly
    // three words on this line.
    out += (item.added ? "added " : "cleared ") + std::to_string(item.record) + " " +
           item.identity + "\r\n";
  }
  return out;
}

}  // namespace

// Takes in the items of all runs, added and cleared alike; an identity that occurs twice stands
// once.
std::set<std::string> ImportRecord::identities() const {
  std::set<std::string> out;
  for (const ImportRun& run : runs) {
    for (const TakenItem& item : run.items) out.insert(item.identity);
  }
  return out;
}

std::string import_record_bytes(const ImportRecord& record) {
  std::string out = std::string(kFirstLine) + "\r\n";
  for (const ImportRun& run : record.runs) out += run_bytes(run);
  return out;
}

std::string with_run_added(std::string bytes, const ImportRun& run) {
  // A new record needs the first line too, else the reader would refuse it.
  if (bytes.empty()) return import_record_bytes({{run}});
  // Without this a last line lacking its end would run together with the new "import" line.
  if (!bytes.ends_with('\n')) bytes += "\r\n";
  return bytes + run_bytes(run);
}

ImportRecord read_import_record(std::string_view bytes, const std::string& file,
                                Problems& problems) {
  ImportRecord record;
  // No bytes means nothing imported yet, not a damaged record.
  if (bytes.empty()) return record;
  int line = 0;
  std::size_t start = 0;
  while (start < bytes.size() && !problems.errors_full()) {
    ++line;
    std::size_t end = bytes.find('\n', start);
    if (end == std::string_view::npos) end = bytes.size();
    std::string_view l = bytes.substr(start, end - start);
    start = end + 1;
    if (l.ends_with('\r')) l.remove_suffix(1);
    const Place place{file, line};
    if (line == 1) {
      if (l != kFirstLine) {
        problems.error(place, "no record of imports (its first line is not \"" +
                                  std::string(kFirstLine) + "\")");
        return record;
      }
      continue;
    }
    if (l.empty()) continue;
    const std::vector<std::string_view> w = words(l);
    // A line that is read well ends in `continue`; whatever falls through, such as a bad escape or
    // number, reaches the error at the bottom.
    if (w.size() >= 2 && w[0] == "import" && is_iso_date(w[1])) {
      ImportRun run{std::string(w[1]), {}, {}};
      bool good = true;
      for (std::size_t k = 2; k < w.size(); ++k) {
        std::optional<std::string> name = unescaped(w[k]);
        good = good && name.has_value();
        if (name) run.files.push_back(std::move(*name));
      }
      if (good) {
        record.runs.push_back(std::move(run));
        continue;
      }
    } else if (w.size() == 3 && (w[0] == "added" || w[0] == "cleared") && !record.runs.empty()) {
      // An item belongs to the last run read, so one that comes before any "import" line is
      // refused.
      if (const std::optional<int> n = record_number(w[1])) {
        record.runs.back().items.push_back({w[0] == "added", *n, std::string(w[2])});
        continue;
      }
    }
    problems.error(place, "a line that is none of a record of imports (damaged?)");
  }
  return record;
}

}  // namespace imports
