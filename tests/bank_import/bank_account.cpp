/*
 * Sets up a sample account in a directory, runs the built program on it and gathers what its files
 * and reports show, so that a test can compare plain values. The constructor makes the directory,
 * and later runs, reads and writes go there. The two report methods run the program with CSV
 * output and pick out the rows they need by field count and first field.
 */
#include "tests/bank_import/bank_account.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <ostream>

#include "tests/report_command/report_tables.h"
#include "tests/support/headless_session.h"

namespace bank {

std::ostream& operator<<(std::ostream& out, const RegisterRow& r) {
  return out << r.date << "," << r.number << "," << r.payee << "," << r.amount << "," << r.balance
             << "," << r.cleared;
}

// The directory is made in the body because today_ is built before the body runs. An initializer
// for dir would run ahead of today_, which is declared after it.
BankAccount::BankAccount(const std::vector<std::string>& sample_options) {
  std::vector<std::string> options = {"--transactions", "0"};
  options.insert(options.end(), sample_options.begin(), sample_options.end());
  dir = programs::sample(options);
}

programs::Run BankAccount::brack2(std::vector<std::string> args) const {
  args.insert(args.begin(), programs::bin("brack2"));
  return programs::run(dir, args);
}

void BankAccount::write(const std::string& name, const std::string& bytes) const {
  testing_support::write_file(dir + "/" + name, bytes);
}

std::string BankAccount::read(const std::string& name) const {
  return testing_support::read_file(dir + "/" + name);
}

Snapshot BankAccount::snapshot() const {
  Snapshot s;
  for (const char* name : {"CHECKING.DEF", "CHECKING.DTA", "CHECKING.SOR", "CHECKING.BGT",
                           "CHECKING.IMP", "ACTIVITY.LOG"}) {
    const std::string path = dir + "/" + name;
    struct stat st {};
    // A missing file is left out of both maps, so a file that appears or vanishes makes two
    // snapshots differ.
    if (stat(path.c_str(), &st) != 0) continue;
    s.bytes[name] = read(name);
    s.times[name] = st.st_mtim.tv_sec * 1'000'000'000LL + st.st_mtim.tv_nsec;
  }
  s.backup = std::filesystem::exists(dir + "/CHECKING.BACKUP");
  return s;
}

std::vector<RegisterRow> BankAccount::register_rows(const std::string& from,
                                                    const std::string& to) const {
  const programs::Run r =
      brack2({"--report", "4", "CHECKING", "--from", from, "--to", to, "--format", "csv"});
  // A failed run is recorded but does not stop here; the rows found are still returned.
  EXPECT_EQ(r.exit_code, 0) << r.err;
  std::vector<RegisterRow> rows;
  for (const std::vector<std::string>& f : tables::read_csv(r.out)) {
    if (f.size() == 7 && f[0] == "transaction")
      rows.push_back({f[1], f[2], f[3], f[4], f[5], f[6]});
  }
  return rows;
}

std::map<std::string, long long> BankAccount::code_totals(const std::string& from,
                                                          const std::string& to) const {
  const programs::Run r =
      brack2({"--report", "1", "CHECKING", "--from", from, "--to", to, "--format", "csv"});
  EXPECT_EQ(r.exit_code, 0) << r.err;
  std::map<std::string, long long> totals;
  for (const std::vector<std::string>& f : tables::read_csv(r.out)) {
    if (f.size() != 5 || f[0] != "code") continue;
    const long long cents = tables::cents(f[2] == "income" ? f[4] : f[3]);
    // Zero totals are dropped, so an expected map names just the codes with money booked.
    if (cents != 0) totals[f[1]] = cents;
  }
  return totals;
}

}  // namespace bank
