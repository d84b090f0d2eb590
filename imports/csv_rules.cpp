/*
 * Reads an hledger-style rules file into one CsvRules. read_rules fetches the text through the
 * ReadFile it is given and passes it to parse_rules, which runs a RulesParser: parse splits the
 * text into lines and hands each rule to top_level, which fills the shared CsvRules. An if block
 * or table takes several lines and returns the index of the line that ended it, where parse goes
 * on. An include runs parse again on the same CsvRules, so included lines act at the place of the
 * include. Mistakes go to Problems and parsing continues, so a result may be partial.
 */
#include "imports/csv_rules.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "imports/date_format.h"
#include "platform/basic_text.h"

namespace imports {

namespace {

constexpr int kMaxIncludeDepth = 16;
constexpr std::uintmax_t kMaxFileBytes = std::uintmax_t{256} << 20;

bool is_blank(char c) { return c == ' ' || c == '\t'; }

std::string trimmed(std::string_view s) {
  while (!s.empty() && (is_blank(s.front()) || s.front() == '\r')) s.remove_prefix(1);
  while (!s.empty() && (is_blank(s.back()) || s.back() == '\r')) s.remove_suffix(1);
  return std::string(s);
}

std::string lower_ascii(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

bool is_comment_or_blank(std::string_view line) {
  const std::string t = trimmed(line);
  return t.empty() || t[0] == '#' || t[0] == ';' || t[0] == '*';
}

bool is_indented(std::string_view line) { return !line.empty() && is_blank(line[0]); }

// N of a name "PREFIXN" for N 1-99, or 0.
int posting_number(std::string_view name, std::string_view prefix, std::string_view suffix = "") {
  if (!name.starts_with(prefix) || !name.ends_with(suffix)) return 0;
  // What stands between prefix and suffix: "amount3-in" leaves "3", "amount-in" leaves nothing and
  // so gives 0.
  const std::string_view n =
      name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
  // No leading zero and at most two digits, so "account07" and "account100" are no names, and 0 is
  // free to mean no match.
  if (n.empty() || n.size() > 2 || n[0] == '0') return 0;
  int value = 0;
  for (const char c : n) {
    if (c < '0' || c > '9') return 0;
    value = value * 10 + (c - '0');
  }
  return value;
}

// hledger's field names and ours (id, kind).
bool is_field_name(std::string_view name) {
  for (const char* plain : {"date", "date2", "status", "code", "description", "comment", "amount",
                            "amount-in", "amount-out", "currency", "balance", "id", "kind"}) {
    if (name == plain) return true;
  }
  for (const char* numbered : {"comment", "account", "amount", "currency", "balance"}) {
    if (posting_number(name, numbered) > 0) return true;
  }
  return posting_number(name, "amount", "-in") > 0 || posting_number(name, "amount", "-out") > 0;
}

// The first word of a line and the rest, blanks around both dropped.
std::pair<std::string, std::string> split_word(std::string_view line) {
  const std::string t = trimmed(line);
  const std::size_t end = t.find_first_of(" \t");
  if (end == std::string::npos) return {t, ""};
  return {t.substr(0, end), trimmed(std::string_view(t).substr(end))};
}

// Gives one part more than there are separators: "a,,b" gives "a", "" and "b", and an empty text
// gives one empty part. Quotes have no meaning here, so a part cannot hold the separator.
std::vector<std::string> split_at(std::string_view text, char separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text.find(separator, start);
    parts.push_back(trimmed(text.substr(start, end == std::string_view::npos ? end : end - start)));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

class RulesParser {
 public:
  RulesParser(CsvRules& rules, const ReadFile& read, Problems& problems)
      : rules_(rules), read_(read), problems_(problems) {}

  // `depth` counts the includes above this text, 0 for the file read first. Each call keeps its
  // own lines, so after an include the outer file goes on with its next line.
  void parse(std::string_view text, const std::string& file, int depth) {
    const std::string cp437 = cp437_text(text, Encoding::utf8, file, problems_);
    std::vector<std::string> lines;
    std::istringstream in(cp437);
    for (std::string line; std::getline(in, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(std::move(line));
    }
    std::size_t i = 0;
    while (i < lines.size() && !problems_.errors_full()) {
      const Place place{file, static_cast<int>(i) + 1};
      const std::string& line = lines[i];
      // Tested before the indentation, else an indented comment between rules would be reported as
      // a stray rule.
      if (is_comment_or_blank(line)) {
        ++i;
      } else if (is_indented(line)) {
        problems_.error(place, "an indented rule outside an if block");
        ++i;
      } else {
        i = top_level(lines, i, place, depth);
      }
    }
  }

 private:
  // The rule at line i; the index of the line after it.
  std::size_t top_level(const std::vector<std::string>& lines, std::size_t i, const Place& place,
                        int depth) {
    const auto [word, rest] = split_word(lines[i]);
    if (word == "if") return if_block(lines, i, rest, place);
    // A table's separator follows "if" directly: "if,account2,comment" has ',' at index 2 and the
    // header "account2,comment" from index 3. A letter or digit there makes it an ordinary word.
    // The header is cut from the whole line because `word` ends at the first blank.
    if (word.size() > 2 && word.starts_with("if") &&
        !std::isalnum(static_cast<unsigned char>(word[2]))) {
      const std::string whole = trimmed(lines[i]);
      return if_table(lines, i, whole[2], whole.substr(3), place);
    }
    const std::string name = lower_ascii(word);
    if (name == "skip") {
      if (const std::optional<int> n = count(rest, place)) rules_.skip = *n;
    } else if (name == "fields") {
      fields(rest, place);
    } else if (name == "separator") {
      separator(rest, place);
    } else if (name == "date-format") {
      if (const std::optional<std::string> why = date_format_problem(rest)) {
        problems_.error(place, *why);
      }
      rules_.date_format = rest;
    } else if (name == "decimal-mark") {
      if (rest == "." || rest == ",") {
        rules_.decimal_mark = rest[0];
      } else {
        problems_.error(place, "decimal-mark is \".\" or \",\", not \"" + rest + "\"");
      }
    } else if (name == "newest-first") {
      rules_.newest_first = true;
    } else if (name == "encoding") {
      rules_.encoding = encoding_named(rest);
      if (!rules_.encoding) {
        problems_.error(place, "the encoding \"" + rest +
                                   "\" is none of UTF-8, UTF-16, windows-1252, ISO-8859-1 and "
                                   "ISO-8859-15");
      }
    } else if (name == "include") {
      include(rest, place, depth);
    } else if (name == "balance-type") {
      // How hledger asserts balances; the bank's balance is only compared here.
    } else if (name == "end") {
      problems_.error(place, "end stands only in an if block");
    } else if (is_field_name(name)) {
      rules_.assignments.push_back({name, rest, place});
    } else {
      problems_.error(place, "\"" + word + "\" is no rule of a rules file");
    }
    return i + 1;
  }

  // A bare "skip" means 1. Six digits at most keep std::stoi within int, so it cannot throw for a
  // long number.
  std::optional<int> count(const std::string& text, const Place& place) {
    if (text.empty()) return 1;
    if (text.size() > 6 || text.find_first_not_of("0123456789") != std::string::npos) {
      problems_.error(place, "skip takes a number of records, not \"" + text + "\"");
      return std::nullopt;
    }
    return std::stoi(text);
  }

  void fields(const std::string& text, const Place& place) {
    // A fields list replaces the one before it, with the assignments it made.
    rules_.fields.clear();
    std::erase_if(rules_.assignments, [](const Assignment& a) { return a.from_fields; });
    const std::vector<std::string> names = split_at(text, ',');
    for (std::size_t k = 0; k < names.size(); ++k) {
      const std::string name = lower_ascii(names[k]);
      if (name.find_first_of(" \t") != std::string::npos) {
        problems_.error(place, "the field name \"" + names[k] + "\" holds a blank");
      }
      // Unnamed and unknown names are kept as well, so that a name's index stays its column:
      // "date, , amount" gives three names and the assignments date = %1 and amount = %3.
      rules_.fields.push_back(name);
      if (is_field_name(name)) {
        rules_.assignments.push_back({name, "%" + std::to_string(k + 1), place, true});
      }
    }
  }

  void separator(const std::string& text, const Place& place) {
    const std::string word = lower_ascii(text);
    if (word == "tab" || word == "\\t") {
      rules_.separator = '\t';
    } else if (word == "space") {
      rules_.separator = ' ';
    } else if (text.size() == 1) {
      rules_.separator = text[0];
    } else {
      problems_.error(place, "the separator is one character, TAB or SPACE, not \"" + text + "\"");
    }
  }

  void include(const std::string& name, const Place& place, int depth) {
    // Ends a file that includes itself: the first file is depth 0, files down to depth 16 are
    // read, and an include found at depth 16 is refused.
    if (depth >= kMaxIncludeDepth) {
      problems_.error(place, "includes nested deeper than " + std::to_string(kMaxIncludeDepth) +
                                 " files (an include of itself?)");
      return;
    }
    std::filesystem::path path(name);
    // Relative to the folder of the file holding the include, not to the working directory:
    // "common.rules" in "banks/a.rules" is "banks/common.rules".
    if (path.is_relative()) path = std::filesystem::path(place.file).parent_path() / path;
    const std::optional<std::string> text = read_(path.string());
    if (!text) {
      problems_.error(place, "the rules file \"" + path.string() + "\" to include cannot be read");
      return;
    }
    parse(*text, path.string(), depth + 1);
  }

  // Splits a pattern line into its parts: "& %description shop" gives and_previous, the field
  // "description" and the pattern "shop". The "&" must be taken off first, for only then does the
  // text start with '%'. Nothing is returned when the pattern is empty or does not compile; the
  // error is already reported then, so callers must not report it again.
  std::optional<Matcher> matcher(std::string text, const Place& place) {
    bool and_previous = false;
    std::string field;
    if (text.starts_with('&')) {
      and_previous = true;
      text = trimmed(std::string_view(text).substr(1));
    }
    if (text.starts_with('%')) {
      const auto [name, pattern] = split_word(text);
      field = lower_ascii(std::string_view(name).substr(1));
      text = pattern;
    }
    if (text.empty()) {
      problems_.error(place, "a pattern that is empty");
      return std::nullopt;
    }
    std::optional<Pattern> compiled = Pattern::compile(text, why_);
    if (!compiled) {
      problems_.error(place,
                      "the pattern \"" + text + "\" is no regular expression (" + why_ + ")");
      return std::nullopt;
    }
    return Matcher{and_previous, field, std::move(*compiled)};
  }

  // Reads patterns from the "if" line and the unindented lines below it, then the indented rules.
  // Indentation alone parts the two, so an unindented "skip" right under the patterns is read as
  // one more pattern. A blank line ends either part, and an unindented line ends the rules; it is
  // returned unread for parse to handle.
  std::size_t if_block(const std::vector<std::string>& lines, std::size_t i,
                       const std::string& first, const Place& place) {
    RuleBlock block;
    block.place = place;
    // Set when a part of the block was refused with an error. Such a block is dropped whole, since
    // without one of its patterns or rules it would act on other records or in another way, and
    // the checks at the end stay quiet about it.
    bool bad = false;
    auto add = [&](const std::string& text, const Place& at) {
      if (std::optional<Matcher> m = matcher(text, at)) {
        block.matchers.push_back(std::move(*m));
      } else {
        bad = true;
      }
    };
    if (!first.empty()) add(first, place);
    std::size_t j = i + 1;
    for (; j < lines.size() && !is_indented(lines[j]) && !trimmed(lines[j]).empty(); ++j) {
      if (!is_comment_or_blank(lines[j])) add(trimmed(lines[j]), {place.file, int(j) + 1});
    }
    for (; j < lines.size() && is_indented(lines[j]) && !trimmed(lines[j]).empty(); ++j) {
      if (is_comment_or_blank(lines[j])) continue;
      const Place at{place.file, int(j) + 1};
      const auto [word, rest] = split_word(lines[j]);
      const std::string name = lower_ascii(word);
      if (name == "skip") {
        if (const std::optional<int> n = count(rest, at)) block.skip = *n;
      } else if (name == "end") {
        block.end = true;
      } else if (is_field_name(name)) {
        block.assignments.push_back({name, rest, at});
      } else {
        problems_.error(at, "\"" + word + "\" is no rule of an if block");
        bad = true;
      }
    }
    if (block.matchers.empty() && !bad) {
      problems_.error(place, "an if block without a pattern");
    } else if (block.assignments.empty() && !block.skip && !block.end && !bad) {
      problems_.error(place, "an if block without rules (indented lines below its patterns)");
    } else if (!bad) {
      rules_.blocks.push_back(std::move(block));
    }
    return j;
  }

  // Each row becomes a RuleBlock of its own: under "if,account2,comment" the row
  // "shop,food,weekly" matches "shop" and assigns food to account2 and weekly to comment. The
  // table runs to the first blank line or the end of the text, so a rule set right below it would
  // be taken for a row.
  std::size_t if_table(const std::vector<std::string>& lines, std::size_t i, char separator,
                       const std::string& header, const Place& place) {
    std::vector<std::string> targets = split_at(header, separator);
    for (std::string& t : targets) {
      t = lower_ascii(t);
      if (!is_field_name(t)) problems_.error(place, "\"" + t + "\" is no field to assign");
    }
    std::size_t j = i + 1;
    for (; j < lines.size() && !trimmed(lines[j]).empty(); ++j) {
      if (is_comment_or_blank(lines[j])) continue;
      const Place at{place.file, int(j) + 1};
      const std::vector<std::string> row = split_at(lines[j], separator);
      // One value more than the targets, for the pattern in front. This also keeps row[k + 1]
      // below in range.
      if (row.size() != targets.size() + 1) {
        problems_.error(at, "a row of " + std::to_string(row.size() - 1) +
                                " values where the "
                                "table assigns " +
                                std::to_string(targets.size()));
        continue;
      }
      std::optional<Matcher> m = matcher(row[0], at);
      if (!m) continue;
      RuleBlock block;
      block.place = at;
      block.matchers.push_back(std::move(*m));
      for (std::size_t k = 0; k < targets.size(); ++k) {
        block.assignments.push_back({targets[k], row[k + 1], at});
      }
      rules_.blocks.push_back(std::move(block));
    }
    return j;
  }

  CsvRules& rules_;
  const ReadFile& read_;
  Problems& problems_;
  std::string why_;
};

}  // namespace

std::optional<std::string> read_host_file(const std::string& host_path) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(host_path, error)) return std::nullopt;
  if (std::filesystem::file_size(host_path, error) > kMaxFileBytes || error) {
    return std::nullopt;
  }
  std::ifstream in(host_path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream bytes;
  // An empty file sets the fail bit of `bytes`, not of `in`, so it comes back as an empty string
  // and not as nothing.
  bytes << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return std::move(bytes).str();
}

CsvRules parse_rules(std::string_view text, const std::string& file, const ReadFile& read,
                     Problems& problems) {
  CsvRules rules;
  RulesParser(rules, read, problems).parse(text, file, 0);
  return rules;
}

CsvRules read_rules(const std::string& host_path, Problems& problems, const ReadFile& read) {
  const std::optional<std::string> text = read(host_path);
  if (!text) {
    problems.error({host_path, 0}, "the rules file cannot be read");
    return {};
  }
  return parse_rules(*text, host_path, read, problems);
}

std::string rules_path_for(const std::string& csv_path, const std::string& given) {
  // Not checked for existence, so a mistyped path fails when it is read and does not quietly fall
  // back to another file.
  if (!given.empty()) return given;
  std::error_code error;
  const std::filesystem::path csv(csv_path);
  // For "bank.csv" these are "bank.csv.rules" and then "bank.rules".
  for (std::filesystem::path candidate : {std::filesystem::path(csv_path + ".rules"),
                                          std::filesystem::path(csv).replace_extension(".rules")}) {
    if (std::filesystem::is_regular_file(candidate, error)) return candidate.string();
  }
  return {};
}

}  // namespace imports
