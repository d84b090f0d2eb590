// Rules files: what their directives do to the items of a CSV, and every line that is no rule
// refused with its FILE:LINE.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "imports/csv_import.h"
#include "imports/csv_rules.h"
#include "tests/support/headless_session.h"

namespace {

using imports::BankItem;
using imports::Problems;

// Rules read from text; includes come from `files`.
imports::CsvRules rules_of(const std::string& text, Problems& problems,
                           const std::map<std::string, std::string>& files = {}) {
  // The includes come from the map, so no file is touched. A path the map does not hold gives
  // nullopt, which the parser has to report as a missing file; the "missing.rules" case of the
  // error table relies on that.
  const imports::ReadFile read = [&](const std::string& path) -> std::optional<std::string> {
    const auto found = files.find(path);
    if (found == files.end()) return std::nullopt;
    return found->second;
  };
  // The name given here fixes the directory that includes are looked up in: "include common.rules"
  // is asked for as "dir/common.rules", so the keys of `files` have to start with "dir/".
  return imports::parse_rules(text, "dir/bank.rules", read, problems);
}

// Parses the rules first and then reads the CSV with them, both reporting into the same
// `problems`. One has_errors() check after the call therefore covers a bad rule as well as a bad
// record.
std::vector<BankItem> items_of(const std::string& csv, const std::string& rules,
                               Problems& problems) {
  return imports::read_csv(csv, "bank.csv", rules_of(rules, problems), 2026, problems);
}

// Each later rule may overwrite an earlier one, so the order of the rule lines is part of the
// test. Letter case differs on purpose between the rules and the CSV: the field is declared as
// Desc and used as %desc, and "^shell" has to match "Shell Oil".
TEST(CsvRules, IfBlocksMatchRecordsOrFieldsAndTheLastAssignmentWins) {
  Problems problems;
  const std::vector<BankItem> items = items_of(
      "date,desc,amount\n"
      "2024-03-01,Shell Oil,-20\n"
      "2024-03-02,shell beach cafe,-20\n"
      "2024-03-03,Fee,-2\n"
      "2024-03-04,Salary,100\n",
      "skip 1\n"
      "fields Date, Desc, Amount\n"
      "description %desc (%unknown)\n"
      "if %desc ^shell\n"
      "& %amount -20\n"
      "& oil\n"
      " account2 expenses:CAR\n"
      " comment fuel\n"
      "if\n"
      "salary\n"
      "fee\n"
      " account2 Income:PAY\n"
      "if|account2|comment\n"
      "%desc fee|Expenses:FEES|bank fee\n",
      problems);
  // Stops the test here, since the lines below index into the items and would read past the end if
  // a record had been refused.
  ASSERT_FALSE(problems.has_errors()) << problems.text();
  ASSERT_EQ(items.size(), 4u);
  EXPECT_EQ(items[0].payee, "Shell Oil (%unknown)") << "a reference to no field stays";
  // The code is the account's name without its leading "expenses:" or "Income:", whatever the case
  // of that prefix.
  EXPECT_EQ(items[0].codes[0].code, "CAR");
  EXPECT_EQ(items[0].memo, "fuel");
  // "shell beach cafe" at -20 meets the first two patterns but not "oil", so the block does
  // nothing. The item still has one entry in `codes`, with an empty code, which is why codes[0]
  // may be read.
  EXPECT_EQ(items[1].codes[0].code, "") << "the & patterns all have to match";
  // "Fee" first gets PAY from the block that lists salary and fee, then FEES from the table below
  // it. Moving the table above the block would turn the result round.
  EXPECT_EQ(items[2].codes[0].code, "FEES") << "the table comes later than the block";
  EXPECT_EQ(items[2].memo, "bank fee");
  // Patterns on lines of their own without & are alternatives: "salary" alone is enough here.
  EXPECT_EQ(items[3].codes[0].code, "PAY");
}

// "skip 2" passes over the title and the heading. Inside a block, skip drops the one record that
// matched, while end stops the reading: record D is well formed and still must not appear. The
// closing line has neither date nor amount, so the block has to take effect before those are
// demanded, or it would be an error.
TEST(CsvRules, SkipAndEndInBlocksAndSkipAtTheTop) {
  Problems problems;
  const std::vector<BankItem> items = items_of(
      "Export of account 123\n"
      "date,desc,amount\n"
      "2024-03-01,A,-1\n"
      "2024-03-02,PENDING B,-2\n"
      "2024-03-03,C,-3\n"
      "Closing balance,,\n"
      "2024-03-04,D,-4\n",
      "skip 2\n"
      "fields date, description, amount\n"
      "if pending\n"
      "& %description ^pending\n"
      " skip\n"
      "if ^closing balance\n"
      " end\n",
      problems);
  ASSERT_FALSE(problems.has_errors()) << problems.text();
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].payee, "A");
  EXPECT_EQ(items[1].payee, "C");
}

// The item's total comes from amount1, and the codes have to add up to it: -4000 and -1000 make
// -5000. A posting without an amount gets what the others leave.
TEST(CsvRules, PostingsMakeSplitsAndOneWithoutAnAmountTakesTheRest) {
  Problems problems;
  const std::vector<BankItem> items = items_of("2024-03-01,Store,-50.00,-10.00\n",
                                               "fields date, description, amount1, household\n"
                                               "account2 Expenses:FOOD\n"
                                               "account3 expenses:HOUSE\n"
                                               "amount3 -%household\n",
                                               problems);
  ASSERT_FALSE(problems.has_errors()) << problems.text();
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].cents, -5000);
  ASSERT_EQ(items[0].codes.size(), 2u);
  EXPECT_EQ(items[0].codes[0].code, "FOOD");
  // account2 has no amount of its own, so it takes -5000 less the -1000 of account3, which is
  // -4000.
  EXPECT_EQ(items[0].codes[0].cents, -4000);
  EXPECT_EQ(items[0].codes[1].code, "HOUSE");
  // A posting's amount has the opposite sign of the bank's side. "-%household" becomes "--10.00",
  // that is +10.00 for the posting, and it is kept as -1000 so that it has the sign of the item.
  EXPECT_EQ(items[0].codes[1].cents, -1000);
}

// The two records differ in nothing but their id, so they can be told apart only if the identity
// is built from that field. The amounts have a decimal comma without a decimal-mark rule, which
// works because the separator is a semicolon.
TEST(CsvRules, OurOwnRulesKindIdAndEncoding) {
  Problems problems;
  const std::vector<BankItem> items = items_of(
      "2024-03-01;T-77;Geldautomat;-50,00\n"
      "2024-03-01;T-78;Geldautomat;-50,00\n",
      "encoding ISO-8859-15\n"
      "separator ;\n"
      "fields date, id, description, amount\n"
      "if Geldautomat\n"
      " kind ATM\n",
      problems);
  ASSERT_FALSE(problems.has_errors()) << problems.text();
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].kind, 'A');
  EXPECT_EQ(items[0].cents, -5000);
  EXPECT_EQ(items[0].identity, "id|T-77");
  EXPECT_EQ(items[1].identity, "id|T-78");
}

// The block stands only in the included file, so the code FOOD proves both that the path was
// resolved beside "dir/bank.rules" and that the included rules apply to the fields declared by the
// including file.
TEST(CsvRules, IncludeReadsBesideTheIncludingFile) {
  Problems problems;
  const imports::CsvRules rules =
      rules_of("fields date, description, amount\ninclude common.rules\n", problems,
               {{"dir/common.rules", "if GROCER\n account2 expenses:FOOD\n"}});
  ASSERT_FALSE(problems.has_errors()) << problems.text();
  const std::vector<BankItem> items =
      imports::read_csv("2024-01-02,GROCER,-5\n", "bank.csv", rules, 2026, problems);
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].codes[0].code, "FOOD");
}

// One refused rules text, the line its error has to name, counted from 1, and a piece of the
// message.
struct BadRules {
  const char* rules;
  int line;
  const char* says;
};

TEST(CsvRules, ALineThatIsNoRuleIsAnErrorAtItsLine) {
  const BadRules cases[] = {
      {"fields date,amount\ntimezone UTC\n", 2, "\"timezone\" is no rule"},
      {"fields date,amount\nif (unclosed\n account2 expenses:X\n", 2, "no regular expression"},
      // Patterns whose compiled form or matching would grow without bound.
      {"if fee+++++\n account2 expenses:X\n", 1, "a repetition of a repetition"},
      {"if ((fee){99}){99}\n account2 expenses:X\n", 1, "too large"},
      {"if (a*)*\\1\n account2 expenses:X\n", 1, "a back-reference"},
      {"fields date,amount\n account2 expenses:X\n", 2, "indented rule outside"},
      {"if foo\n\n account2 expenses:X\n", 1, "without rules"},
      {"if foo\n frobnicate 1\n", 2, "no rule of an if block"},
      {"skip many\n", 1, "skip takes a number"},
      {"separator ;;\n", 1, "the separator is one character"},
      {"decimal-mark ;\n", 1, "decimal-mark is"},
      {"date-format %d.%m.%Q\n", 1, "%Q"},
      {"encoding ebcdic\n", 1, "the encoding \"ebcdic\""},
      {"end\n", 1, "end stands only in an if block"},
      {"include missing.rules\n", 1, "dir/missing.rules"},
      {"include self.rules\n", 1, "nested deeper"},
      {"if,account2,comment\nfee,Expenses:FEES\n", 2, "a row of 1 values"},
      {"if,account9x\nfee,X\n", 1, "\"account9x\" is no field"},
  };
  for (const BadRules& c : cases) {
    SCOPED_TRACE(c.rules);
    Problems problems;
    // The returned rules are of no interest, only the problems. The file that includes itself is
    // offered to every case, though just one asks for it.
    rules_of(c.rules, problems, {{"dir/self.rules", "include self.rules\n"}});
    ASSERT_TRUE(problems.has_errors());
    const std::string text = problems.text();
    EXPECT_NE(text.find(":" + std::to_string(c.line) + ": "), std::string::npos) << text;
    EXPECT_NE(text.find(c.says), std::string::npos) << text;
  }
}

// A CSV text that has to be refused under the rules of the test below, and a piece of the message
// expected.
struct BadRecord {
  const char* csv;
  const char* says;
};

TEST(CsvRules, ARecordThatGivesNoItemIsAnErrorAtItsLine) {
  const std::string rules =
      "fields date, description, amount-in, amount-out, status\ndate-format %m/%d/%Y\n";
  // The first two cases differ in kind: 02/30 fits the format but is no day of the calendar, while
  // 2024-02-01 does not fit the format at all. The first record sets the number of fields, here
  // five, so the record of three is the one at fault. Amounts are not rounded: 1.005 is refused.
  const BadRecord cases[] = {
      {"02/30/2024,X,1,,\n", "\"02/30/2024\" is no date by the date format"},
      {"2024-02-01,X,1,,\n", "\"2024-02-01\" is no date"},
      {"02/01/2024,X,1,,\n02/02/2024,Y,1\n", "a record of 3 fields where the first has 5"},
      {"02/01/2024,X,ten,,\n", "the amount-in \"ten\" is no amount"},
      {"02/01/2024,X,1.005,,\n", "has more than two decimals"},
      {"02/01/2024,X,3,4,\n", "both amount-in (\"3\") and amount-out (\"4\") have an amount"},
      {"02/01/2024,X,,,\n", "no amount"},
      {"02/01/2024,X,1,,C\n", "the status \"C\""},
      {"02/01/2024,\"X,1,,\n", "a quote that is never closed"},
  };
  for (const BadRecord& c : cases) {
    SCOPED_TRACE(c.csv);
    Problems problems;
    const std::vector<BankItem> items = items_of(c.csv, rules, problems);
    ASSERT_TRUE(problems.has_errors());
    const std::string text = problems.text();
    EXPECT_TRUE(text.starts_with("bank.csv:1: ") || text.starts_with("bank.csv:2: ")) << text;
    EXPECT_NE(text.find(c.says), std::string::npos) << text;
  }
}

TEST(CsvRules, ErrorsAreKeptUpToTwentyAndTheRestCounted) {
  std::string csv;
  for (int i = 0; i < 30; ++i) csv += "2024-01-01,X,none\n";
  Problems problems;
  items_of(csv, "fields date, description, amount\n", problems);
  EXPECT_EQ(problems.errors().size(), 20u);
  EXPECT_NE(problems.text().find("bank.csv:20: "), std::string::npos);
  EXPECT_EQ(problems.text().find("bank.csv:21: "), std::string::npos);
}

// The steps build on each other: the directory starts without rules, then gets the name with its
// extension replaced, then the one with ".rules" added. Writing them in this order shows that the
// second name wins although the first is still there.
TEST(CsvRules, TheRulesFileIsTheOneGivenElseBesideTheCsv) {
  const std::string dir = testing_support::temp_dir();
  const std::string csv = dir + "/march.csv";
  EXPECT_EQ(imports::rules_path_for(csv, ""), "");
  testing_support::write_file(dir + "/march.rules", "");
  EXPECT_EQ(imports::rules_path_for(csv, ""), dir + "/march.rules");
  testing_support::write_file(dir + "/march.csv.rules", "");
  EXPECT_EQ(imports::rules_path_for(csv, ""), dir + "/march.csv.rules") << "hledger's name first";
  // A path that was given is returned as it stands, ahead of both files beside the CSV.
  EXPECT_EQ(imports::rules_path_for(csv, "bank.rules"), "bank.rules");
}

}  // namespace
