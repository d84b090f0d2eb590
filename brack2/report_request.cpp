// The report's command line: each option once (--code and --payee once per entry), the account
// anywhere among them, and only the options the report's questions ask for.
#include "brack2/report_request.h"

#include <algorithm>
#include <array>
#include <utility>

#include "formats/char_sets.h"
#include "platform/basic_text.h"
#include "platform/cp437.h"
#include "reports/catalogue.h"
#include "reports/payees.h"

namespace brack2 {
namespace {

constexpr std::array<std::pair<const char*, ReportFormat>, 9> kFormats = {{
    {"dos", ReportFormat::kDos},
    {"txt", ReportFormat::kTxt},
    {"csv", ReportFormat::kCsv},
    {"tsv", ReportFormat::kTsv},
    {"json", ReportFormat::kJson},
    {"html", ReportFormat::kHtml},
    {"dif", ReportFormat::kDif},
    {"grf", ReportFormat::kGrf},
    {"svg", ReportFormat::kSvg},
}};

// The payee question's field: up to 32 characters.
constexpr std::size_t kPayeeLength = 32;

[[noreturn]] void fail(ReportStatus status, const std::string& message) {
  throw ReportFailure(status, message);
}

ReportFormat format_of(const std::string& name) {
  for (const auto& [text, format] : kFormats) {
    if (name == text) return format;
  }
  fail(ReportStatus::kUnknownFormat,
       "unknown format " + name + " (dos, txt, csv, tsv, json, html, dif, grf or svg)");
}

// A payee as the payee question takes it: characters it accepts, at most 32 of them.
void check_payee(const std::string& utf8) {
  const std::string cp437 = plat::utf8_to_cp437(utf8);
  static const std::string accepted = formats::letter_chars() + formats::digit_chars() +
                                      formats::symbol_chars() + formats::national_chars() + "/, \"";
  const bool typable = plat::cp437_to_utf8(cp437) == utf8 &&
                       std::all_of(cp437.begin(), cp437.end(),
                                   [](char c) { return accepted.find(c) != std::string::npos; });
  if (!typable) fail(ReportStatus::kBadPayees, "the payee question does not take \"" + utf8 + "\"");
  if (cp437.empty()) fail(ReportStatus::kBadPayees, "an empty --payee ends the payee question");
  if (cp437.size() > kPayeeLength) {
    fail(ReportStatus::kBadPayees, "the payee \"" + utf8 + "\" is longer than 32 characters");
  }
}

bool combines(const reports::ReportDefinition& r) { return r.combines; }
bool asks_codes(const reports::ReportDefinition& r) { return r.asks_codes; }
bool asks_payees(const reports::ReportDefinition& r) { return r.asks_payees; }
bool has_exports(const reports::ReportDefinition& r) { return r.exports.has_value(); }
bool lacks_exports(const reports::ReportDefinition& r) { return !r.exports; }
bool any_report(const reports::ReportDefinition&) { return true; }

[[noreturn]] void unknown_report(const std::string& number) {
  fail(ReportStatus::kUnknownReport, "unknown report " + number + " (the reports are " +
                                         reports::report_range(any_report, " to ") + ")");
}

// The options the report's questions do not ask for are refused, not passed over.
void check_fits_report(const ReportRequest& r) {
  const reports::ReportDefinition& kind = *reports::find_report(r.report);
  const std::string report = "report " + std::to_string(r.report);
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
  if (!kind.asks_dates && (!r.from_date.empty() || !r.to_date.empty())) {
    fail(ReportStatus::kBadCommandLine,
         report + " asks for no dates" +
             (kind.reads == reports::Reads::kActivityLog ? " (it lists the activity log)" : ""));
  }
  const bool export_format = r.format == ReportFormat::kDif || r.format == ReportFormat::kGrf ||
                             r.format == ReportFormat::kSvg;
  if (export_format && !kind.exports) {
    fail(ReportStatus::kFormatRefused, std::string("--format ") + format_name(r.format) +
                                           " is for reports " + reports::report_list(has_exports) +
                                           " only, not " + report);
  }
  if (kind.asks_payees && r.payees.empty()) {
    fail(ReportStatus::kBadPayees,
         report + " needs the payees: --payee TEXT for each (--payee ALL for every one)");
  }
  if (r.payees.size() > static_cast<std::size_t>(reports::kMostPayees)) {
    fail(ReportStatus::kBadPayees, "the payee question takes at most 20 payees");
  }
  for (const std::string& p : r.payees) check_payee(p);
}

}  // namespace

const char* format_name(ReportFormat format) {
  for (const auto& [text, f] : kFormats) {
    if (f == format) return text;
  }
  return "";
}

const std::vector<plat::HelpLine>& report_options() {
  static const std::vector<plat::HelpLine> options = {
      {"--report N", "writes report N (" + reports::report_range(any_report) +
                         ") of ACCOUNT to standard output, asking nothing,"},
      {"", "with the report options below"},
      {"--code NAME", "a budget code to report, once for each (default: every code)"},
      {"--payee TEXT", "a payee the transactions begin with, or ALL, CHECKS, DEPOSITS, ATM,"},
      {"", "ATM DEPOSITS; once for each, up to 20 (reports " + reports::report_list(asks_payees) +
               " need one)"},
      {"--format FORMAT", "txt (default), dos, csv, tsv, json, html; dif, grf, svg (reports " +
                              reports::report_range(has_exports) + ")"},
      {"--output FILE", "writes FILE instead of standard output, whole or not at all"},
      {"--force", "lets --output replace a file that is there"},
  };
  return options;
}

const std::vector<plat::HelpLine>& report_statuses() {
  static const std::vector<plat::HelpLine> statuses = {
      {"10", "--report: an unknown report number"},
      {"11", "--report: an unknown format"},
      {"12", "--report: a format the report cannot give (dif, grf, svg for reports " +
                 reports::report_range(lacks_exports) + "; dos, dif, grf to a terminal)"},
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

ReportRequest parse_report_request(const std::vector<std::string>& args) {
  ReportRequest r;
  if (args.empty()) fail(ReportStatus::kBadCommandLine, "--report needs a report number");
  // A number as the catalogue writes it: digits, no leading zero.
  const std::string& number = args[0];
  const bool written =
      !number.empty() && number.size() <= 4 && number[0] != '0' &&
      std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; });
  if (!written || !reports::find_report(std::stoi(number))) unknown_report(number);
  r.report = std::stoi(number);
  bool format_given = false, account_given = false;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--force") {
      r.force = true;
      continue;
    }
    if (!a.starts_with("--")) {
      if (account_given) fail(ReportStatus::kBadCommandLine, "a second account name: " + a);
      r.account = a;
      account_given = true;
      continue;
    }
    static const std::vector<std::string> with_value = {"--second", "--from",   "--to",    "--code",
                                                        "--payee",  "--format", "--output"};
    if (std::find(with_value.begin(), with_value.end(), a) == with_value.end()) {
      fail(ReportStatus::kBadCommandLine, "unknown option " + a);
    }
    if (i + 1 == args.size()) fail(ReportStatus::kBadCommandLine, a + " needs a value");
    const std::string& value = args[++i];
    const auto once = [&](std::string& field) {
      if (!field.empty()) fail(ReportStatus::kBadCommandLine, a + " is given twice");
      if (value.empty()) fail(ReportStatus::kBadCommandLine, a + " needs a value");
      field = value;
    };
    if (a == "--second") {
      once(r.second);
    } else if (a == "--from") {
      once(r.from_date);
    } else if (a == "--to") {
      once(r.to_date);
    } else if (a == "--output") {
      once(r.output);
    } else if (a == "--code") {
      r.codes.push_back(value);
    } else if (a == "--payee") {
      r.payees.push_back(value);
    } else {
      if (format_given) fail(ReportStatus::kBadCommandLine, "--format is given twice");
      r.format = format_of(value);
      format_given = true;
    }
  }
  check_fits_report(r);
  return r;
}

}  // namespace brack2
