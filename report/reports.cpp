// The questions of a report, its destination, and the screen around its pages.
#include "report/reports.h"

#include <optional>
#include <utility>

#include "platform/basic_text.h"
#include "report/code_list.h"
#include "report/payee_question.h"
#include "report/screen.h"

namespace rpt {
namespace {

// The screen while a report runs: the reading window with the number of the record being
// read, the clears before the pages, "Searching..." at the top while report 5 looks for its
// next line; the chosen sink takes the export's rows. The activity log goes out of the
// session's hands as the report reads it (the main program opens it again).
class ScreenSteps : public reports::ReportSteps {
 public:
  ScreenSteps(const reports::ReportDefinition& report, ProgramRun& run)
      : report_(report), run_(run), colours_(run.settings.colours) {}

  void reading_begins() override { clear_screen_filled(); }
  void account_started() override { show_reading_window(colours_); }
  // The number of every few hundredth record, and of the last: a number written for each
  // record would cost a fifth of the reading, and the display shows a few a second at most.
  void record_read(int i) override {
    if (i % kCounterStep == 0) show_count(i);
  }
  void account_read(int count) override {
    if (count > 0) show_count(count);
  }
  void pages_begin() override { clear_screen_plain(); }
  void lines_begin() override {
    locate(24, 1);
    if (report_.reads == reports::Reads::kActivityLog) run_.session.log_open = false;
  }
  void searching() override {
    print_at("Searching...", 0, 1, 35, colours_.main_menu_highlite_color);
  }
  reports::ExportTarget* export_target() override { return run_.out.sink(); }

 private:
  const reports::ReportDefinition& report_;
  ProgramRun& run_;
  static constexpr int kCounterStep = 256;

  void show_count(int i) {
    print_at(plat::int_text(i, count_), 0, 9, 42, colours_.main_menu_highlite_color);
  }

  const formats::HandOver::Colours& colours_;
  plat::IntTextBuffer count_;
};

// The codes (the list marked as the hand-over says), then the payees; false on Esc.
bool ask_questions(const reports::ReportDefinition& report, ProgramRun& run,
                   reports::Payees& payees) {
  const formats::HandOver& s = run.settings;
  if (report.asks_codes) {
    clear_screen_filled();
    run.session.list_mode = s.options.list_mark_setting;
    if (select_codes(s, run.session.codes, run.session.list_mode).key == s.keys.esc_key) {
      return false;
    }
  }
  if (report.asks_payees) {
    std::optional<Payees> asked = ask_payees(s);
    if (!asked) return false;
    payees = std::move(*asked);
  }
  return true;
}

}  // namespace

void run_report(const reports::ReportDefinition& report, const reports::DateRange& range,
                ProgramRun& run) {
  reports::Answers answers{range, {}, run.session.codes};
  if (!ask_questions(report, run, answers.payees)) return;
  const reports::Run report_run = reports::run_of(run.settings, run.accounts, answers);
  Output& out = run.out;
  out.begin_report(reports::report_titles(report, report_run));
  // A question of the report's own left its window on the screen.
  if (report.asks_codes || report.asks_payees) clear_screen_filled();
  if (report.exports) {
    out.ask_destination();
    if (!out.sink()) return;
    out.sink()->table_header(*report.exports, reports::marked_codes(answers));
  } else if (!out.ask_destination_no_export()) {
    return;
  }
  ScreenSteps steps(report, run);
  report.print(report_run, out.pager(), steps);
  out.end_report();
}

}  // namespace rpt
