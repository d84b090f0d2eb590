// Account fixtures for report tests.
#include "tests/report/account_fixture.h"

#include <optional>

#include "formats/budget_codes.h"
#include "platform/dos_names.h"
#include "report/code_list.h"
#include "report/date_question.h"
#include "report/report_output.h"
#include "report/reports.h"
#include "tests/support/environment_variables.h"

namespace fixture {
namespace {

// What a case runs on besides the settings: the run, and the range its reports get.
struct Case {
  // start is built from run, so run has to stay declared before it: members are initialised in the
  // order of their declaration.
  explicit Case(const formats::HandOver& settings) : run(settings), start(run) {}
  rpt::ProgramRun run;
  rpt::ProgramStart start;
  rpt::DateRange range;
};

// Empty except between SetUp and TearDown. The accessors below dereference it unchecked, so they
// may be called only while a case is set up.
std::optional<Case>& this_case() {
  static std::optional<Case> c;
  return c;
}

}  // namespace

formats::HandOver& block() {
  static formats::HandOver settings;
  return settings;
}

rpt::ProgramRun& run() { return this_case()->run; }
// The range lives in the case too and comes back empty, as do the codes set in the session: set
// both after this call.
void restart_run() {
  this_case().reset();
  this_case().emplace(block());
}
rpt::DateRange& report_range() { return this_case()->range; }
rpt::Output& out() { return run().out; }
rpt::Session& session() { return run().session; }
reports::Accounts& accounts() { return run().accounts; }

void run_report(int report) {
  rpt::run_report(*reports::find_report(report), report_range(), run());
}

void ReportTest::SetUp() {
  data_dir = testing_support::temp_dir();
  testing_support::set_variable("BRACK_DRIVES", "D=" + data_dir);
  testing_support::set_variable("BRACK_TODAY", "1991-06-15");
  plat::reset_drives_for_tests();
  // The block is static and outlives each test, so it is replaced whole before the fields are
  // filled.
  fixture::block() = formats::HandOver{};
  fixture::block().account.data_path = "D:\\";
  fixture::block().dates.today_date = "06-15-91";
  fixture::block().session.report_request = true;
  fixture::block().char_sets.file_name_chars =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz1234567890-!@#$%^&()_-{}'~";
  fixture::block().char_sets.letter_chars = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  fixture::block().screen.explode_window = false;  // most screen tests want the final frame only
  // Made last, since a run takes some settings at its start; a test that changes those later needs
  // restart_run().
  this_case().emplace(fixture::block());
}

// out() reaches through the case, so the file is closed before the case is reset.
void ReportTest::TearDown() {
  out().close_output_file();
  this_case().reset();
  testing_support::unset_variable("BRACK_DRIVES");
  plat::reset_drives_for_tests();
}

void ReportTest::write_account(const Account& a) { testing_support::write_account("D:\\", a); }

void ReportTest::make_current(const Account& a) {
  write_account(a);
  testing_support::fill_handover_account(fixture::block().account, a, "D:\\");
}

// The table counts from 1: codes[0] goes to slot 1. Marks are cleared, so a test marks its codes
// after this call.
void ReportTest::set_codes(const std::vector<std::pair<std::string, int>>& codes) {
  rpt::CodeTable& t = session().codes;
  t.count = static_cast<int>(codes.size());
  for (int i = 0; i < t.count; ++i) {
    t.name[i + 1] = formats::code_field(codes[i].first);
    t.type[i + 1] = codes[i].second;
    t.mark[i + 1].clear();
  }
}

}  // namespace fixture
