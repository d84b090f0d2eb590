/*
 * Turns report output into values that tests can compare, and produces one report in two ways from
 * the same Answers. The readers split CSV and TSV into records of fields, turn printed amounts
 * into cents and recode DOS text. For the interactive way, the answers become a string of
 * keystrokes, a headless run types them, and the file it wrote is read back. For the command line,
 * the same answers become an argument vector that the caller runs. Malformed input is mostly
 * reported through non-fatal expectations, so parsing goes on and still returns what it gathered.
 */
#include "tests/report_command/report_tables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "platform/cp437.h"
#include "tests/journal/programs.h"
#include "tests/support/environment_variables.h"
#include "tests/support/headless_session.h"

namespace tables {

// Walks the text once, with quoted telling whether commas and line ends are data or separators.
// The record "a ""b""",c comes back as two fields, a "b" and c. A last record without its LF fails
// the test and is left out of the result.
std::vector<std::vector<std::string>> read_csv(const std::string& text) {
  std::vector<std::vector<std::string>> records;
  std::vector<std::string> record;
  std::string field;
  bool quoted = false, field_started = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      // A doubled quote must be tested before a single one, or the first of the pair would close
      // the field.
      if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
        field += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        field += c;
      }
    } else if (c == '"') {
      EXPECT_FALSE(field_started) << "a quote inside an unquoted field at " << i;
      quoted = field_started = true;
    } else if (c == ',') {
      record.push_back(std::move(field));
      field.clear();
      field_started = false;
    } else if (c == '\n') {
      record.push_back(std::move(field));
      records.push_back(std::move(record));
      field.clear();
      record.clear();
      field_started = false;
    } else {
      EXPECT_NE(c, '\r') << "a CR outside quotes at " << i;
      field += c;
      field_started = true;
    }
  }
  EXPECT_FALSE(quoted) << "a quoted field never closed";
  EXPECT_TRUE(record.empty() && field.empty()) << "the last record has no line end";
  return records;
}

std::vector<std::vector<std::string>> read_tsv(const std::string& text) {
  std::vector<std::vector<std::string>> records;
  for (const std::string& line : programs::lines_of(text)) {
    // Starting with one empty field makes n tabs give n + 1 fields, so empty cells keep their
    // column.
    std::vector<std::string> fields(1);
    for (const char c : line) {
      if (c == '\t') {
        fields.emplace_back();
      } else {
        fields.back() += c;
      }
    }
    records.push_back(fields);
  }
  EXPECT_TRUE(text.empty() || text.back() == '\n');
  return records;
}

// Blank text counts as 0. Text left over after the number, as in 12.50x, fails the test.
long long cents(const std::string& text) {
  const std::string t = programs::stripped(text);
  if (t.empty()) return 0;
  std::size_t used = 0;
  const double v = std::stod(t, &used);
  EXPECT_EQ(used, t.size()) << "not an amount: " << t;
  // Rounds because a product such as 1.15 * 100 falls just below 115 in binary and truncation
  // would lose a cent.
  return std::llround(v * 100);
}

std::string as_txt(const std::string& dos) {
  std::string out;
  for (std::size_t i = 0; i < dos.size(); ++i) {
    // Unsigned, since a signed char would make the bytes from 0x80 up negative and let them pass
    // as ASCII.
    const unsigned char c = static_cast<unsigned char>(dos[i]);
    // Only a CR directly before an LF is dropped; a lone CR stays in the text.
    if (c == '\r' && i + 1 < dos.size() && dos[i + 1] == '\n') continue;
    out += c < 0x80 ? std::string(1, static_cast<char>(c))
                    : plat::cp437_to_utf8(std::string(1, static_cast<char>(c)));
  }
  return out;
}

namespace {

std::string digits(const std::string& date) {
  std::string d;
  for (const char c : date) {
    if (c != '-') d += c;
  }
  return d;
}

bool asks_codes(int report) { return report <= 3 || report == 6 || report == 8; }

// The keys of the report's questions, from the menu up to the destination question.
std::string answer_keys(const Answers& a) {
  std::string keys = a.second.empty() ? "" : "C" + a.second + "{Enter}";
  keys += std::to_string(a.report);
  if (a.report != 9) {
    // A bare Enter keeps the offered date. Report 7 with low 01-15-90, no high and payee ALL gives
    // 7011590{Enter}{Enter}ALL{Enter}{Enter}.
    keys += (a.low.empty() ? "" : digits(a.low)) + "{Enter}";
    keys += (a.high.empty() ? "" : digits(a.high)) + "{Enter}";
  }
  if (asks_codes(a.report)) keys += a.code_keys.empty() ? "A{F10}" : a.code_keys;
  if (a.report == 7 || a.report == 8) {
    for (const std::string& p : a.payees) keys += p + "{Enter}";
    // The empty entry ends the list of payees.
    keys += "{Enter}";
  }
  return keys;
}

// brack2 on CHECKING, headless, typing the keys; the file it wrote in dir.
std::string written_by_keys(const std::string& dir, const std::string& keys,
                            const std::string& file) {
  // Removed first so that a file left by an earlier run cannot pass for this one's.
  std::filesystem::remove(dir + "/" + file);
  const programs::Run r = programs::run(dir, {programs::bin("brack2"), "--headless", "--keys", keys,
                                              "--dump-screen", "INTER.SCR", "CHECKING"});
  EXPECT_EQ(r.exit_code, 0) << r.err << testing_support::read_file(dir + "/INTER.SCR");
  return testing_support::read_file(dir + "/" + file);
}

}  // namespace

std::string interactive_report(const std::string& dir, const Answers& a,
                               const std::string& out_name) {
  return written_by_keys(dir, answer_keys(a) + "D" + out_name + "{Enter}{Enter}{Esc}Q", out_name);
}

std::string interactive_printout(const std::string& dir, const Answers& a) {
  testing_support::unset_variable("BRACK_LPT1");
  // P, any key when the printer is ready, Enter at "End of Report".
  return written_by_keys(dir, answer_keys(a) + "P {Enter}{Esc}Q", "LPT1.PRN");
}

std::vector<std::string> command_line(const Answers& a, const std::string& format) {
  std::vector<std::string> argv = {programs::bin("brack2"), "--report", std::to_string(a.report),
                                   "CHECKING"};
  if (!a.second.empty()) argv.insert(argv.end(), {"--second", a.second});
  const std::string year = programs::today_date().substr(0, 4);
  const bool dated = a.report != 9;
  // A dated report is always given a range, because without one the command line covers the whole
  // account. With only low set to 01-15-90 and today in 1991, the range is --from 01-15-90 --to
  // 1991-12-31.
  if (dated && a.low.empty() && a.high.empty()) {
    argv.insert(argv.end(), {"-p", "this year"});
  } else if (dated) {
    argv.insert(argv.end(), {"--from", a.low.empty() ? year + "-01-01" : a.low});
    argv.insert(argv.end(), {"--to", a.high.empty() ? year + "-12-31" : a.high});
  }
  for (const std::string& c : a.codes) argv.insert(argv.end(), {"--code", c});
  for (const std::string& p : a.payees) argv.insert(argv.end(), {"--payee", p});
  argv.insert(argv.end(), {"--format", format});
  return argv;
}

}  // namespace tables
