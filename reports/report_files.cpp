// Whole reports from the catalogue's entries: the text through a pager whose lines go into the
// sink, the exports through their writers, the table through its columns.
#include "reports/report_files.h"

#include <stdexcept>
#include <string>

#include "platform/cp437.h"
#include "reports/catalogue.h"
#include "reports/printer_stream.h"

namespace reports {
namespace {

const ReportDefinition& report_of(int report) {
  const ReportDefinition* r = find_report(report);
  if (!r) throw std::invalid_argument("no report " + std::to_string(report));
  return *r;
}

// The lines of the pages as bytes: as they are with CR LF (the disk file), in UTF-8 with LF, or
// as the printer gets them.
enum class LineBytes { kDos, kUtf8, kPrinter };

class FileBytes : public PageTarget {
 public:
  FileBytes(LineBytes bytes, const formats::HandOver::Pages& pages, const ByteSink& out)
      : bytes_(bytes), pages_(pages), out_(out) {}
  void emit(const std::string& line) override {
    switch (bytes_) {
      case LineBytes::kDos:
        out_(line);
        out_("\r\n");
        break;
      case LineBytes::kUtf8:
        out_(line == kFormFeedLine ? line : plat::cp437_to_utf8(line));
        out_("\n");
        break;
      case LineBytes::kPrinter:
        out_(printer_bytes(printer_line(pages_, line)));
        break;
    }
  }

 private:
  LineBytes bytes_;
  const formats::HandOver::Pages& pages_;
  const ByteSink& out_;
};

// The whole report, ended as "End of Report" ends it unless N is answered (on the printer as
// in a file: the report program's printer is no screen).
void text_file(int report, const Run& run, LineBytes bytes, const ByteSink& out) {
  const ReportDefinition& r = report_of(report);
  FileBytes file(bytes, run.pages, out);
  Pager pager(run.pages, run.dates.today_date, file);
  pager.begin(report_titles(r, run));
  ReportSteps no_steps;
  r.print(run, pager, no_steps);
  pager.end(false, false);
}

// An export from its writer's lines: the header, the rows of the report's value, and the
// trailer; the table's rows (when asked) from the same computation.
void write_export(const ReportDefinition& r, ExportFile file, const Run& run, TableRows* table,
                  const IsoDates& dates, const ByteSink& out) {
  auto put = [&](std::string_view line) {
    out(line);
    out("\r\n");
  };
  DifWriter dif(put);
  GrfWriter grf(put);
  ExportTarget& target = file == ExportFile::kDif ? static_cast<ExportTarget&>(dif) : grf;
  target.table_header(*r.exports, marked_codes(run.answers));
  r.tabulate(run, dates, table, &target);
  target.table_end(*r.exports, r.title);
}

}  // namespace

void dos_text(int report, const Run& run, const ByteSink& out) {
  text_file(report, run, LineBytes::kDos, out);
}

void utf8_text(int report, const Run& run, const ByteSink& out) {
  text_file(report, run, LineBytes::kUtf8, out);
}

void printer_text(int report, const Run& run, const ByteSink& out) {
  text_file(report, run, LineBytes::kPrinter, out);
}

void export_file(int report, ExportFile file, const Run& run, const ByteSink& out) {
  const ReportDefinition& r = report_of(report);
  if (!r.exports) throw std::invalid_argument("no export of report " + std::to_string(report));
  write_export(r, file, run, nullptr, IsoDates(run.dates.date_format_day_first, 0), out);
}

void report_table(int report, const Run& run, int this_year, TableRows& rows,
                  std::string* graph_file) {
  const ReportDefinition& r = report_of(report);
  const IsoDates dates(run.dates.date_format_day_first, this_year);
  if (graph_file && r.exports) {
    write_export(r, ExportFile::kGrf, run, &rows, dates,
                 [&](std::string_view bytes) { *graph_file += bytes; });
  } else {
    r.tabulate(run, dates, &rows, nullptr);
  }
}

ReportHeading report_heading(int report, const Run& run, int this_year) {
  const ReportDefinition* r = find_report(report);
  ReportHeading h;
  if (!r) return h;
  h.report = report;
  const PageTitles titles = report_titles(*r, run);
  h.title = plat::cp437_to_utf8(titles.title_1);
  h.subtitle = plat::cp437_to_utf8(titles.title_2);
  h.account_line = plat::cp437_to_utf8(titles.title_3);
  h.accounts.push_back(
      {file_base(run.account.account_file), plat::cp437_to_utf8(run.account.account_title)});
  if (r->combines && run.accounts.combined()) {
    h.accounts.push_back({file_base(run.accounts.second().second_dta),
                          plat::cp437_to_utf8(run.accounts.second().second_description)});
  }
  if (r->asks_dates) {
    const IsoDates dates(run.dates.date_format_day_first, this_year);
    h.from = dates.iso(run.answers.range.low_date);
    h.to = dates.iso(run.answers.range.high_date);
  } else {
    h.subtitle.clear();
  }
  if (r->asks_codes) {
    h.codes.emplace();
    for (const int c : count_selected_codes(run.answers.codes)) {
      h.codes->push_back(text_of(run.answers.codes.name[static_cast<std::size_t>(c)]));
    }
  }
  if (r->asks_payees) {
    h.payees.emplace();
    for (const std::string& p : run.answers.payees.texts) {
      h.payees->push_back(plat::cp437_to_utf8(p));
    }
  }
  return h;
}

}  // namespace reports
