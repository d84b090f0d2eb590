// An account to import bank files into, in a directory of the test's own: the sample's CHECKING
// without transactions (its 30 codes, an opening balance of 1523.75), today March 1, 2024; the
// built brack2 run on it, and what the reports and the files show afterwards.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "tests/journal/programs.h"

namespace bank {

// The account's files, the activity log and the record of imports, with their modification
// times, and whether a change left a backup.
struct Snapshot {
  std::map<std::string, std::string> bytes;
  std::map<std::string, std::int64_t> times;
  bool backup = false;
  bool operator==(const Snapshot&) const = default;
};

// A row of report 4 as its CSV gives it.
struct RegisterRow {
  std::string date, number, payee;  // ISO, as typed, UTF-8
  std::string amount, balance;      // signed from the account's side
  std::string cleared;              // "x" or ""
  bool operator==(const RegisterRow&) const = default;
};
std::ostream& operator<<(std::ostream& out, const RegisterRow& row);

class BankAccount {
 public:
  // sample_options: more options of brack2 --sample (--date-format dmy, --layout long).
  explicit BankAccount(const std::vector<std::string>& sample_options = {});

  programs::Run brack2(std::vector<std::string> args) const;
  void write(const std::string& name, const std::string& bytes) const;
  std::string read(const std::string& name) const;
  Snapshot snapshot() const;
  // Report 4's transactions from..to (date texts of the account's format).
  std::vector<RegisterRow> register_rows(const std::string& from, const std::string& to) const;
  // Report 1's totals from..to, in cents, of the codes that have any.
  std::map<std::string, long long> code_totals(const std::string& from,
                                               const std::string& to) const;

  std::string dir;

 private:
  programs::TodayIs today_{"2024-03-01"};
};

}  // namespace bank
