// Account fixtures for report tests.
#include "tests/report/account_fixture.h"

#include <cstdlib>
#include <numeric>
#include <optional>

#include "formats/account_format.h"
#include "formats/account_writer.h"
#include "formats/budget_codes.h"
#include "platform/dos_names.h"
#include "report/code_list.h"
#include "report/date_question.h"
#include "report/report_output.h"
#include "report/reports.h"
#include "tests/support/environment_variables.h"

namespace fixture {
namespace {

// A definition as versions before the version mark wrote it.
std::string def_text(const Account& a) {
  char balance[64];
  std::snprintf(balance, sizeof balance, "%.2f", a.opening_balance);
  return formats::definition_bytes({.title = a.description,
                                    .subtitle = a.subtitle,
                                    .opening_balance = balance,
                                    .next_check = 1001,
                                    .layout = a.layout,
                                    .version_mark = false});
}

// What a case runs on besides the settings: the run, and the range its reports get.
struct Case {
  explicit Case(const formats::HandOver& settings) : run(settings), start(run) {}
  rpt::ProgramRun run;
  rpt::ProgramStart start;
  rpt::DateRange range;
};

std::optional<Case>& this_case() {
  static std::optional<Case> c;
  return c;
}

}  // namespace

std::string record_bytes(const Txn& t, int layout) {
  formats::RecordFields f{.kind = t.kind,
                          .number = t.number,
                          .date = t.date,
                          .payee = t.payee,
                          .amount = t.amount,
                          .memo = t.memo,
                          .splits = {},
                          .cleared = t.cleared};
  for (const Split& s : t.splits) f.splits.emplace_back(s.code, s.amount);
  return formats::record_bytes(f, layout);
}

formats::HandOver& block() {
  static formats::HandOver settings;
  return settings;
}

rpt::ProgramRun& run() { return this_case()->run; }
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
  fixture::block() = formats::HandOver{};
  fixture::block().account.data_path = "D:\\";
  fixture::block().dates.today_date = "06-15-91";
  fixture::block().session.report_request = true;
  fixture::block().char_sets.file_name_chars =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz1234567890-!@#$%^&()_-{}'~";
  fixture::block().char_sets.letter_chars = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  fixture::block().screen.explode_window = false;  // most screen tests want the final frame only
  this_case().emplace(fixture::block());
}

void ReportTest::TearDown() {
  out().close_output_file();
  this_case().reset();
  testing_support::unset_variable("BRACK_DRIVES");
  plat::reset_drives_for_tests();
}

void ReportTest::write_account(const Account& a) {
  formats::AccountFiles files;
  std::string dta;
  for (const Txn& t : a.txns) dta += record_bytes(t, a.layout);
  files.dta = std::move(dta);
  std::vector<int> order = a.order;
  if (order.empty()) {
    int n = 0;
    for (const Txn& t : a.txns) {
      if (t.kind != '\\') order.push_back(++n);
    }
  }
  files.sor = formats::index_bytes(order);
  files.def = def_text(a);
  formats::AccountWriter("D:\\" + a.name).write(files);
}

void ReportTest::make_current(const Account& a) {
  write_account(a);
  formats::HandOver& b = fixture::block();
  b.account.account_file = "D:\\" + a.name + ".DTA";
  b.account.account_layout = a.layout;
  b.account.cleared_field = formats::record_layout(a.layout).cleared_field;
  b.account.field_widths = formats::record_layout(a.layout).field_widths;
  b.account.account_title = a.description;
  b.account.account_subtitle = a.subtitle;
  b.account.opening_balance = a.opening_balance;
  int count = 0;
  for (const Txn& t : a.txns) {
    if (t.kind != '\\') ++count;
  }
  b.account.record_count = a.order.empty() ? count : static_cast<int>(a.order.size());
  b.account.sort_index.assign(1, 0);
  if (a.order.empty()) {
    for (int i = 1; i <= b.account.record_count; ++i) b.account.sort_index.push_back(i);
  } else {
    b.account.sort_index.insert(b.account.sort_index.end(), a.order.begin(), a.order.end());
  }
}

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
