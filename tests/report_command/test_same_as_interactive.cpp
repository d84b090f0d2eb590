// Every report from the command line against the interactive program given the same answers,
// over a table of cases (both layouts, both date formats, a second account, code and payee
// sets, the date question's offer, a range across a year end, one given high to low): --format
// dos is the interactive disk file byte for byte, txt its UTF-8 with LF, the CSV, TSV and
// JSON rows are one table, and their amounts add up to the totals the text report prints.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>

#include "tests/journal/programs.h"
#include "tests/report_command/report_tables.h"
#include "tests/support/headless_session.h"

namespace {

using programs::lines_of;
using programs::stripped;
using tables::cents;
using Row = std::map<std::string, std::string>;

// One line of the table. Fields left out keep their defaults: an empty sample makes the test use
// its own options, "--codes 9", and an empty codes string leaves the command line without named
// codes, so the expected number of codes is that of the whole account.
struct Case {
  const char* name;
  std::vector<std::string> sample;  // the sample's options
  tables::Answers answers;
  const char* codes = "";  // "expense", "income", "first and third": by name for --code
};

// The accounts span June 1989 to June 1991; today is 1991-06-15, so the date question offers
// 01-01-91 to 12-31-91.
const Case kCases[] = {
    {"r1_offered_range", {}, {.report = 1}},
    {"r1_second_expense_codes_year_end",
     {"--layout", "long"},
     {.report = 1,
      .second = "SAVINGS",
      .low = "11-15-89",
      .high = "02-10-90",
      .code_keys = "E{F10}"},
     "expense"},
    {"r2_year_end_day_first",
     {"--date-format", "dmy"},
     {.report = 2, .low = "15-11-89", .high = "10-02-90"}},
    {"r2_two_codes_second_whole",
     {},
     {.report = 2,
      .second = "SAVINGS",
      .low = "01-01-89",
      .high = "12-31-91",
      .code_keys = "{Enter}{Down}{Down}{Enter}{F10}"},
     "first and third"},
    {"r3_income_codes_long_day_first",
     {"--layout", "long", "--date-format", "dmy"},
     {.report = 3, .low = "01-03-90", .high = "31-08-90", .code_keys = "I{F10}"},
     "income"},
    {"r3_high_to_low", {}, {.report = 3, .low = "06-30-90", .high = "01-01-90"}},
    {"r4_whole", {}, {.report = 4, .low = "01-01-89"}},
    {"r4_year_end_long_day_first",
     {"--layout", "long", "--date-format", "dmy"},
     {.report = 4, .low = "01-12-89", .high = "31-01-90"}},
    {"r5_offered_range", {}, {.report = 5}},
    {"r5_whole_long", {"--layout", "long"}, {.report = 5, .low = "01-01-89"}},
    {"r6_second_all_codes",
     {},
     {.report = 6, .second = "SAVINGS", .low = "01-01-90", .high = "06-30-90"}},
    {"r6_two_codes_day_first",
     {"--date-format", "dmy"},
     {.report = 6, .low = "01-01-89", .code_keys = "{Enter}{Down}{Down}{Enter}{F10}"},
     "first and third"},
    {"r7_all", {}, {.report = 7, .low = "01-01-90", .high = "12-31-90", .payees = {"ALL"}}},
    {"r7_checks_and_a_payee_long",
     {"--layout", "long"},
     {.report = 7, .low = "01-01-89", .payees = {"CHECKS", "payroll"}}},
    {"r8_expense_codes_payees",
     {},
     {.report = 8, .low = "01-01-89", .code_keys = "E{F10}", .payees = {"GREEN", "CITY"}},
     "expense"},
    {"r8_second_deposits",
     {"--date-format", "dmy"},
     {.report = 8,
      .second = "SAVINGS",
      .low = "01-01-90",
      .high = "31-12-90",
      .payees = {"DEPOSITS"}}},
    {"r9_short", {}, {.report = 9}},
    {"r9_long_day_first", {"--layout", "long", "--date-format", "dmy"}, {.report = 9}},
};

// GoogleTest finds this overload by the argument's namespace and prints the case's name in a
// failure. Without it the struct would be shown as raw bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// The account's codes in the order the code list shows them (sorted by type, then name, as
// the sample's profile asks) with their types.
std::vector<std::pair<std::string, int>> listed_codes(const std::string& dir) {
  std::vector<std::pair<std::string, int>> codes;
  for (const std::string& line : lines_of(testing_support::read_file(dir + "/CHECKING.BGT"))) {
    // The split is at the last comma, so a comma within a name stays in the name: "A,B,2" gives
    // "A,B" and 2. A number must follow it, as stoi throws otherwise. Padding is kept here and
    // stripped in code_names.
    const std::size_t comma = line.rfind(',');
    codes.emplace_back(line.substr(0, comma), std::stoi(line.substr(comma + 1)));
  }
  // Type 1 comes before type 2, and names order the codes within a type. The positions taken by
  // code_names depend on this order being the one on the screen.
  std::stable_sort(codes.begin(), codes.end(), [](const auto& a, const auto& b) {
    return a.second != b.second ? a.second < b.second : a.first < b.first;
  });
  return codes;
}

// Turns a set's name into the codes that the case's code_keys pick in the interactive list, so
// that both programs are given the same choice. An unknown set name gives an empty list, which the
// test takes as all codes.
std::vector<std::string> code_names(const std::string& dir, const std::string& set) {
  std::vector<std::string> names;
  const auto codes = listed_codes(dir);
  for (std::size_t i = 0; i < codes.size(); ++i) {
    // Type 1 is expense and 2 is income. Indexes 0 and 2 answer the keys
    // {Enter}{Down}{Down}{Enter}: mark the top code, go down two, mark that one.
    const bool taken = (set == "expense" && codes[i].second == 1) ||
                       (set == "income" && codes[i].second == 2) ||
                       (set == "first and third" && (i == 0 || i == 2));
    if (taken) names.push_back(stripped(codes[i].first));
  }
  return names;
}

// The first line where two texts differ, for a failure message.
std::string first_difference(const std::string& a, const std::string& b) {
  const std::vector<std::string> la = lines_of(a), lb = lines_of(b);
  for (std::size_t i = 0; i < std::max(la.size(), lb.size()); ++i) {
    const std::string x = i < la.size() ? la[i] : "(none)", y = i < lb.size() ? lb[i] : "(none)";
    if (x != y) return "line " + std::to_string(i + 1) + ":\n" + x + "\n" + y;
  }
  return "the same lines, other line ends";
}

std::vector<Row> rows_of(const std::vector<std::vector<std::string>>& records) {
  std::vector<Row> rows;
  // Guards records[0], which the loop takes as the column names. A header with no records after it
  // gives an empty table too.
  if (records.empty()) return rows;
  for (std::size_t r = 1; r < records.size(); ++r) {
    // EXPECT and not ASSERT, because ASSERT returns without a value and can't stand in a function
    // that returns one. The inner loop therefore stops at the shorter of the two sizes, and a
    // short record lacks its last columns.
    EXPECT_EQ(records[r].size(), records[0].size()) << "record " << r;
    Row row;
    for (std::size_t c = 0; c < records[0].size() && c < records[r].size(); ++c) {
      row[records[0][c]] = records[r][c];
    }
    rows.push_back(row);
  }
  return rows;
}

// JSON rows written as CSV fields: numbers with two decimals, true as "x", false and null empty.
std::vector<Row> rows_of(const nlohmann::json& rows) {
  std::vector<Row> out;
  for (const auto& object : rows) {
    Row row;
    for (const auto& [key, value] : object.items()) {
      // Integers count as numbers too, so 3 becomes "3.00" and 12.5 becomes "12.50", which is how
      // the fields must stand in the CSV for the two tables to compare equal.
      if (value.is_number()) {
        char text[64];
        std::snprintf(text, sizeof text, "%.2f", value.get<double>());
        row[key] = text;
      } else if (value.is_boolean()) {
        row[key] = value.get<bool>() ? "x" : "";
      } else if (value.is_string()) {
        row[key] = value.get<std::string>();
      } else {
        // An array or an object in a row fails the test here, but the row still gets the key, so
        // the comparison goes on.
        EXPECT_TRUE(value.is_null()) << key << ": " << value;
        row[key] = "";
      }
    }
    out.push_back(row);
  }
  return out;
}

// Adds one column in whole cents, so that no binary fraction can build up over many rows. An empty
// group takes every row of the kind; report 6 and 8's subtotals pass "code" as group_column to
// filter by code instead. A missing column throws from at().
long long sum(const std::vector<Row>& rows, const std::string& kind, const std::string& column,
              const std::string& group = "", const std::string& group_column = "group") {
  long long total = 0;
  for (const Row& r : rows) {
    if (r.at("row") == kind && (group.empty() || r.at(group_column) == group)) {
      total += cents(r.at(column));
    }
  }
  return total;
}

// Keeps the rows in their order, which report 4 needs: it takes the last transaction's balance as
// the closing one.
std::vector<Row> of_kind(const std::vector<Row>& rows, const std::string& kind) {
  std::vector<Row> out;
  std::copy_if(rows.begin(), rows.end(), std::back_inserter(out),
               [&](const Row& r) { return r.at("row") == kind; });
  return out;
}

// The text's figure of the line that begins with the text at column at, in columns from..from+n.
std::vector<long long> figures(const std::string& txt, std::size_t at, const std::string& start,
                               std::size_t from, std::size_t n) {
  std::vector<long long> found;
  for (const std::string& line : lines_of(txt)) {
    // The second test wants nothing but blanks before the label, so the same words further along a
    // line of data don't count. A label may itself begin with a blank: " Income Total: " at column
    // 43 must have its first letter at 44.
    if (line.size() >= at + start.size() && line.compare(at, start.size(), start) == 0 &&
        line.find_first_not_of(' ') == at + start.find_first_not_of(' ')) {
      // The columns count from 0. A matching line has to reach column from, since substr throws
      // when the start lies past the end.
      found.push_back(cents(line.substr(from, n)));
    }
  }
  return found;
}

// The CSV's amounts add up to the totals of the text report.
void expect_totals(int report, const std::string& txt, const std::vector<Row>& rows,
                   std::size_t code_count) {
  switch (report) {
    case 1:
    case 3: {
      const auto total = figures(txt, 25, "Total: ", 32, 13);
      const auto income = figures(txt, 25, "Total: ", 47, 13);
      ASSERT_EQ(total.size(), 1u) << txt;
      const std::vector<Row> t = of_kind(rows, "total");
      ASSERT_EQ(t.size(), 1u);
      EXPECT_EQ(cents(t[0].at("expense")), total[0]);
      EXPECT_EQ(cents(t[0].at("income")), income[0]);
      // Report 3's averages are each rounded to cents: their sum may be off by half a cent each.
      const long long slack = report == 3 ? static_cast<long long>(code_count + 1) / 2 : 0;
      EXPECT_LE(std::llabs(sum(rows, "code", "expense") - total[0]), slack);
      EXPECT_LE(std::llabs(sum(rows, "code", "income") - income[0]), slack);
      EXPECT_EQ(of_kind(rows, "code").size(), code_count);
      break;
    }
    case 2: {
      for (const char* group : {"Expense", "Income"}) {
        const std::string g = group[0] == 'E' ? "expense" : "income";
        const auto grand = figures(txt, 3, std::string(group) + " Grand totals:  ",
                                   3 + std::string(group).size() + 17, 13);
        std::vector<Row> totals;
        for (const Row& r : of_kind(rows, "total")) {
          if (r.at("group") == g) totals.push_back(r);
        }
        ASSERT_EQ(totals.size(), grand.size()) << group;
        if (grand.empty()) continue;
        EXPECT_EQ(cents(totals[0].at("total")), grand[0]) << group;
        EXPECT_EQ(sum(rows, "code", "total", g), grand[0]) << group;
        for (const char* month :
             {"jan", "feb", "mar", "apr", "may", "jun", "jul", "aug", "sep", "oct", "nov", "dec"}) {
          EXPECT_EQ(sum(rows, "code", month, g), cents(totals[0].at(month))) << group << month;
        }
      }
      EXPECT_EQ(of_kind(rows, "code").size(), code_count);
      break;
    }
    case 4: {
      const auto opening = figures(txt, 15, "BEGINNING BALANCE", 57, 13);
      std::string last;
      for (const std::string& line : lines_of(txt)) {
        if (line.size() >= 74 && line[2] == '-' && line[5] == ' ' &&
            isdigit(static_cast<unsigned char>(line[0]))) {
          last = line;
        }
      }
      const std::vector<Row> listed = of_kind(rows, "transaction");
      if (opening.empty()) {
        EXPECT_TRUE(rows.empty());
        break;
      }
      ASSERT_FALSE(listed.empty());
      EXPECT_EQ(cents(of_kind(rows, "opening").at(0).at("balance")), opening[0]);
      EXPECT_EQ(cents(listed.back().at("balance")), cents(last.substr(61, 13)));
      EXPECT_EQ(sum(rows, "transaction", "amount"), cents(last.substr(61, 13)) - opening[0]);
      break;
    }
    case 5: {
      const auto checks = figures(txt, 39, "Totals: ", 47, 13);
      const auto deposits = figures(txt, 39, "Totals: ", 61, 13);
      ASSERT_EQ(checks.size(), 1u) << txt;
      const std::vector<Row> t = of_kind(rows, "total");
      ASSERT_EQ(t.size(), 1u);
      EXPECT_EQ(cents(t[0].at("check")), -checks[0]);  // money out
      EXPECT_EQ(cents(t[0].at("deposit")), deposits[0]);
      EXPECT_EQ(sum(rows, "transaction", "check"), -checks[0]);
      EXPECT_EQ(sum(rows, "transaction", "deposit"), deposits[0]);
      break;
    }
    case 6:
    case 8: {
      for (const char* word : {"Expense ", " Income "}) {
        const std::string g = word[0] == 'E' ? "expense" : "income";
        const auto group_total = figures(txt, 43, std::string(word) + "Total: ", 58, 13);
        std::vector<Row> totals;
        for (const Row& r : of_kind(rows, "total")) {
          if (r.at("group") == g) totals.push_back(r);
        }
        ASSERT_EQ(totals.size(), group_total.size()) << word;
        // From the account's side: the text counts an expense code's money out positive.
        const long long sign = g == "expense" ? -1 : 1;
        if (!group_total.empty()) {
          EXPECT_EQ(cents(totals[0].at("amount")), sign * group_total[0]);
          EXPECT_EQ(sum(rows, "split", "amount", g), sign * group_total[0]);
        }
      }
      // Each code's subtotal is the sum of its lines.
      for (const Row& subtotal : of_kind(rows, "subtotal")) {
        EXPECT_EQ(cents(subtotal.at("amount")),
                  sum(rows, "split", "amount", subtotal.at("code"), "code"))
            << subtotal.at("code");
      }
      break;
    }
    case 7: {
      // The text adds the amounts whatever their kind; the table from the account's side.
      const auto total = figures(txt, 51, "Totals: ", 59, 13);
      ASSERT_EQ(total.size(), 1u) << txt;
      long long unsigned_sum = 0;
      for (const Row& r : of_kind(rows, "split")) unsigned_sum += std::llabs(cents(r.at("amount")));
      EXPECT_EQ(unsigned_sum, total[0]);  // the sample's splits book every cent
      EXPECT_EQ(cents(of_kind(rows, "total").at(0).at("amount")), sum(rows, "split", "amount"));
      break;
    }
    case 9: {
      // One row for each line under the header (the last page's blank lines aside).
      std::size_t lines = 0;
      bool body = false;
      for (const std::string& line : lines_of(txt)) {
        if (line.find("Page:") != std::string::npos) {
          body = false;  // a page header
        } else if (line.starts_with("---------")) {
          body = true;
        } else if (body && !stripped(line).empty() && line != "\f") {
          ++lines;
        }
      }
      EXPECT_EQ(of_kind(rows, "entry").size(), lines);
      EXPECT_EQ(rows.size(), lines);
      break;
    }
  }
}

// Adds nothing of its own; it ties the tests below to a Case as their parameter.
class SameAsInteractive : public testing::TestWithParam<Case> {};

TEST_P(SameAsInteractive, DosIsTheDiskFileAndTheRowsAddUpToItsTotals) {
  const Case& c = GetParam();
  // A case's own options replace the default ones instead of adding to them.
  const std::string dir =
      programs::sample(c.sample.empty() ? std::vector<std::string>{"--codes", "9"} : c.sample);
  tables::Answers a = c.answers;
  // The names can be looked up only now, since they come from the budget file of the sample just
  // made. The change goes to a copy because the table is const.
  if (*c.codes) a.codes = code_names(dir, c.codes);
  const std::string interactive = tables::interactive_report(dir, a);
  // An empty reference would let an empty dos output pass as equal.
  ASSERT_FALSE(interactive.empty());

  const programs::Run dos = programs::run(dir, tables::command_line(a, "dos"));
  ASSERT_EQ(dos.exit_code, 0) << dos.err;
  EXPECT_EQ(dos.err, "");
  // Compared with == so that a failure prints the first differing line and not two whole reports.
  EXPECT_TRUE(dos.out == interactive) << first_difference(dos.out, interactive);

  const programs::Run txt = programs::run(dir, tables::command_line(a, "txt"));
  ASSERT_EQ(txt.exit_code, 0) << txt.err;
  EXPECT_TRUE(txt.out == tables::as_txt(interactive))
      << first_difference(txt.out, tables::as_txt(interactive));

  const programs::Run csv = programs::run(dir, tables::command_line(a, "csv"));
  ASSERT_EQ(csv.exit_code, 0) << csv.err;
  const std::vector<std::vector<std::string>> records = tables::read_csv(csv.out);
  ASSERT_FALSE(records.empty());
  EXPECT_EQ(records[0].at(0), "row");
  const std::vector<Row> rows = rows_of(records);

  const programs::Run tsv = programs::run(dir, tables::command_line(a, "tsv"));
  ASSERT_EQ(tsv.exit_code, 0) << tsv.err;
  // Compared with the header included, so the column names and their order must agree as well.
  EXPECT_EQ(tables::read_tsv(tsv.out), records);

  const programs::Run json = programs::run(dir, tables::command_line(a, "json"));
  ASSERT_EQ(json.exit_code, 0) << json.err;
  const nlohmann::json doc = nlohmann::json::parse(json.out);
  EXPECT_EQ(doc.at("report"), a.report);
  // Rows are maps, so the order of the JSON keys doesn't matter, but every CSV column must be
  // there as a key, with null where the CSV field is empty.
  EXPECT_EQ(rows_of(doc.at("rows")), rows);

  const std::size_t codes = a.codes.empty() ? listed_codes(dir).size() : a.codes.size();
  // The text has been compared with the interactive report by now, so these totals tie the rows to
  // that report too.
  expect_totals(a.report, txt.out, rows, codes);
}

// GoogleTest takes only letters, digits and underscores in these names, and each must be unique,
// which binds the name field of the table.
INSTANTIATE_TEST_SUITE_P(Reports, SameAsInteractive, testing::ValuesIn(kCases),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
