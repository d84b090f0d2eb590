// Bank downloads imported into an account, as a table of files: a US download with check
// numbers and the bank's balance (one of its checks typed into the account before), a file of
// debit and credit columns with "0.00" in the unused one, a European file (";", DD.MM.YYYY, a
// decimal comma, windows-1252 umlauts) into an account of day-first dates, a newest-first file
// with twins of a day. Each as report 4 lists it and as report 1 totals it, and the same CSV
// and rules through hledger give the same figures.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "imports/csv_import.h"
#include "tests/bank_import/bank_account.h"
#include "tests/report_command/report_tables.h"

namespace {

using bank::RegisterRow;

struct Download {
  const char* name;
  std::vector<std::string> sample_options;
  const char* typed;  // a journal imported before, "" none
  std::string csv, rules;
  const char *from, *to;  // the reports' range
  std::vector<RegisterRow> rows;
  const char* summary;
  // For hledger 1.25, which knows no encoding rule: the CSV in UTF-8 and the rules without it.
  std::string csv_utf8 = {}, rules_utf8 = {};
};

const std::vector<Download>& downloads() {
  static const std::vector<Download> all = {
      {"us_download",
       {},
       "2024-01-03 (1001) CITY WATER\n"
       "    Expenses:UTILITIES  $45.00\n"
       "    Assets:CHECKING\n",
       "\"Date\",\"Description\",\"Check Number\",\"Amount\",\"Balance\"\r\n"
       "\"01/05/2024\",\"CHECK 1001\",\"1001\",\"-45.00\",\"1478.75\"\r\n"
       "\"01/08/2024\",\"GROCERY OUTLET #12\",\"\",\"-82.17\",\"1396.58\"\r\n"
       "\"01/10/2024\",\"ACME PAYROLL\",\"\",\"1,200.00\",\"2,596.58\"\r\n"
       "\"01/12/2024\",\"CHECK 1002\",\"1002\",\"-19.99\",\"2,576.59\"\r\n",
       "skip 1\n"
       "fields date, description, code, amount, balance\n"
       "date-format %m/%d/%Y\n"
       "account1 Assets:CHECKING\n"
       "status *\n"
       "if GROCERY\n"
       " account2 Expenses:GROCERIES\n"
       "if %description PAYROLL\n"
       " account2 Income:SALARY\n",
       "01-01-24",
       "12-31-24",
       {{"2024-01-03", "1001", "CITY WATER", "-45.00", "1478.75", "x"},
        {"2024-01-08", "", "GROCERY OUTLET #12", "-82.17", "1396.58", "x"},
        {"2024-01-10", "", "ACME PAYROLL", "1200.00", "2596.58", "x"},
        {"2024-01-12", "1002", "CHECK 1002", "-19.99", "2576.59", "x"}},
       "CHECKING: 3 added, 1 cleared, 0 already imported\n"},
      {"debit_credit",
       {},
       "",
       "Date,Details,Debit,Credit,Balance\n"
       "07/12/2023,LODGMENT 529898,0.00,10.00,1533.75\n"
       "07/12/2023,PAYMENT,5.00,0.00,1528.75\n"
       "08/12/2023,INTEREST,,0.35,1529.10\n",
       "skip\n"
       "fields date, description, amount-out, amount-in, balance\n"
       "date-format %d/%m/%Y\n"
       "account1 Assets:CHECKING\n"
       "if INTEREST\n"
       " account2 Income:INTEREST\n",
       "01-01-23",
       "12-31-23",
       {{"2023-12-07", "", "LODGMENT 529898", "10.00", "1533.75", ""},
        {"2023-12-07", "", "PAYMENT", "-5.00", "1528.75", ""},
        {"2023-12-08", "", "INTEREST", "0.35", "1529.10", ""}},
       "CHECKING: 3 added, 0 cleared, 0 already imported\n"},
      {"european",
       {"--date-format", "dmy"},
       "",
       "Buchungstag;Empf\xE4nger;Verwendungszweck;Betrag\r\n"
       "02.01.2024;B\xE4"
       "ckerei M\xFCller;Br\xF6tchen;-12,50\r\n"
       "15.01.2024;Gehalt GmbH;Lohn Januar;2.345,67\r\n",
       "encoding windows-1252\n"
       "separator ;\n"
       "skip 1\n"
       "fields date, description, comment, amount\n"
       "date-format %d.%m.%Y\n"
       "decimal-mark ,\n"
       "account1 Assets:CHECKING\n"
       "if M\xC3\xBCller\n"
       " account2 Expenses:DINING OUT\n"
       "if Gehalt\n"
       " account2 Income:SALARY\n",
       "01-01-24",
       "31-12-24",
       {{"2024-01-02", "",
         "B\xC3\xA4"
         "ckerei M\xC3\xBCller",
         "-12.50", "1511.25", ""},
        {"2024-01-15", "", "Gehalt GmbH", "2345.67", "3856.92", ""}},
       "CHECKING: 2 added, 0 cleared, 0 already imported\n",
       "Buchungstag;Empf\xC3\xA4nger;Verwendungszweck;Betrag\r\n"
       "02.01.2024;B\xC3\xA4"
       "ckerei M\xC3\xBCller;Br\xC3\xB6tchen;-12,50\r\n"
       "15.01.2024;Gehalt GmbH;Lohn Januar;2.345,67\r\n",
       "separator ;\n"
       "skip 1\n"
       "fields date, description, comment, amount\n"
       "date-format %d.%m.%Y\n"
       "decimal-mark ,\n"
       "account1 Assets:CHECKING\n"
       "if M\xC3\xBCller\n"
       " account2 Expenses:DINING OUT\n"
       "if Gehalt\n"
       " account2 Income:SALARY\n"},
      {"newest_first_twins",
       {},
       "",
       "Date,Description,Amount\n"
       "2024-02-03,COFFEE SHOP,-3.50\n"
       "2024-02-03,COFFEE SHOP,-3.50\n"
       "2024-02-01,BOOKSTORE,-20.00\n",
       "skip 1\n"
       "fields date, description, amount\n"
       "newest-first\n"
       "account1 Assets:CHECKING\n"
       "if COFFEE\n"
       " account2 Expenses:DINING OUT\n"
       "if BOOK\n"
       " account2 Expenses:BOOKS\n",
       "01-01-24",
       "12-31-24",
       {{"2024-02-01", "", "BOOKSTORE", "-20.00", "1503.75", ""},
        {"2024-02-03", "", "COFFEE SHOP", "-3.50", "1500.25", ""},
        {"2024-02-03", "", "COFFEE SHOP", "-3.50", "1496.75", ""}},
       "CHECKING: 3 added, 0 cleared, 0 already imported\n"},
  };
  return all;
}

// What hledger's print gives of its input: the cents booked to each budget code (expenses
// positive, income positive) and to the account.
struct HledgerFigures {
  std::map<std::string, long long> by_code;
  long long to_account = 0;
};

HledgerFigures hledger_figures(const std::string& dir, std::vector<std::string> input) {
  input.insert(input.begin(), "hledger");
  input.insert(input.end(), {"print", "-O", "json"});
  const programs::Run printed = programs::run(dir, input);
  EXPECT_EQ(printed.exit_code, 0) << printed.err;
  HledgerFigures figures;
  for (const nlohmann::json& t : nlohmann::json::parse(printed.out)) {
    for (const nlohmann::json& p : t["tpostings"]) {
      const nlohmann::json& q = p["pamount"][0]["aquantity"];
      long long cents = q["decimalMantissa"].get<long long>();
      for (int places = q["decimalPlaces"].get<int>(); places < 2; ++places) cents *= 10;
      const std::string name = p["paccount"].get<std::string>();
      if (name == "Assets:CHECKING") {
        figures.to_account += cents;
      } else if (const std::string code = imports::budget_code_of(name); !code.empty()) {
        figures.by_code[code] += imports::budget_code_type(name) == 2 ? -cents : cents;
      }
    }
  }
  return figures;
}

class Downloads : public testing::TestWithParam<Download> {};

TEST_P(Downloads, ImportedAsReportsFourAndOneShowThem) {
  const Download& d = GetParam();
  const bank::BankAccount account(d.sample_options);
  if (*d.typed) {
    account.write("typed.journal", d.typed);
    ASSERT_EQ(account.brack2({"--import", "typed.journal"}).exit_code, 0);
  }
  account.write("bank.csv", d.csv);
  account.write("bank.csv.rules", d.rules);
  const programs::Run r = account.brack2({"--import", "bank.csv", "CHECKING"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.out, d.summary);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(account.register_rows(d.from, d.to), d.rows);

  // The same figures from hledger: the bank's items, and the codes of the check typed before
  // (the bank's item that cleared it books no code).
  if (!programs::on_path("hledger")) GTEST_SKIP() << "hledger is not installed";
  account.write("hledger.csv", d.csv_utf8.empty() ? d.csv : d.csv_utf8);
  account.write("hledger.rules", d.rules_utf8.empty() ? d.rules : d.rules_utf8);
  HledgerFigures figures =
      hledger_figures(account.dir, {"-f", "hledger.csv", "--rules-file", "hledger.rules"});
  if (*d.typed) {
    for (const auto& [code, cents] : hledger_figures(account.dir, {"-f", "typed.journal"}).by_code)
      figures.by_code[code] += cents;
  }
  EXPECT_EQ(account.code_totals(d.from, d.to), figures.by_code);
  EXPECT_EQ(tables::cents(d.rows.back().balance) - 152375, figures.to_account);
}

INSTANTIATE_TEST_SUITE_P(BankFiles, Downloads, testing::ValuesIn(downloads()),
                         [](const testing::TestParamInfo<Download>& p) { return p.param.name; });

}  // namespace
