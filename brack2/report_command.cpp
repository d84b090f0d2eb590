// The report of the command line: the settings and answers as the interactive chain would have
// them, the report computed once into the bytes of its format as they are made, written whole.
#include "brack2/report_command.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string_view>

#include "brack2/account.h"
#include "brack2/date_options.h"
#include "brack2/report_request.h"
#include "brack2/start_settings.h"
#include "formats/account_records.h"
#include "formats/dates.h"
#include "formats/graph_file.h"
#include "formats/money.h"
#include "platform/basic_text.h"
#include "platform/clock.h"
#include "platform/cp437.h"
#include "platform/program.h"
#include "platform/run_error.h"
#include "platform/spool.h"
#include "platform/whole_file.h"
#include "reports/catalogue.h"
#include "reports/csv_rendering.h"
#include "reports/html_rendering.h"
#include "reports/json_rendering.h"
#include "reports/report_files.h"
#include "reports/report_table.h"
#include "reports/svg_chart.h"

namespace brack2 {
namespace {

[[noreturn]] void fail(ReportStatus status, const std::string& message) {
  throw ReportFailure(status, message);
}

// The first and the last day of the records the report reads: the current account's, and a
// combined second account's too.
struct RecordDays {
  std::optional<formats::DateParts> first, last;
};

RecordDays record_days(reports::Accounts& accounts, bool second, bool day_first, int this_year) {
  RecordDays days;
  // The records' date fields compared as their keys' numbers (in date_key_before's order).
  const formats::DateCoder coder(day_first, this_year);
  std::uint64_t first_code = 0, last_code = 0;
  for (const reports::Account which : {reports::Account::kCurrent, reports::Account::kSecond}) {
    if (which == reports::Account::kSecond && !second) break;
    const int count = accounts.count(which);
    for (int i = 1; i <= count; ++i) {
      const formats::Record t = accounts.fetch(which, i);
      const std::uint64_t code = coder.of_date(t.date());
      if (!days.first || code < first_code) {
        days.first = formats::parse_date(t.date(), day_first);
        first_code = code;
      }
      if (!days.last || last_code < code) {
        days.last = formats::parse_date(t.date(), day_first);
        last_code = code;
      }
    }
  }
  return days;
}

// The range of the report: the days given; at an end not given, the first or the last record
// the report reads (the whole account when none is given), but never past the other end given;
// the date question's offer (this year) for an account without records.
reports::DateRange date_range(const RangeEnds& given, reports::Accounts& accounts, bool second,
                              bool day_first) {
  const int year = plat::today().year;
  std::optional<std::string> low, high;
  if (given.low) low = formats::format_date(*given.low, day_first);
  if (given.high) high = formats::format_date(*given.high, day_first);
  if (!low || !high) {
    const RecordDays days = record_days(accounts, second, day_first, year);
    const auto before = [&](const std::string& a, const std::string& b) {
      return formats::date_key_before(formats::date_key(a, day_first),
                                      formats::date_key(b, day_first), year);
    };
    if (!low && days.first) {
      low = formats::format_date(*days.first, day_first);
      if (high && before(*high, *low)) low = high;
    }
    if (!high && days.last) {
      high = formats::format_date(*days.last, day_first);
      if (low && before(*high, *low)) high = low;
    }
  }
  return reports::make_date_range(low.value_or(reports::first_day_of_year(year)),
                                  high.value_or(reports::last_day_of_year(year, day_first)),
                                  day_first, year);
}

// A code name as given against the table's (padded) names: the same text, or failing that the
// same letters in another case.
int find_code(const reports::CodeTable& table, const std::string& given) {
  const std::string wanted = plat::utf8_to_cp437(given);
  int other_case = 0;
  for (int i = 1; i <= table.total(); ++i) {
    std::string name;
    formats::strip_trailing(table.name[static_cast<std::size_t>(i)], name);
    if (name == wanted) return i;
    if (!other_case && plat::upper_ascii(name) == plat::upper_ascii(wanted)) other_case = i;
  }
  return other_case;
}

// The code list as it comes up in a new session (sorted when the profile says so), with the
// codes given marked, or every code as its A key marks them.
reports::CodeTable marked_codes(const formats::HandOver& settings, const ReportRequest& r) {
  reports::CodeTable table = reports::code_table_of(settings);
  if (settings.options.sort_codes) reports::sort_code_list(table);
  for (int i = 1; i <= table.total(); ++i) {
    table.mark[static_cast<std::size_t>(i)] = r.codes.empty() ? formats::kCheckMark : "";
  }
  for (const std::string& given : r.codes) {
    const int code = find_code(table, given);
    if (code == 0) fail(ReportStatus::kUnknownCode, "the account has no code " + given);
    table.mark[static_cast<std::size_t>(code)] = formats::kCheckMark;
  }
  return table;
}

reports::Payees payees_of(const ReportRequest& r) {
  reports::Payees payees;
  for (const std::string& p : r.payees) payees.add(plat::utf8_to_cp437(p));
  return payees;
}

// The chart of a graph file, as the graph program draws it, under the account and the range.
std::string chart(const std::string& graph_file, const reports::ReportHeading& heading,
                  bool whole_file) {
  const formats::GraphFile graph = formats::read_graph(graph_file);
  const reports::ChartText text{"", heading.account_line + ", " + heading.subtitle};
  return whole_file ? reports::svg_chart(graph, text) : reports::svg_element(graph, text);
}

// The graph file of a report with exports, whole (the chart needs all of it).
std::string graph_file(const ReportRequest& r, const reports::Run& run) {
  std::string grf;
  reports::export_file(r.report, reports::ExportFile::kGrf, run,
                       [&](std::string_view bytes) { grf += bytes; });
  return grf;
}

// The report in its format, into the sink as it is made.
void write_report(const ReportRequest& r, const reports::Run& run, const reports::ByteSink& out) {
  const int year = plat::today().year;
  const auto heading = [&] { return reports::report_heading(r.report, run, year); };
  switch (r.format) {
    case ReportFormat::kDos:
      return reports::dos_text(r.report, run, out);
    case ReportFormat::kTxt:
      return reports::utf8_text(r.report, run, out);
    case ReportFormat::kPrint:
      return reports::printer_text(r.report, run, out);
    case ReportFormat::kCsv:
    case ReportFormat::kTsv: {
      reports::SeparatedValues values(r.format == ReportFormat::kCsv
                                          ? reports::SeparatedValues::Kind::kCsv
                                          : reports::SeparatedValues::Kind::kTsv,
                                      out);
      return reports::report_table(r.report, run, year, values);
    }
    case ReportFormat::kJson: {
      reports::JsonText json(heading(), out);
      reports::report_table(r.report, run, year, json);
      return json.finish();
    }
    case ReportFormat::kHtml: {
      const reports::ReportHeading h = heading();
      if (!reports::find_report(r.report)->exports) {
        reports::HtmlPage page(h, "", out);
        reports::report_table(r.report, run, year, page);
        return page.finish();
      }
      // The chart above the table, from the same computation: the summary's rows (a row a
      // code) are kept until the chart is drawn.
      reports::KeptTable table;
      std::string grf;
      reports::report_table(r.report, run, year, table, &grf);
      reports::HtmlPage page(h, chart(grf, h, false), out);
      table.hand_on(page);
      return page.finish();
    }
    case ReportFormat::kDif:
      return reports::export_file(r.report, reports::ExportFile::kDif, run, out);
    case ReportFormat::kGrf:
      return reports::export_file(r.report, reports::ExportFile::kGrf, run, out);
    case ReportFormat::kSvg:
      return out(chart(graph_file(r, run), heading(), true));
  }
}

// Why the output file cannot be written, in words.
std::string unwritable(const std::string& output, const plat::DosError& e) {
  if (e.number() == plat::err::kFileAlreadyOpen) {
    return output + " is one of the files the report reads: nothing written";
  }
  if (e.number() == plat::err::kPermissionDenied && plat::is_foreign_link(output)) {
    return output + " is a link another user owns: not followed, nothing written";
  }
  return output + " cannot be written: " + plat::error_text(e.number());
}

[[noreturn]] void output_there(const std::string& output) {
  fail(ReportStatus::kOutputExists, output + " is there: nothing written (--force replaces it)");
}

// Where the report goes: the --output file, written beside its name and taking the name's
// place when the report is whole (a pipe or a device written directly), or standard output by
// way of a spool, so that a report that fails part way writes nothing there either.
class ReportOutput {
 public:
  explicit ReportOutput(const ReportRequest& r) : output_(r.output), force_(r.force) {
    if (output_.empty()) return;
    try {
      file_.emplace(plat::OutputFile::create_host(output_));
    } catch (const plat::DosError& e) {
      fail(ReportStatus::kOutputUnwritable, unwritable(output_, e));
    }
  }

  void write(std::string_view bytes) {
    try {
      if (file_) {
        file_->write(bytes);
      } else {
        spool_.write(bytes);
      }
    } catch (const plat::DosError& e) {
      fail(ReportStatus::kOutputUnwritable,
           (file_ ? unwritable(output_, e)
                  : "the report cannot be held for standard output: " +
                        plat::error_text(e.number())));
    }
  }

  // The report is whole: the file takes its name's place (one made meanwhile by another run
  // is left as it is unless --force says so), or standard output gets it all.
  void finish() {
    try {
      if (file_) {
        file_->commit(force_ ? plat::Existing::kReplace : plat::Existing::kKeep);
      } else {
        spool_.send_to(STDOUT_FILENO);
      }
    } catch (const plat::DosError& e) {
      if (!file_) {
        fail(ReportStatus::kOutputUnwritable,
             "the report cannot be written to standard output: " + plat::error_text(e.number()));
      }
      if (e.number() == plat::err::kFileAlreadyExists) output_there(output_);
      fail(ReportStatus::kOutputUnwritable, unwritable(output_, e));
    }
  }

 private:
  std::string output_;
  bool force_;
  std::optional<plat::OutputFile> file_;
  plat::Spool spool_;
};

// The report, from the files the interactive program would read, into its output.
void run_report(const ReportRequest& r) {
  StartProfile read;
  try {
    read = read_start_profile(r.account);
  } catch (const ProfileError& e) {
    fail(ReportStatus::kProfileUnreadable, e.what());
  }
  const formats::Profile& profile = read.profile;
  const bool day_first = profile.date_format == formats::DateFormat::kDayMonthYear;
  const reports::ReportDefinition& kind = *reports::find_report(r.report);
  RangeEnds given;
  try {
    given = range_ends(r.range, day_first, plat::today());
  } catch (const BadDate& e) {
    fail(ReportStatus::kBadDate, e.what());
  }

  const std::string name = start_account_name(profile, r.account);
  if (name.empty())
    fail(ReportStatus::kAccountUnreadable, "no account given, and BRACK.PRO names none");
  formats::HandOver settings;
  try {
    settings = start_settings(profile, name);
  } catch (const AccountDamaged& e) {
    fail(ReportStatus::kRunTimeError, e.what());
  } catch (const AccountError& e) {
    fail(ReportStatus::kAccountUnreadable, e.what());
  }
  say_default_date_format(read);
  reports::Accounts accounts(settings.account, settings.dates);
  accounts.check_dates();
  if (!r.second.empty()) {
    try {
      accounts.name_second(plat::utf8_to_cp437(r.second));
    } catch (const plat::DosError& e) {
      fail(ReportStatus::kSecondUnreadable,
           "the second account " + r.second + " cannot be read: " + plat::error_text(e.number()));
    }
  }
  const reports::CodeTable codes = marked_codes(settings, r);
  ReportOutput output(r);
  try {
    const reports::DateRange range =
        kind.asks_dates
            ? date_range(given, accounts, kind.combines && accounts.combined(), day_first)
            : reports::DateRange{};
    const reports::Answers answers{range, payees_of(r), codes};
    write_report(r, reports::run_of(settings, accounts, answers),
                 [&](std::string_view bytes) { output.write(bytes); });
  } catch (const formats::AccountDamage& e) {
    fail(ReportStatus::kRunTimeError, host_path_of(e.file_name()) + " is damaged: " + e.fault() +
                                          " (" + plat::error_text(e.number()) + " in " +
                                          std::to_string(e.line()) + ")");
  } catch (const reports::UndatedRecord& e) {
    fail(ReportStatus::kRunTimeError, "record " + std::to_string(e.record) + " of " +
                                          host_path_of(e.file_name) + " has the date " +
                                          plat::cp437_to_utf8(e.date) + ", which is no date in " +
                                          date_format_source(read));
  } catch (const plat::DosError& e) {
    // What the interactive program shows on its bottom row, the number and the program line.
    fail(ReportStatus::kRunTimeError,
         plat::error_text(e.number()) + " in " + std::to_string(e.line()) +
             ", while the report read the " +
             (kind.reads == reports::Reads::kActivityLog ? "activity log" : "accounts"));
  } catch (const formats::GraphError& e) {
    fail(ReportStatus::kRunTimeError, std::string("the chart's graph file: ") + e.what());
  }
  output.finish();
}

// An output file that is there (a link too, even one that leads nowhere) is replaced only
// when --force says so; asked before the report is made, and again as it takes the name. A
// named pipe or a device is written, not replaced.
void refuse_existing_output(const ReportRequest& r) {
  struct stat st {};
  if (r.output.empty() || r.force || lstat(r.output.c_str(), &st) != 0) return;
  const bool written_directly =
      stat(r.output.c_str(), &st) == 0 && (S_ISFIFO(st.st_mode) || S_ISCHR(st.st_mode));
  if (!written_directly) output_there(r.output);
}

// An output that is the file standard output writes (/dev/stdout, /dev/fd/1) is standard
// output: it is written as standard output is, never replaced.
void take_standard_output(ReportRequest& r) {
  struct stat named {};
  struct stat out {};
  if (!r.output.empty() && stat(r.output.c_str(), &named) == 0 && fstat(STDOUT_FILENO, &out) == 0 &&
      named.st_dev == out.st_dev && named.st_ino == out.st_ino) {
    r.output.clear();
  }
}

// The disk file's bytes, the printer's and the exports are code page 437 with CR LF, for a
// file or a printer: on a terminal their control characters would act (a payee could retitle
// the window).
void refuse_file_bytes_on_a_terminal(const ReportRequest& r) {
  const bool file_bytes = r.format == ReportFormat::kDos || r.format == ReportFormat::kPrint ||
                          r.format == ReportFormat::kDif || r.format == ReportFormat::kGrf;
  if (file_bytes && r.output.empty() && isatty(STDOUT_FILENO)) {
    fail(ReportStatus::kFormatRefused,
         std::string("--format ") + format_name(r.format) +
             " is bytes for a file or a printer, not for a terminal: give --output FILE or send "
             "it into a pipe");
  }
}

}  // namespace

int report_command(const std::vector<std::string>& args) {
  try {
    ReportRequest request = parse_report_request(args);
    take_standard_output(request);
    refuse_file_bytes_on_a_terminal(request);
    refuse_existing_output(request);
    run_report(request);
  } catch (const ReportFailure& f) {
    std::fprintf(stderr, "%s: %s\n", plat::program_name(), f.what());
    return static_cast<int>(f.status);
  }
  return 0;
}

}  // namespace brack2
