// The reports library as values, without the report program: accounts written into a temp
// directory mapped as drive D:, the hand-over's parts as the main program fills them, the
// accounts and the answers of one report's run.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "formats/handover.h"
#include "reports/run.h"
#include "tests/support/account_files.h"

namespace reports_fixture {

using testing_support::Account;
using testing_support::Split;
using testing_support::Txn;

class ReportsTest : public ::testing::Test {
 protected:
  // D: a fresh data directory; a fixed date (BRACK_TODAY 1991-06-15); the settings' defaults
  // with the data path D:\ and today's date; no codes, no range, no payees.
  void SetUp() override;
  void TearDown() override;

  // Writes the account's files; make_current also fills the hand-over's account part for it.
  void write_account(const Account& a);
  void make_current(const Account& a);
  // The code table: names (padded to 10) and types, nothing marked; mark(c...) marks codes.
  void set_codes(const std::vector<std::pair<std::string, int>>& codes);
  void mark(std::initializer_list<int> codes);
  void mark_all();
  // The range as the date question leaves it (by the settings' date format).
  void set_range(const std::string& low, const std::string& high);
  // Combines the second account of that name (its files written before).
  void combine(const std::string& name);

  // The run over the settings, the accounts and the answers as they stand.
  reports::Run run();

  std::string data_dir;  // host path of D:\ (no trailing slash)
  formats::HandOver settings;
  reports::CodeTable codes;
  reports::DateRange range;
  reports::Payees payees;

 private:
  std::unique_ptr<reports::Accounts> accounts_;
  std::optional<reports::Answers> answers_;
};

// A record of the short layout in few words.
Txn check(std::string date, std::string amount, std::vector<Split> splits = {},
          std::string payee = "Payee");
Txn deposit(std::string date, std::string amount, std::vector<Split> splits = {},
            std::string payee = "Payee");

}  // namespace reports_fixture
