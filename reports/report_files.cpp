// Whole reports as the report program's files: the text through a pager whose lines go into
// the sink, the exports through their writers.
#include "reports/report_files.h"

#include <stdexcept>
#include <string>

#include "platform/cp437.h"
#include "reports/catalogue.h"
#include "reports/report_text.h"

namespace reports {
namespace {

// The lines of the pages as a file's bytes: as they are with CR LF, or in UTF-8 with LF.
class FileBytes : public PageTarget {
 public:
  FileBytes(bool utf8, const ByteSink& out) : utf8_(utf8), out_(out) {}
  void emit(const std::string& line) override {
    if (!utf8_) {
      out_(line);
      out_("\r\n");
    } else {
      out_(line == kFormFeedLine ? line : plat::cp437_to_utf8(line));
      out_("\n");
    }
  }

 private:
  bool utf8_;
  const ByteSink& out_;
};

// The body of the report after its titles, as the report program prints it.
void print_body(int report, Run& run, const Answers& answers, Pager& pager,
                ExportTarget* export_target) {
  switch (report) {
    case 1:
    case 3:
      print_code_totals(code_totals(run, answers, report == 3), pager, export_target);
      return;
    case 2:
      print_monthly_summary(monthly_summary(run, answers), run.settings, pager, export_target);
      return;
  }
  pager.print_page_header();
  switch (report) {
    case 4: {
      RegisterText text(pager);
      register_rows(run, answers.range, text);
      break;
    }
    case 5: {
      UnclearedText text(pager);
      uncleared_rows(run, answers.range, text);
      break;
    }
    case 6:
    case 8: {
      CodeListText text(run.settings, pager);
      code_list_rows(run, answers, report == 6 ? Listing::kCodes : Listing::kPayeesAndCodes, text);
      break;
    }
    case 7: {
      PayeeListText text(pager);
      payee_rows(run, answers, text);
      break;
    }
    case 9: {
      ActivityText text(pager);
      activity_rows(run, text);
      break;
    }
  }
}

// The whole report into the target, ended as "End of Report" ends it unless N is answered.
void print_report(int report, Run& run, const Answers& answers, PageTarget& target,
                  ExportTarget* export_target = nullptr) {
  Pager pager(run.settings, target);
  pager.begin(report_titles(report, run, answers.range));
  print_body(report, run, answers, pager, export_target);
  pager.end(false, false);
}

void text_file(int report, Run& run, const Answers& answers, bool utf8, const ByteSink& out) {
  if (!find_report_kind(report)) throw std::invalid_argument("no report " + std::to_string(report));
  FileBytes file(utf8, out);
  print_report(report, run, answers, file);
}

// The text's lines, which an export does not write.
class NoLines : public PageTarget {
 public:
  void emit(const std::string& /*line*/) override {}
};

}  // namespace

void dos_text(int report, Run& run, const Answers& answers, const ByteSink& out) {
  text_file(report, run, answers, false, out);
}

void utf8_text(int report, Run& run, const Answers& answers, const ByteSink& out) {
  text_file(report, run, answers, true, out);
}

void export_file(int report, ExportFile file, Run& run, const Answers& answers,
                 const ByteSink& out) {
  const ReportKind* kind = find_report_kind(report);
  if (!kind || !kind->exports)
    throw std::invalid_argument("no export of report " + std::to_string(report));
  auto put = [&](std::string_view line) {
    out(line);
    out("\r\n");
  };
  DifWriter dif(put);
  GrfWriter grf(put);
  ExportTarget& target = file == ExportFile::kDif ? static_cast<ExportTarget&>(dif) : grf;
  target.table_header(report == 2 ? ExportShape::kTwelveMonths : ExportShape::kOneValue,
                      static_cast<int>(count_selected_codes(answers.codes).size()));
  NoLines no_lines;
  print_report(report, run, answers, no_lines, &target);
}

}  // namespace reports
