// The whole chain of built programs at the edges: a report to a disk that fills, accounts at
// and past the 32,767 transactions the index can address, 201 budget codes, and the longest
// names the name fields take.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <sstream>

#include "tests/fault/brack2_run.h"
#include "tests/support/headless_session.h"

namespace {

using fault::Outcome;
using fault::run_brack2;
using fault::run_headless;
using testing_support::read_file;

constexpr int kRecord = 145;  // the short layout the sample writes by default

bool contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

class ChainLimits : public ::testing::Test {
 protected:
  void SetUp() override { accounts = testing_support::temp_dir() + "/accounts"; }

  void write_sample(const std::vector<std::string>& options) {
    std::vector<std::string> args = {"--sample", accounts};
    args.insert(args.end(), options.begin(), options.end());
    ASSERT_EQ(run_brack2(std::filesystem::path(accounts).parent_path(), args).exit_code, 0);
  }

  // Lines of a register that show a transaction (they start with the date).
  static int transaction_rows(const std::string& report) {
    static const std::regex row("^[0-9][0-9]-[0-9][0-9] ");
    std::istringstream in(report);
    int n = 0;
    for (std::string line; std::getline(in, line);) n += std::regex_search(line, row);
    return n;
  }

  std::string accounts;
};

constexpr const char* kMenuLine = "Select desired Report number";

// A report file that is the full device: the write fails and the general error handler shows
// the disk-full error; the next key goes back to the menu. A short report (whose lines all fit
// in the output buffer) fails before "End of Report" is shown, a long one in the middle of its
// pages.
TEST_F(ChainLimits, ReportToAFullDiskShowsTheErrorAndReturnsToTheMenu) {
  for (const char* transactions : {"40", "3000"}) {
    SCOPED_TRACE(transactions);
    std::filesystem::remove_all(accounts);
    write_sample({"--transactions", transactions});
    const std::string report = "4010180{Enter}123199{Enter}DF:\\FULL{Enter}Y";
    const Outcome failed = run_headless(accounts, report, "F=/dev");
    EXPECT_EQ(failed.exit_code, 3) << failed.errors;
    EXPECT_TRUE(failed.row(24).starts_with("                            61 in "))
        << failed.screen();
    EXPECT_TRUE(contains(failed.row(24), "...press any key")) << failed.screen();

    const Outcome back = run_headless(accounts, report + "x", "F=/dev");
    EXPECT_TRUE(contains(back.screen(), kMenuLine)) << back.screen();
    EXPECT_FALSE(contains(back.screen(), " 61 in ")) << back.screen();
  }
}

TEST_F(ChainLimits, AccountOfThe32767TransactionsTheIndexAddresses) {
  write_sample({"--transactions", "32767"});
  const Outcome r = run_headless(accounts, "4010180{Enter}123199{Enter}DREG.TXT{Enter}{Enter}");
  EXPECT_TRUE(contains(r.screen(), kMenuLine)) << r.screen() << r.errors;

  const std::string dta = read_file(accounts + "/CHECKING.DTA");
  ASSERT_EQ(dta.size(), std::size_t{32768} * kRecord);  // and the end mark
  int shown = 0;                                        // the register leaves voided checks out
  for (std::size_t at = 0; at + kRecord < dta.size(); at += kRecord) {
    shown += dta.compare(at + 17, 4, "VOID") != 0;
  }
  EXPECT_EQ(transaction_rows(read_file(accounts + "/REG.TXT")), shown);
}

// One record past the limit: the main program refuses the account with its message, and the
// reports refuse it as a second account with the bad record number error, never reading
// through an index entry that cannot name the record.
TEST_F(ChainLimits, AccountPastTheLimitGivesAMessage) {
  write_sample({"--transactions", "32767"});
  const std::string past = accounts + "/PAST";
  std::filesystem::create_directories(past);
  std::string dta = read_file(accounts + "/CHECKING.DTA");
  dta.replace(dta.size() - kRecord, kRecord, dta.substr(0, kRecord));  // the end mark overwritten
  testing_support::write_file(past + "/CHECKING.DTA", dta);
  testing_support::write_file(past + "/CHECKING.SOR",
                              read_file(accounts + "/CHECKING.SOR") + std::string("\x00\x80", 2));
  std::filesystem::copy_file(accounts + "/CHECKING.DEF", past + "/CHECKING.DEF");

  const Outcome refused = run_brack2(past, {"CHECKING"});
  EXPECT_EQ(refused.exit_code, 2);
  EXPECT_TRUE(contains(refused.errors, "CHECKING.DTA holds more than 32767 transactions"))
      << refused.errors;

  const Outcome combined = run_headless(
      accounts, "CPAST\\CHECKING{Enter}1010180{Enter}123199{Enter}A{F10}DSUM.TXT{Enter}");
  EXPECT_TRUE(combined.row(24).starts_with("                            63 in "))
      << combined.screen();
}

// All 201 codes marked: report 1 has a line for every one of them.
TEST_F(ChainLimits, TwoHundredAndOneCodes) {
  write_sample({"--transactions", "300", "--codes", "201"});
  const Outcome r = run_headless(accounts, "1{Enter}{Enter}A{F10}DSUM.TXT{Enter}{Enter}");
  EXPECT_TRUE(contains(r.screen(), kMenuLine)) << r.screen() << r.errors;
  const std::string report = read_file(accounts + "/SUM.TXT");
  std::istringstream codes(read_file(accounts + "/CHECKING.BGT"));
  int n = 0;
  for (std::string line; std::getline(codes, line); ++n) {
    const std::string name = line.substr(0, line.find(','));
    EXPECT_TRUE(contains(report, " " + name + " ")) << name;
  }
  EXPECT_EQ(n, 201);

  // A code list past the limit is refused by the main program.
  testing_support::write_file(accounts + "/CHECKING.BGT",
                              read_file(accounts + "/CHECKING.BGT") + "ONE MORE,1\r\n");
  const Outcome refused = run_brack2(accounts, {"CHECKING"});
  EXPECT_EQ(refused.exit_code, 2);
  EXPECT_TRUE(contains(refused.errors, "holds more than 201 codes")) << refused.errors;
}

// The output file name field takes 70 characters and the second account's 55: names of
// exactly that length, directories and all, are used as typed.
TEST_F(ChainLimits, LongestNamesTheFieldsTake) {
  write_sample({"--transactions", "60"});
  const std::string out_dir = "F:\\REPORTS\\OF_THE\\LONGEST\\NAMES\\THAT\\FIT\\";
  const std::string out_name = out_dir + std::string(70 - out_dir.size() - 4, 'R') + ".TXT";
  ASSERT_EQ(out_name.size(), 70u);
  const std::string second_dir = "F:\\SECOND\\ACCOUNT\\IS\\KEPT\\DEEP\\DOWN\\";
  const std::string second_name = second_dir + std::string(55 - second_dir.size(), 'S');
  ASSERT_EQ(second_name.size(), 55u);

  const std::string root = std::filesystem::path(accounts).parent_path().string() + "/f";
  auto host = [&](std::string dos) {
    for (char& c : dos) c = c == '\\' ? '/' : c;
    return root + "/" + dos.substr(3);
  };
  std::filesystem::create_directories(host(out_dir));
  std::filesystem::create_directories(host(second_dir));
  for (const char* ext : {".DEF", ".DTA", ".SOR", ".BGT"}) {
    std::filesystem::copy_file(accounts + "/SAVINGS" + ext, host(second_name) + ext);
  }

  const Outcome r = run_headless(
      accounts,
      "C" + second_name + "{Enter}1010180{Enter}123199{Enter}A{F10}D" + out_name + "{Enter}{Enter}",
      "F=" + root);
  EXPECT_TRUE(contains(r.screen(), "(2nd = " + second_name.substr(0, 20))) << r.screen();
  const std::string report = read_file(host(out_name));
  EXPECT_TRUE(contains(report, "Savings")) << report.substr(0, 600);
}

}  // namespace
