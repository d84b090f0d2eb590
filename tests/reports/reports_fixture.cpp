// The reports library's fixture.
#include "tests/reports/reports_fixture.h"

#include "formats/account_format.h"
#include "formats/budget_codes.h"
#include "formats/dates.h"
#include "platform/dos_names.h"
#include "tests/support/environment_variables.h"
#include "tests/support/headless_session.h"

namespace reports_fixture {

// Today's date is given twice, as 1991-06-15 for the program and as 06-15-91 in the settings, and
// the two must name the same day. The accounts object is made last, from settings that already
// hold the data path and the date. A derived fixture calls this before it writes files or changes
// settings.
void ReportsTest::SetUp() {
  data_dir = testing_support::temp_dir();
  testing_support::set_variable("BRACK_DRIVES", "D=" + data_dir);
  testing_support::set_variable("BRACK_TODAY", "1991-06-15");
  plat::reset_drives_for_tests();
  settings.account.data_path = "D:\\";
  settings.dates.today_date = "06-15-91";
  accounts_ = std::make_unique<reports::Accounts>(settings.account, settings.dates);
}

// The accounts object goes first, while D: is still mapped to the test's directory; only then is
// the mapping withdrawn.
void ReportsTest::TearDown() {
  accounts_.reset();
  testing_support::unset_variable("BRACK_DRIVES");
  plat::reset_drives_for_tests();
}

void ReportsTest::write_account(const Account& a) { testing_support::write_account("D:\\", a); }

void ReportsTest::make_current(const Account& a) {
  write_account(a);
  testing_support::fill_handover_account(settings.account, a, "D:\\");
}

// Codes are numbered from 1, so the first pair lands in slot 1 and slot 0 stays empty. The table
// is rebuilt from nothing, which also drops earlier marks: call this before mark.
void ReportsTest::set_codes(const std::vector<std::pair<std::string, int>>& list) {
  codes = reports::CodeTable{};
  codes.count = static_cast<int>(list.size());
  for (std::size_t i = 0; i < list.size(); ++i) {
    codes.name[i + 1] = formats::code_field(list[i].first);
    codes.type[i + 1] = list[i].second;
  }
}

// Marks add up over calls; a test that wants a new selection clears codes.mark itself.
void ReportsTest::mark(std::initializer_list<int> list) {
  for (const int c : list) codes.mark[static_cast<std::size_t>(c)] = formats::kCheckMark;
}

void ReportsTest::mark_all() {
  for (int c = 1; c <= codes.total(); ++c) mark({c});
}

// Reads the date format and today's date at the time of the call, so a test that changes either
// must do so first.
void ReportsTest::set_range(const std::string& low, const std::string& high) {
  const bool day_first = settings.dates.date_format_day_first;
  // The century of the years from today's date, as the date question takes it.
  range = reports::make_date_range(low, high, day_first,
                                   formats::date_parts(settings.dates.today_date, day_first).year);
}

// An empty name goes back to the current account alone.
void ReportsTest::combine(const std::string& name) { accounts_->name_second(name); }

// The answers are built anew from range, payees and codes at each call. They sit in a member, not
// a local, so they still exist while the caller uses the returned run; the next call replaces
// them.
reports::Run ReportsTest::run() {
  answers_.emplace(reports::Answers{range, payees, codes});
  return reports::run_of(settings, *accounts_, *answers_);
}

// The values follow the order of Txn's fields: kind, number, date, payee, amount, memo, splits.
// Number and memo stay empty, and a test sets cleared on the result itself.
Txn check(std::string date, std::string amount, std::vector<Split> splits, std::string payee) {
  return {'C', "", std::move(date), std::move(payee), std::move(amount), "", std::move(splits)};
}

Txn deposit(std::string date, std::string amount, std::vector<Split> splits, std::string payee) {
  return {'D', "", std::move(date), std::move(payee), std::move(amount), "", std::move(splits)};
}

}  // namespace reports_fixture
