// Account fixtures for report tests: accounts (tests/support/account_files.h) written into a
// temp directory mapped as drive D:, and the hand-over block filled as the main program would
// fill it for the current account. ReportTest gives every test fresh settings and a fresh run of
// the report program over them (its session, output, accounts, key poll and screen).
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "report/date_question.h"
#include "report/program_run.h"
#include "report/report_output.h"
#include "report/session.h"
#include "tests/support/account_files.h"
#include "tests/support/headless_session.h"

namespace fixture {

// The accounts' values and their files (tests/support/account_files.h).
using testing_support::Account;
using testing_support::record_bytes;
using testing_support::Split;
using testing_support::Txn;

// The settings the tests' cases run with, reset for each case by ReportTest.
formats::HandOver& block();
// The run of the report program over block(), made afresh for each case by ReportTest.
rpt::ProgramRun& run();
// The run made afresh over block() as it stands now, for a case that changes what a run takes
// at its start (the screen's look, the translated keys).
void restart_run();
// The date range the tests give the reports (the menu asks it); empty for every case.
rpt::DateRange& report_range();
// The report's own questions and its routine, over report_range(), as the menu runs them after
// the dates.
void run_report(int report);
// The run's output, session and accounts.
rpt::Output& out();
rpt::Session& session();
reports::Accounts& accounts();

class ReportTest : public ::testing::Test {
 protected:
  // A fresh data directory mapped as D: (BRACK_DRIVES), the block reset to the suite's
  // defaults with data_path "D:\", a fixed date (BRACK_TODAY 1991-06-15).
  void SetUp() override;
  void TearDown() override;

  // Writes NAME.DTA, NAME.SOR and NAME.DEF (description, subtitle, opening balance, next
  // check number, layout flag) into the data directory, through the account writer.
  void write_account(const Account& a);
  // write_account, then the block as the main program fills it for the current account.
  void make_current(const Account& a);
  // The budget-code table (the session's): names (padded to 10 as the main program does) and types.
  void set_codes(const std::vector<std::pair<std::string, int>>& codes);
  std::string data_dir;  // host path of D:\ (no trailing slash)
  std::string host(const std::string& file_name) const { return data_dir + "/" + file_name; }
};

}  // namespace fixture
