// Rules files for CSV downloads, as hledger reads them, so that one file serves both programs:
// skip, fields, separator, date-format, decimal-mark, newest-first, if blocks (patterns on the
// whole record or on a %field, joined by "&"), if tables, end, include and balance-type, and
// the field assignments (date, status, code, description, comment, amount, amount-in,
// amount-out, balance, accountN, amountN and the rest of hledger's names). Beside them the
// rules of our own: encoding (the file's text encoding), kind (the kind of transaction) and
// id (the bank's transaction id). Rules files are UTF-8; their texts are kept as code page
// 437, as the CSV's are.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "imports/import_errors.h"
#include "imports/pattern.h"
#include "imports/text_encoding.h"

namespace imports {

struct Matcher {
  bool and_previous = false;  // "&": together with the matcher before it
  std::string field;          // a field's name (lower case) or number; empty: the whole record
  Pattern pattern;
};

struct Assignment {
  std::string target;  // lower case
  std::string value;   // with %field references
  Place place;
  bool from_fields = false;  // made by the fields list
};

struct RuleBlock {
  std::vector<Matcher> matchers;
  std::vector<Assignment> assignments;
  std::optional<int> skip;  // records skipped from the matching one on
  bool end = false;         // no record read from the matching one on
  Place place;
};

struct CsvRules {
  std::vector<std::string> fields;  // the CSV's field names, lower case, "" where unnamed
  std::optional<char> separator;    // none: by the file's extension (.tsv, .ssv), else ","
  int skip = 0;                     // records before the data
  std::string date_format;          // empty: YYYY-MM-DD and its kin
  char decimal_mark = 0;            // 0: guessed
  bool newest_first = false;
  std::optional<Encoding> encoding;
  std::vector<Assignment> assignments;  // at the top level, the fields list's in its place
  std::vector<RuleBlock> blocks;        // in the order of the file
};

// The bytes of a host file, or nothing when it cannot be read (or holds more than 256 MiB).
using ReadFile = std::function<std::optional<std::string>(const std::string& host_path)>;
std::optional<std::string> read_host_file(const std::string& host_path);

// The rules of a rules file's text; `file` names it in problems and is where includes are
// looked for beside. A line that is no rule is an error at its line.
CsvRules parse_rules(std::string_view text, const std::string& file, const ReadFile& read,
                     Problems& problems);
// The rules of the file at the host path.
CsvRules read_rules(const std::string& host_path, Problems& problems,
                    const ReadFile& read = read_host_file);

// The rules file of a CSV file: `given` when not empty, else FILE.csv.rules (hledger's name)
// or FILE.rules beside it, the first that exists; empty when none does.
std::string rules_path_for(const std::string& csv_path, const std::string& given);

}  // namespace imports
