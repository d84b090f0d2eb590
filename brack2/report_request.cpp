// The report's command line: each option once (--code and --payee once per entry), the account
// anywhere among them, and only the options the report's questions ask for.
#include "brack2/report_request.h"

#include <algorithm>
#include <array>
#include <utility>

#include "brack2/command_line.h"
#include "formats/char_sets.h"
#include "platform/basic_text.h"
#include "platform/cp437.h"
#include "platform/program.h"
#include "reports/payees.h"

namespace brack2 {
namespace {

// Turns the words after --report into a checked ReportRequest, and builds the help and exit-status
// texts from the tables here and the report catalogue. parse_report_request finds the report
// first, splits the remaining words, stores the options, settles the format and at the end checks
// the request against what that report takes. Whatever is wrong with the command line leaves as a
// ReportFailure that carries its status and one message. The help functions give back lists built
// on the first call, or a text put together for one report.
struct FormatName {
  const char* name;
  ReportFormat format;
  const char* meaning;  // for the help
};

// The order here is the order in the help and in the unknown-format message. Names have to be
// lower case, because format_of lowers only what was typed before comparing, and the array's size
// has to grow with a new row.
constexpr std::array<FormatName, 10> kFormats = {{
    {"txt", ReportFormat::kTxt, "the report's pages in UTF-8 with LF (the default)"},
    {"dos", ReportFormat::kDos,
     "the pages as the report program's disk file holds them: code page 437, CR LF"},
    {"print", ReportFormat::kPrint,
     "the pages as the report program sends them to the printer (for lp)"},
    {"csv", ReportFormat::kCsv, "the table: comma-separated values with LF"},
    {"tsv", ReportFormat::kTsv, "the table: tab-separated values with LF"},
    {"json", ReportFormat::kJson, "the table: one JSON object, its rows objects"},
    {"html", ReportFormat::kHtml, "the table as a web page"},
    {"dif", ReportFormat::kDif, "the spreadsheet export (.DIF)"},
    {"grf", ReportFormat::kGrf, "the graph file (.GRF)"},
    {"svg", ReportFormat::kSvg, "the chart of the graph file"},
}};

// The formats of the exports, which only the reports with exports give.
bool is_export(ReportFormat f) {
  return f == ReportFormat::kDif || f == ReportFormat::kGrf || f == ReportFormat::kSvg;
}

// --output's extension and the format it stands for when --format is not given.
constexpr std::array<std::pair<const char*, ReportFormat>, 9> kExtensions = {{
    {"txt", ReportFormat::kTxt},
    {"csv", ReportFormat::kCsv},
    {"tsv", ReportFormat::kTsv},
    {"json", ReportFormat::kJson},
    {"html", ReportFormat::kHtml},
    {"htm", ReportFormat::kHtml},
    {"dif", ReportFormat::kDif},
    {"grf", ReportFormat::kGrf},
    {"svg", ReportFormat::kSvg},
}};

// Each entry holds the long name, the one-letter form (0 for none) and whether a value follows.
// The date options are not listed here; parse_report_request appends them from kRangeOptions.
constexpr OptionForm kReportOptions[] = {
    {"--second", 0, true},   {"--code", 0, true},     {"--payee", 0, true},
    {"--format", 'O', true}, {"--output", 'o', true}, {"--force", 0, false},
};

// The payee question's field: up to 32 characters.
constexpr std::size_t kPayeeLength = 32;

// format_of ends in this call without returning a value, which is allowed only because it throws
// on every path.
[[noreturn]] void fail(ReportStatus status, const std::string& message) {
  throw ReportFailure(status, message);
}

// Changes A to Z alone, whatever the locale, so the bytes of an accented UTF-8 letter pass through
// unchanged.
std::string lower(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

// With exports false the list leaves out dif, grf and svg, which is what the help of a report
// without exports shows.
std::string format_list(bool exports) {
  std::string names;
  for (const FormatName& f : kFormats) {
    if (is_export(f.format) && !exports) continue;
    names += std::string(names.empty() ? "" : ", ") + f.name;
  }
  return names;
}

// Any case is taken, so CSV finds csv. An unknown name throws with the full list of formats;
// whether the chosen report can give a known format is decided later, in check_fits_report.
ReportFormat format_of(const std::string& name) {
  for (const FormatName& f : kFormats) {
    if (lower(name) == f.name) return f.format;
  }
  fail(ReportStatus::kUnknownFormat, "unknown format " + name + " (" + format_list(true) + ")");
}

// The format a file's name asks for by its extension, in any case: report.csv is CSV. A name
// with another extension, or none, is text.
ReportFormat format_of_file(const std::string& path) {
  // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so the whole path is the
  // name. Cutting the directories off first keeps their dots from counting: out.d/report has no
  // extension.
  const std::string name = path.substr(path.find_last_of('/') + 1);
  const std::size_t dot = name.rfind('.');
  // A dot in first place marks a hidden file, not an extension, so .csv is written as text. A name
  // ending in a dot has an empty extension, which matches no entry and is text too.
  if (dot == std::string::npos || dot == 0) return ReportFormat::kTxt;
  const std::string extension = lower(name.substr(dot + 1));
  for (const auto& [text, format] : kExtensions) {
    if (extension == text) return format;
  }
  return ReportFormat::kTxt;
}

// A payee as the payee question takes it: characters it accepts, at most 32 of them.
void check_payee(const std::string& utf8) {
  // Converting to code page 437 and back shows whether every character exists there, since one
  // that does not comes back different. The length below is counted in these bytes, so an é is one
  // character of the 32 and not the two bytes it has in UTF-8.
  const std::string cp437 = plat::utf8_to_cp437(utf8);
  static const std::string accepted = formats::letter_chars() + formats::digit_chars() +
                                      formats::symbol_chars() + formats::national_chars() + "/, \"";
  const bool typable = plat::cp437_to_utf8(cp437) == utf8 &&
                       std::all_of(cp437.begin(), cp437.end(),
                                   [](char c) { return accepted.find(c) != std::string::npos; });
  if (!typable) fail(ReportStatus::kBadPayees, "the payee question does not take \"" + utf8 + "\"");
  // An empty text passes the test above, because all_of holds for no characters, so it needs a
  // refusal of its own.
  if (cp437.empty()) fail(ReportStatus::kBadPayees, "an empty --payee ends the payee question");
  if (cp437.size() > kPayeeLength) {
    fail(ReportStatus::kBadPayees, "the payee \"" + utf8 + "\" is longer than 32 characters");
  }
}

// These small tests are handed to report_list and report_range, so that the report numbers in
// messages and help follow the catalogue instead of being written out here.
bool combines(const reports::ReportDefinition& r) { return r.combines; }
bool asks_codes(const reports::ReportDefinition& r) { return r.asks_codes; }
bool asks_payees(const reports::ReportDefinition& r) { return r.asks_payees; }
bool has_exports(const reports::ReportDefinition& r) { return r.exports.has_value(); }
bool lacks_exports(const reports::ReportDefinition& r) { return !r.exports; }
bool any_report(const reports::ReportDefinition&) { return true; }

// The text in lines of at most width characters, broken at blanks, each ended by "\n".
std::string wrapped(const std::string& text, std::size_t width = 79) {
  std::string lines, line;
  for (std::size_t at = 0; at < text.size();) {
    // After the last word find gives npos. Without min, npos + 1 would wrap to 0 and the loop
    // would start again from the first word.
    const std::size_t blank = std::min(text.find(' ', at), text.size());
    const std::string word = text.substr(at, blank - at);
    // The 1 is the blank between words. At width 10, "one two" has 7 characters and "three" would
    // make 7 + 1 + 5 = 13, so a new line starts. A single word longer than the width is not cut
    // and gets a line to itself.
    if (!line.empty() && line.size() + 1 + word.size() > width) {
      lines += line + "\n";
      line.clear();
    }
    line += (line.empty() ? "" : " ") + word;
    at = blank + 1;
  }
  // The last line is still pending when the loop ends. Even an empty text gives one "\n", and
  // callers that split the result rely on that ending.
  return lines + line + "\n";
}

// "1 summary, 2 monthly, ... 9 activity"
std::string report_names() {
  std::string names;
  for (const reports::ReportDefinition& r : reports::report_catalogue()) {
    names +=
        (names.empty() ? "" : ", ") + std::to_string(r.number) + " " + std::string(r.command_name);
  }
  return names;
}

bool range_given(const RangeOptions& r) { return r.low || r.high || r.period; }

// The options the report's questions do not ask for are refused, not passed over.
void check_fits_report(const ReportRequest& r) {
  // The pointer is used without a test because parse_report_request takes the number from
  // named_report, which throws for an unknown report. A caller with a number from elsewhere would
  // have to check it first.
  const reports::ReportDefinition& kind = *reports::find_report(r.report);
  const std::string report = "report " + std::to_string(r.report);
  // The tests run in this order and the first one that fails throws, so a request with several
  // mistakes reports one of them.
  if (!r.second.empty() && !kind.combines) {
    fail(ReportStatus::kBadCommandLine, report +
                                            " reports the current account alone (--second is "
                                            "for reports " +
                                            reports::report_list(combines) + ")");
  }
  if (!r.codes.empty() && !kind.asks_codes) {
    fail(ReportStatus::kBadCommandLine, report + " asks for no codes (--code is for reports " +
                                            reports::report_list(asks_codes) + ")");
  }
  if (!kind.asks_payees && !r.payees.empty()) {
    fail(ReportStatus::kBadCommandLine, report + " asks for no payees (--payee is for reports " +
                                            reports::report_list(asks_payees) + ")");
  }
  if (!kind.asks_dates && range_given(r.range)) {
    fail(ReportStatus::kBadCommandLine,
         report + " asks for no dates" +
             (kind.reads == reports::Reads::kActivityLog ? " (it lists the activity log)" : ""));
  }
  if (is_export(r.format) && !kind.exports) {
    fail(ReportStatus::kFormatRefused, std::string("--format ") + format_name(r.format) +
                                           " is for reports " + reports::report_list(has_exports) +
                                           " only, not " + report);
  }
  // No payee has no default meaning, unlike no code, which stands for every code; a report that
  // asks for payees therefore cannot go on without one.
  if (kind.asks_payees && r.payees.empty()) {
    fail(ReportStatus::kBadPayees,
         report + " needs the payees: --payee TEXT for each (--payee ALL for every one)");
  }
  // The count is tested before the texts, so 21 payees with a bad one among them are refused for
  // their number.
  if (r.payees.size() > static_cast<std::size_t>(reports::kMostPayees)) {
    fail(ReportStatus::kBadPayees, "the payee question takes at most 20 payees");
  }
  for (const std::string& p : r.payees) check_payee(p);
}

// The options after the account and the range, for the report's help (only those it takes) or
// for every report's (none given).
std::vector<plat::HelpLine> report_option_lines(const reports::ReportDefinition* r) {
  std::vector<plat::HelpLine> options;
  if (!r || r->asks_codes) {
    options.push_back(
        {"--code NAME", "a budget code to report, once for each (default: every code)"});
  }
  if (!r || r->asks_payees) {
    options.push_back(
        {"--payee TEXT", "a payee the transactions begin with, or ALL, CHECKS, DEPOSITS, ATM,"});
    // An entry with an empty term continues the meaning of the entry above it, as in the range
    // options.
    options.push_back({"", "ATM DEPOSITS; once for each, up to 20 (reports " +
                               reports::report_list(asks_payees) + " need one)"});
  }
  // With no report given the format line names all the formats and says which reports give the
  // exports. For a report without exports the other branch lists only what it can write.
  if (!r || r->exports) {
    options.push_back(
        {"-O, --format FORMAT", "txt (default), dos, print, csv, tsv, json, html; dif, grf, svg"});
    options.push_back({"", "(reports " + reports::report_range(has_exports) +
                               "); in any case; default: --output's extension's"});
  } else {
    options.push_back({"-O, --format FORMAT", format_list(false) + "; in any case"});
    options.push_back({"", "default: --output's extension's, else txt"});
  }
  options.insert(
      options.end(),
      {{"-o, --output FILE", "writes FILE instead of standard output, whole or not at all"},
       {"", "(-: standard output; a pipe or a device is written directly)"},
       {"--force", "lets --output replace a file that is there"}});
  return options;
}

}  // namespace

// The reverse of format_of, for messages. The empty text comes back only for a format that has no
// row in kFormats.
const char* format_name(ReportFormat format) {
  for (const FormatName& f : kFormats) {
    if (f.format == format) return f.name;
  }
  return "";
}

const std::vector<plat::HelpLine>& range_options_help() {
  static const std::vector<plat::HelpLine> options = {
      {"--from DATE", "from that day on: YYYY-MM-DD, or the date text of BRACK.PRO (MM-DD-YY"},
      {"", "or DD-MM-YY); a report's default: the account's first transaction"},
      {"--to DATE", "up to that day (a report's default: the account's last transaction)"},
      {"-b DATE", "from that day on, as hledger's -b (a day, or YYYY-MM or YYYY: its first)"},
      {"-e DATE", "up to the day before, as hledger's -e"},
      {"-p PERIOD", "2026, 2026q1, 2026-03, 2026-03-15, \"this year\", \"last year\", \"this"},
      {"", "month\" or \"last month\""},
  };
  return options;
}

const std::vector<plat::HelpLine>& report_options() {
  static const std::vector<plat::HelpLine> options = [] {
    std::vector<plat::HelpLine> o = {
        {"--report N|NAME", "writes report N of ACCOUNT to standard output, asking nothing: " +
                                reports::report_range(any_report) + " or"}};
    const std::string names = wrapped(report_names(), 60);
    // Each line from wrapped ends in "\n", so find succeeds on every round and the last step lands
    // exactly on size(), which ends the loop. Text without the final "\n" would send at back to 0.
    for (std::size_t at = 0; at < names.size(); at = names.find('\n', at) + 1) {
      o.push_back({"", names.substr(at, names.find('\n', at) - at)});
    }
    o.push_back({"", "(--report N --help: that report's options and columns)"});
    const std::vector<plat::HelpLine> rest = report_option_lines(nullptr);
    o.insert(o.end(), rest.begin(), rest.end());
    return o;
  }();
  return options;
}

// The numbers are texts typed to match ReportStatus, so a status added or renumbered there has to
// be changed here as well. Statuses 0 and 2 are absent because report_help puts them in itself.
const std::vector<plat::HelpLine>& report_statuses() {
  static const std::vector<plat::HelpLine> statuses = {
      {"10", "--report: an unknown report"},
      {"11", "--report: an unknown format"},
      {"12", "--report: a format the report cannot give (dif, grf, svg for reports " +
                 reports::report_range(lacks_exports) + "; dos, print, dif, grf to a terminal)"},
      {"13", "--report: a date that is no date"},
      {"14", "--report: BRACK.PRO cannot be read"},
      {"15", "--report: the account cannot be read"},
      {"16", "--report: the second account cannot be read"},
      {"17", "--report: a code the account does not have"},
      {"18", "--report: payees missing where the report needs them, or not as typed"},
      {"19",
       "--report: the output file is there, or another run made it first (--force replaces "
       "it)"},
      {"20", "--report: the output cannot be written"},
      {"21", "--report: a damaged account or activity log, or a record that has no date"},
  };
  return statuses;
}

const std::string& combining_reports() {
  static const std::string numbers = reports::report_list(combines);
  return numbers;
}

// Plain digits are looked up as a number and anything else as a name, so "3" is a number while
// "03" is tried as a name. The limit of four digits keeps std::stoi from throwing on a number too
// large for int.
const reports::ReportDefinition& named_report(const std::string& given) {
  // A number as the catalogue writes it: digits, no leading zero.
  const bool number =
      !given.empty() && given.size() <= 4 && given[0] != '0' &&
      std::all_of(given.begin(), given.end(), [](char c) { return c >= '0' && c <= '9'; });
  const reports::ReportDefinition* r =
      number ? reports::find_report(std::stoi(given)) : reports::find_report(given);
  if (!r) {
    fail(ReportStatus::kUnknownReport,
         "unknown report " + given + " (the reports are " + report_names() + ")");
  }
  return *r;
}

std::string report_help(const reports::ReportDefinition& r) {
  plat::Help h;
  const std::string name(r.command_name);
  // The synopsis shows only the options this report takes. --payee stands without brackets because
  // check_fits_report refuses a payee report that has none.
  h.synopses = {"--report " + name + " [ACCOUNT]" + (r.combines ? " [--second ACCOUNT]" : "") +
                (r.asks_dates ? " [--from DATE] [--to DATE] [-b DATE] [-e DATE] [-p PERIOD]" : "") +
                (r.asks_codes ? " [--code NAME]..." : "") +
                (r.asks_payees ? " --payee TEXT [--payee TEXT]..." : "") +
                " [--format FORMAT] [--output FILE|-] [--force]"};
  h.description =
      wrapped("Report " + std::to_string(r.number) + " (" + name + "): " + std::string(r.name) +
              ", its pages titled \"" + std::string(r.title) + "\", from the " +
              (r.reads == reports::Reads::kActivityLog ? "activity log beside the account."
                                                       : "account's transactions in date order.") +
              " --report " + std::to_string(r.number) + " is the same.");
  h.options = {{"ACCOUNT", "the account (default: the start account of BRACK.PRO)"}};
  if (r.combines) h.options.push_back({"--second ACCOUNT", "adds a second account"});
  if (r.asks_dates) {
    // Both calls return the same static list; begin and end taken from two separate copies would
    // not form a valid range.
    h.options.insert(h.options.end(), range_options_help().begin(), range_options_help().end());
  }
  const std::vector<plat::HelpLine> rest = report_option_lines(&r);
  h.options.insert(h.options.end(), rest.begin(), rest.end());
  h.exit_statuses = {{"0", "done"}, {"2", "a bad command line"}};
  h.exit_statuses.insert(h.exit_statuses.end(), report_statuses().begin(), report_statuses().end());
  h.screen = false;
  std::string text = plat::help_text(plat::program_name(), h);

  text += "\nFormats:\n";
  for (const FormatName& f : kFormats) {
    if (is_export(f.format) && !r.exports) continue;
    // Pads the name to 7 columns: csv gets 4 blanks. The subtraction is unsigned, so a format name
    // longer than 7 characters would wrap to a huge count.
    text += "  " + std::string(f.name) + std::string(7 - std::string(f.name).size(), ' ') +
            f.meaning + "\n";
  }
  text += "\nThe columns of the pages (txt, dos, print):\n";
  const std::string indent(4 + static_cast<std::size_t>(r.headings.indent), ' ');
  for (const std::string_view heading :
       {r.headings.heading_1, r.headings.heading_2, r.headings.heading_3}) {
    // The headings are held in code page 437 and are converted for the terminal. They share one
    // indent so that the lines stay aligned with each other, and an empty heading prints no line.
    if (!heading.empty()) text += indent + plat::cp437_to_utf8(std::string(heading)) + "\n";
  }
  text +=
      "\nThe columns of the table (the CSV and TSV header, the JSON rows' fields, the web\n"
      "page's headings; dates ISO 8601, amounts plain decimals, money out negative):\n";
  std::vector<plat::HelpLine> columns;
  for (const reports::Column& c : r.table_columns()) {
    columns.push_back({c.name, c.name == "row" ? "what the row is: " + std::string(r.row_kinds)
                                               : c.label + (c.amount ? " (a number)" : "")});
  }
  std::size_t width = 0;
  for (const plat::HelpLine& c : columns) width = std::max(width, c.term.size());
  for (const plat::HelpLine& c : columns) {
    // Meanings start after 2 blanks, the longest name and 2 more blanks, hence width + 4. If the
    // longest name has 8 characters, the meanings begin after 12 columns and are wrapped at 79 -
    // 12 = 67.
    const std::string under(width + 4, ' ');
    const std::string meaning = wrapped(c.meaning, 79 - under.size());
    text += "  " + c.term + std::string(width - c.term.size() + 2, ' ');
    for (std::size_t at = 0; at < meaning.size();) {
      const std::size_t end = meaning.find('\n', at);
      // at is 0 only for the first line, which follows the column's name; later lines are moved
      // under the start of the meaning.
      text += (at ? under : "") + meaning.substr(at, end - at + 1);
      at = end + 1;
    }
  }
  text +=
      "\nExample:\n  " + std::string(plat::program_name()) + " " + std::string(r.example) + "\n";
  return text;
}

// The first argument has to be the report, since it is taken before any option is read. All
// failures leave as ReportFailure, and errors of the shared option readers are turned into
// kBadCommandLine.
ReportRequest parse_report_request(const std::vector<std::string>& args) {
  if (args.empty()) fail(ReportStatus::kBadCommandLine, "--report needs a report number");
  ReportRequest r;
  r.report = named_report(args[0]).number;
  std::vector<OptionForm> forms(std::begin(kReportOptions), std::end(kReportOptions));
  forms.insert(forms.end(), kRangeOptions.begin(), kRangeOptions.end());
  CommandLine line;
  try {
    line = read_command_line(std::vector<std::string>(args.begin() + 1, args.end()), forms);
  } catch (const CommandLineError& e) {
    fail(ReportStatus::kBadCommandLine, e.what());
  }
  if (line.operands.size() > 1) {
    fail(ReportStatus::kBadCommandLine, "a second account name: " + line.operands[1]);
  }
  if (!line.operands.empty()) r.account = line.operands[0];
  bool format_given = false;
  for (const GivenOption& o : line.options) {
    try {
      // The date options are offered to their own reader first; true means it has stored the
      // option, and the names below need not know them.
      if (take_range_option(o, r.range)) continue;
    } catch (const CommandLineError& e) {
      fail(ReportStatus::kBadCommandLine, e.what());
    }
    if (o.name == "--force") {
      r.force = true;
      continue;
    }
    // An empty value has to be refused here because once takes an empty field to mean that the
    // option has not been given yet. Otherwise an empty --output followed by a second one would
    // not count as given twice.
    if (o.value.empty()) fail(ReportStatus::kBadCommandLine, o.given + " needs a value");
    const auto once = [&](std::string& field) {
      if (!field.empty()) fail(ReportStatus::kBadCommandLine, o.given + " is given twice");
      field = o.value;
    };
    if (o.name == "--second") {
      once(r.second);
    } else if (o.name == "--output") {
      once(r.output);
    } else if (o.name == "--code") {
      r.codes.push_back(o.value);
    } else if (o.name == "--payee") {
      r.payees.push_back(o.value);
    } else {
      // Format needs a flag of its own, because its field starts as kTxt and --format txt could
      // not be told from no option. This last branch takes whatever the others leave, so a new
      // option with a value needs a branch above it.
      if (format_given) fail(ReportStatus::kBadCommandLine, o.given + " is given twice");
      r.format = format_of(o.value);
      format_given = true;
    }
  }
  // This comes before the extension is looked at, so that "-" counts as no file name. --output
  // report.csv then gives CSV, while --format json with the same file stays JSON.
  if (r.output == "-") r.output.clear();
  if (!format_given && !r.output.empty()) r.format = format_of_file(r.output);
  // Runs last because it needs the final format: for a report without exports, --output x.dif is
  // refused just as --format dif is.
  check_fits_report(r);
  return r;
}

}  // namespace brack2
