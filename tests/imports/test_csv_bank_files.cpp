// Bank downloads read by their rules, as a table of files: what each item becomes, and the
// same figures from hledger reading the same CSV and rules.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "imports/csv_import.h"
#include "imports/csv_rules.h"
#include "tests/journal/programs.h"
#include "tests/support/headless_session.h"

namespace {

using imports::BankItem;

struct Expected {
  const char* date;  // ISO
  long long cents;
  const char* payee;  // code page 437
  const char* number;
  const char* code;  // the budget code of the whole amount; "" none
  int line;
};

// One download with its rules and the items expected of it. The last two strings stay empty where
// hledger can read csv and rules as they are; the hledger test then falls back to those.
struct BankFile {
  const char* name;
  std::string csv, rules;
  std::vector<Expected> items;
  // For hledger: the CSV in UTF-8 and the rules without the lines of our own (hledger 1.25
  // knows no encoding rule).
  std::string csv_utf8, rules_for_hledger;
};

const std::vector<BankFile>& bank_files() {
  // Built at the first call, so the suite's instantiation can use it during static initialisation.
  // Two tests below pick files by index, 0 and 3: add new files at the end.
  static const std::vector<BankFile> files = {
      {"us_download",
       "\"Date\",\"Description\",\"Check Number\",\"Amount\",\"Balance\"\r\n"
       "\"01/05/2024\",\"CHECK 1001\",\"1001\",\"-45.00\",\"955.00\"\r\n"
       "\"01/08/2024\",\"GROCERY OUTLET #12\",\"\",\"-82.17\",\"872.83\"\r\n"
       "\"01/10/2024\",\"ACME PAYROLL\",\"\",\"1,200.00\",\"2,072.83\"\r\n"
       "\"01/12/2024\",\"CHECK 1002\",\"1002\",\"-19.99\",\"2,052.84\"\r\n",
       "# a typical US download\n"
       "skip 1\n"
       "fields date, description, code, amount, balance\n"
       "date-format %m/%d/%Y\n"
       "account1 assets:checking\n"
       "if GROCERY\n"
       " account2 expenses:GROCERY\n"
       "if %description PAYROLL\n"
       " account2 Income:SALARY\n",
       {{"2024-01-05", -4500, "CHECK 1001", "1001", "", 2},
        {"2024-01-08", -8217, "GROCERY OUTLET #12", "", "GROCERY", 3},
        {"2024-01-10", 120000, "ACME PAYROLL", "", "SALARY", 4},
        {"2024-01-12", -1999, "CHECK 1002", "1002", "", 5}},
       "",
       ""},
      {"debit_credit",
       "Date,Details,Debit,Credit,Balance\n"
       "07/12/2023,LODGMENT 529898,0.00,10.00,131.21\n"
       "07/12/2023,PAYMENT,5.00,0.00,126.21\n"
       "08/12/2023,INTEREST,,0.35,126.56\n",
       "skip\n"
       "fields date, description, amount-out, amount-in, balance\n"
       "date-format %d/%m/%Y\n",
       {{"2023-12-07", 1000, "LODGMENT 529898", "", "", 2},
        {"2023-12-07", -500, "PAYMENT", "", "", 3},
        {"2023-12-08", 35, "INTEREST", "", "", 4}},
       "",
       ""},
      {"european",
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
       "if M\xC3\xBCller\n"
       " account2 Expenses:FOOD\n",
       {{"2024-01-02", -1250,
         "B\x84"
         "ckerei M\x81ller",
         "", "FOOD", 2},
        {"2024-01-15", 234567, "Gehalt GmbH", "", "", 3}},
       "Buchungstag;Empf\xC3\xA4nger;Verwendungszweck;Betrag\r\n"
       "02.01.2024;B\xC3\xA4"
       "ckerei M\xC3\xBCller;Br\xC3\xB6tchen;-12,50\r\n"
       "15.01.2024;Gehalt GmbH;Lohn Januar;2.345,67\r\n",
       "separator ;\n"
       "skip 1\n"
       "fields date, description, comment, amount\n"
       "date-format %d.%m.%Y\n"
       "decimal-mark ,\n"
       "if M\xC3\xBCller\n"
       " account2 Expenses:FOOD\n"},
      {"newest_first_twins",
       "Date,Description,Amount\n"
       "2024-02-03,COFFEE SHOP,-3.50\n"
       "2024-02-03,COFFEE SHOP,-3.50\n"
       "2024-02-01,BOOKSTORE,-20.00\n",
       "skip 1\nfields date, description, amount\n",
       {{"2024-02-01", -2000, "BOOKSTORE", "", "", 4},
        {"2024-02-03", -350, "COFFEE SHOP", "", "", 3},
        {"2024-02-03", -350, "COFFEE SHOP", "", "", 2}},
       "",
       ""},
  };
  return files;
}

// Errors in the rules and in the CSV go to the same problems, so a caller checks once after both
// steps.
std::vector<BankItem> read(const BankFile& f, imports::Problems& problems) {
  const imports::CsvRules rules =
      imports::parse_rules(f.rules, "bank.csv.rules", imports::read_host_file, problems);
  return imports::read_csv(f.csv, "bank.csv", rules, 2026, problems);
}

class BankFiles : public testing::TestWithParam<BankFile> {};

// Items and expectations are paired by index, which makes the order of the items part of what is
// tested.
TEST_P(BankFiles, ItemsAsTheBankGaveThem) {
  const BankFile& f = GetParam();
  imports::Problems problems;
  const std::vector<BankItem> items = read(f, problems);
  ASSERT_FALSE(problems.has_errors()) << problems.text();
  // Must stop the test on a mismatch, since the loop indexes f.items by the count of the items
  // read.
  ASSERT_EQ(items.size(), f.items.size());
  for (std::size_t i = 0; i < items.size(); ++i) {
    const BankItem& item = items[i];
    const Expected& e = f.items[i];
    SCOPED_TRACE(e.payee);
    EXPECT_EQ(formats::iso_date(item.date), e.date);
    EXPECT_EQ(item.cents, e.cents);
    // Compares bytes: the windows-1252 \xFC of the european file must arrive as \x81, its code
    // page 437 form.
    EXPECT_EQ(item.payee, e.payee);
    EXPECT_EQ(item.number, e.number);
    EXPECT_EQ(item.place.file, "bank.csv");
    EXPECT_EQ(item.place.line, e.line);
    // An item that no rule gives a second account still has one entry, with an empty code and the
    // whole amount: CHECK 1001 gives "" and -4500.
    ASSERT_EQ(item.codes.size(), 1u) << "the one posting against the account";
    EXPECT_EQ(item.codes[0].code, e.code);
    EXPECT_EQ(item.codes[0].cents, e.cents);
  }
}

// Checks the reader against an independent one, with hledger's own output as the expectation
// instead of the table's.
TEST_P(BankFiles, HledgerReadsTheSameFigures) {
  if (!programs::on_path("hledger")) GTEST_SKIP() << "hledger is not installed";
  const BankFile& f = GetParam();
  const std::string dir = testing_support::temp_dir();
  testing_support::write_file(dir + "/bank.csv", f.csv_utf8.empty() ? f.csv : f.csv_utf8);
  testing_support::write_file(dir + "/bank.rules",
                              f.rules_for_hledger.empty() ? f.rules : f.rules_for_hledger);
  const programs::Run run = programs::run(
      dir, {"hledger", "-f", "bank.csv", "--rules-file", "bank.rules", "print", "-O", "json"});
  // Ends the test before the parse, which would throw on output that is not JSON.
  ASSERT_EQ(run.exit_code, 0) << run.err;
  const nlohmann::json transactions = nlohmann::json::parse(run.out);
  imports::Problems problems;
  const std::vector<BankItem> items = read(f, problems);
  ASSERT_EQ(transactions.size(), items.size());
  for (std::size_t i = 0; i < items.size(); ++i) {
    const nlohmann::json& t = transactions[i];
    // The first posting is the account's own side, so its sign is that of the item's cents; the
    // second is the budget side.
    const nlohmann::json& quantity = t["tpostings"][0]["pamount"][0]["aquantity"];
    // hledger gives a decimal as an integer and a count of decimal places, which need not be two.
    // A mantissa of -35 with one place is -3.5: one pass of the first loop makes it -350 cents. At
    // most one of the two loops runs, and with two places neither does.
    long long cents = quantity["decimalMantissa"].get<long long>();
    for (int places = quantity["decimalPlaces"].get<int>(); places < 2; ++places) cents *= 10;
    for (int places = quantity["decimalPlaces"].get<int>(); places > 2; --places) cents /= 10;
    EXPECT_EQ(t["tdate"].get<std::string>(), formats::iso_date(items[i].date));
    EXPECT_EQ(cents, items[i].cents) << t["tdescription"];
    EXPECT_EQ(t["tcode"].get<std::string>(), items[i].number);
    // Where no rule sets account2, hledger fills in a default account of its own, and
    // budget_code_of must turn that into the empty code the item has.
    const std::string account2 = t["tpostings"][1]["paccount"].get<std::string>();
    EXPECT_EQ(imports::budget_code_of(account2), items[i].codes[0].code) << account2;
  }
}

// The names in the table become parts of test names, so they must be unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Csv, BankFiles, testing::ValuesIn(bank_files()),
                         [](const testing::TestParamInfo<BankFile>& p) { return p.param.name; });

TEST(CsvBankFiles, TwinsOfADayKeepTheirOwnIdentities) {
  imports::Problems problems;
  const std::vector<BankItem> items = read(bank_files()[3], problems);
  ASSERT_EQ(items.size(), 3u);
  EXPECT_NE(items[1].identity, items[2].identity);
  EXPECT_EQ(items[2].identity, items[1].identity + "|2");
}

// Balances are in cents like amounts, and the thousands comma is dropped: "2,072.83" on the third
// item is 207283.
TEST(CsvBankFiles, TheBanksBalanceComesWithEachItem) {
  imports::Problems problems;
  const std::vector<BankItem> items = read(bank_files()[0], problems);
  ASSERT_EQ(items.size(), 4u);
  EXPECT_EQ(items[0].balance, 95500);
  EXPECT_EQ(items[2].balance, 207283);
}

}  // namespace
