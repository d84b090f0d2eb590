// The account format: the field widths handed over for each layout, and a record's bytes read
// and written field by field.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formats/account_format.h"

namespace {

TEST(AccountFormat, LayoutsHaveTheirFieldsAndLengths) {
  const formats::RecordLayout& s = formats::record_layout(0);
  EXPECT_EQ(s.length, 145);
  EXPECT_EQ(s.field_widths, (std::vector<int>{1, 8, 8, 32, 8, 32, 10, 8, 10, 8, 10, 8, 1}));
  EXPECT_EQ(s.cleared_field, 12);
  const formats::RecordLayout& l = formats::record_layout(1);
  EXPECT_EQ(l.length, 313);
  EXPECT_EQ(l.field_widths, (std::vector<int>{1,  8,  8,  32, 10, 32, 30, 30, 30, 30, 10,
                                              10, 10, 10, 10, 10, 10, 10, 10, 10, 1}));
  EXPECT_EQ(l.cleared_field, 20);
  EXPECT_EQ(&formats::record_layout(7), &l);  // any flag but 0 is the long layout
}

TEST(AccountFormat, RecordsReadAndWriteFieldByField) {
  const std::string head =
      std::string("D") + "1001    " + "06-01-91" + "PAYROLL" + std::string(25, ' ');
  const std::string memo = "JUNE" + std::string(28, ' ');
  struct Case {
    int layout;
    std::string bytes;
  } cases[] = {
      {0, head + "1000.00 " + memo + "SALARY    900.00  BONUS     100.00  " + std::string(18, ' ') +
              "Y "},
      {1, head + "1000.00   " + memo + std::string(120, ' ') + "SALARY    900.00    " +
              "BONUS     100.00    " + std::string(60, ' ') + "Y "},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(static_cast<int>(c.bytes.size()), formats::record_layout(c.layout).length);
    const formats::Record t(c.bytes, formats::record_layout(c.layout));
    EXPECT_EQ(t.kind(), "D");
    EXPECT_EQ(t.number(), "1001    ");
    EXPECT_EQ(t.date(), "06-01-91");
    EXPECT_EQ(t.payee().substr(0, 8), "PAYROLL ");
    EXPECT_EQ(t.amount().substr(0, 8), "1000.00 ");
    EXPECT_EQ(t.memo(), memo);
    EXPECT_EQ(t.split_code(2), "BONUS     ");
    EXPECT_EQ(t.split_amount(1).substr(0, 7), "900.00 ");
    EXPECT_EQ(t.split_code(t.split_slots()), formats::kNoSplit);
    EXPECT_EQ(t.split_count(), 2);
    EXPECT_TRUE(t.is_cleared());
    EXPECT_TRUE(t.puts_money_in());
    EXPECT_FALSE(t.takes_money_out());
    EXPECT_FALSE(t.is_void());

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
  EXPECT_EQ(formats::index_bytes({1, 258, 32767}), std::string("\x01\x00\x02\x01\xFF\x7F", 6));
}

}  // namespace
