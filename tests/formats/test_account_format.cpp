// The account format: the field widths handed over for each layout, a record's bytes read and
// written field by field, and the definition and the budget codes written and read back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formats/account_format.h"
#include "formats/budget_codes.h"
#include "platform/files.h"
#include "tests/platform/drive_sandbox.h"

namespace {

// The widths of the short layout add up to 144 and those of the long one to 312, each one less
// than the record length, so one byte follows the last field.
TEST(AccountFormat, LayoutsHaveTheirFieldsAndLengths) {
  const formats::RecordLayout& s = formats::record_layout(0);
  EXPECT_EQ(s.length, 145);
  EXPECT_EQ(s.field_widths, (std::vector<int>{1, 8, 8, 32, 8, 32, 10, 8, 10, 8, 10, 8, 1}));
  // Counted from 0: the thirteenth and last field, one byte wide. In the long layout the last
  // field is number 20.
  EXPECT_EQ(s.cleared_field, 12);
  const formats::RecordLayout& l = formats::record_layout(1);
  EXPECT_EQ(l.length, 313);
  EXPECT_EQ(l.field_widths, (std::vector<int>{1,  8,  8,  32, 10, 32, 30, 30, 30, 30, 10,
                                              10, 10, 10, 10, 10, 10, 10, 10, 10, 1}));
  EXPECT_EQ(l.cleared_field, 20);
  EXPECT_EQ(&formats::record_layout(7), &l);  // any flag but 0 is the long layout
}

// Each case is one record laid out by hand. It is parsed through the accessors and then built
// again from plain values, so reading and writing are held to the same bytes.
TEST(AccountFormat, RecordsReadAndWriteFieldByField) {
  const std::string head =
      std::string("D") + "1001    " + "06-01-91" + "PAYROLL" + std::string(25, ' ');
  const std::string memo = "JUNE" + std::string(28, ' ');
  struct Case {
    // Selects the layout for both directions. The short one has three split slots of 10 + 8 bytes,
    // the long one five of 10 + 10, and the unused slots are blank: 18 bytes in the first case, 60
    // in the second.
    int layout;
    std::string bytes;
  } cases[] = {
      {0, head + "1000.00 " + memo + "SALARY    900.00  BONUS     100.00  " + std::string(18, ' ') +
              "Y "},
      {1, head + "1000.00   " + memo + std::string(120, ' ') + "SALARY    900.00    " +
              "BONUS     100.00    " + std::string(60, ' ') + "Y "},
  };
  for (const Case& c : cases) {
    // A miscounted pad in the literals above would shift every later field, so the test stops here
    // before parsing.
    ASSERT_EQ(static_cast<int>(c.bytes.size()), formats::record_layout(c.layout).length);
    const formats::Record t(c.bytes, formats::record_layout(c.layout));
    EXPECT_EQ(t.kind(), "D");
    EXPECT_EQ(t.number(), "1001    ");
    EXPECT_EQ(t.date(), "06-01-91");
    EXPECT_EQ(t.payee().substr(0, 8), "PAYROLL ");
    // The amount field is 8 bytes wide in the short layout and 10 in the long one; comparing the
    // first 8 suits both.
    EXPECT_EQ(t.amount().substr(0, 8), "1000.00 ");
    EXPECT_EQ(t.memo(), memo);
    EXPECT_EQ(t.split_code(2), "BONUS     ");
    EXPECT_EQ(t.split_amount(1).substr(0, 7), "900.00 ");
    // Slots are numbered from 1, so split_slots() is itself the last slot, which is blank in both
    // cases.
    EXPECT_EQ(t.split_code(t.split_slots()), formats::kNoSplit);
    EXPECT_EQ(t.split_count(), 2);
    EXPECT_TRUE(t.is_cleared());
    EXPECT_TRUE(t.puts_money_in());
    EXPECT_FALSE(t.takes_money_out());
    EXPECT_FALSE(t.is_void());

    // The values are given without padding; record_bytes must fill each field to its width, blank
    // the unused slots and add the final byte.
    const formats::RecordFields f{.kind = 'D',
                                  .number = "1001",
                                  .date = "06-01-91",
                                  .payee = "PAYROLL",
                                  .amount = "1000.00",
                                  .memo = "JUNE",
                                  .splits = {{"SALARY", "900.00"}, {"BONUS", "100.00"}},
                                  .cleared = true};
    EXPECT_EQ(formats::record_bytes(f, c.layout), c.bytes);
  }
}

TEST(AccountFormat, IndexBytesAreLittleEndianRecordNumbers) {
  // Two bytes a number, low byte first: 258 is 0x0102 and gives 02 01. The length 6 is needed
  // because the zero byte would otherwise end the string after one character.
  EXPECT_EQ(formats::index_bytes({1, 258, 32767}), std::string("\x01\x00\x02\x01\xFF\x7F", 6));
}

// The version mark stands directly before the title on the first line, so the reader has to drop
// it when present and still give the same title when it is absent.
TEST(AccountFormat, DefinitionsReadBackWhatIsWritten) {
  const testing_support::DriveSandbox box;
  for (const bool mark : {true, false}) {
    const std::string bytes = formats::definition_bytes({.title = "Household",
                                                         .subtitle = "First Bank",
                                                         .opening_balance = "-12.50",
                                                         .next_check = 1001,
                                                         .layout = 1,
                                                         .version_mark = mark});
    EXPECT_EQ(bytes,
              std::string(mark ? "4." : "") + "Household\r\nFirst Bank\r\n-12.50,1001,1\r\n");
    // Written by its full path but opened by its bare name, which works only while the sandbox is
    // in place.
    testing_support::write_file(box.path("A.DEF"), bytes);
    plat::TextInput in = plat::TextInput::open("A.DEF");
    const formats::Definition d = formats::read_definition(in);
    EXPECT_EQ(d.title, "Household");
    EXPECT_EQ(d.subtitle, "First Bank");
    EXPECT_EQ(d.opening_balance, "-12.50");
    EXPECT_TRUE(d.next_check_read);
    EXPECT_EQ(d.layout, 1);
  }
}

TEST(AccountFormat, BudgetCodesArePaddedToTheirFieldAndReadUpToDamage) {
  const testing_support::DriveSandbox box;
  std::string most, too_many;
  // Fills the table exactly to its limit; one further valid line then makes the overflowing file.
  for (int i = 1; i <= formats::kMaxCodes; ++i) most += "C" + std::to_string(i) + ",1\r\n";
  too_many = most + "ONE MORE,2\r\n";
  const struct Case {
    const char* what;
    std::string bytes;
    std::size_t codes;
    int damaged_line;
    // Set apart from damage: the codes up to the limit are kept and damaged_line stays 0.
    bool too_many;
  } cases[] = {
      {"written", formats::budget_codes_bytes({{"FOOD", 1}, {"A LONG CODE NAME", 2}}), 2, 0, false},
      {"blank lines", "\r\nFOOD,1\r\n   \r\nA LONG CODE NAME,2", 2, 0, false},
      {"no type", "FOOD,1\r\n\r\nRENT\r\nSALARY,2\r\n", 1, 3, false},
      {"type 3", "FOOD,3\r\n", 0, 1, false},
      {"a comma in the name", "MISC, ETC,2\r\n", 1, 0, false},
      {"the most", most, formats::kMaxCodes, 0, false},
      {"one too many", too_many, formats::kMaxCodes, 0, true},
  };
  for (const Case& c : cases) {
    testing_support::write_file(box.path("A.BGT"), c.bytes);
    plat::TextInput in = plat::TextInput::open("A.BGT");
    const formats::BudgetCodes read = formats::read_budget_codes(in);
    EXPECT_EQ(read.codes.size(), c.codes) << c.what;
    EXPECT_EQ(read.damaged_line, c.damaged_line) << c.what;
    EXPECT_EQ(read.too_many, c.too_many) << c.what;
  }
  // The loop compares only counts, so the first case is read again for its contents.
  testing_support::write_file(box.path("A.BGT"), cases[0].bytes);
  plat::TextInput in = plat::TextInput::open("A.BGT");
  const formats::BudgetCodes read = formats::read_budget_codes(in);
  ASSERT_EQ(read.codes.size(), 2u);
  EXPECT_EQ(read.codes[0].name, "FOOD      ");
  EXPECT_EQ(read.codes[0].type, 1);
  // Names are held at 10 characters, the width of a split code in a record: FOOD gains six blanks
  // and the longer name is cut.
  EXPECT_EQ(read.codes[1].name, "A LONG COD");
  EXPECT_EQ(read.codes[1].type, 2);
}

}  // namespace
