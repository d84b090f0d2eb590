// The budget-code selection list driven by key scripts: paging and wrapping of the bar, the
// group and single marks, leaving the list; and the sort of the table by type and name.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/basic_text.h"
#include "report/code_list.h"
#include "report/field_input.h"
#include "tests/report/account_fixture.h"
#include "tests/support/headless_session.h"

namespace {

using testing_support::screen_attr;
using testing_support::screen_bytes;

constexpr int kBar = 0x70;
const std::string kMark = "\xFB";

class CodeListTest : public fixture::ReportTest {
 protected:
  void SetUp() override {
    fixture::ReportTest::SetUp();
    fixture::session().list_mode =
        fixture::block().options.list_mark_setting;  // as the reports call the list
  }
  rpt::CodeListEnd end;  // how the list was left last
  // Codes C01, C02, ... with odd numbers expense and even numbers income, unsorted.
  void numbered_codes(int count) {
    std::vector<std::pair<std::string, int>> codes;
    for (int i = 1; i <= count; ++i) {
      codes.push_back({std::string(i < 10 ? "C0" : "C") + std::to_string(i), i % 2 ? 1 : 2});
    }
    set_codes(codes);
    fixture::block().options.sort_codes = false;
  }
  // The 0-based screen row that shows the bar, -1 when none does.
  static int bar_row() {
    for (int row = 2; row < 22; ++row) {
      if (screen_attr(row, 20) == kBar) return row;
    }
    return -1;
  }
  static std::string marks() {
    std::string m;
    for (int i = 1; i <= fixture::session().codes.count; ++i)
      m += fixture::session().codes.marked(i) ? 'x' : '.';
    return m;
  }
};

TEST_F(CodeListTest, DrawsTheWindowHintsAndFortyOneCharacterLines) {
  set_codes({{"FOOD", 1}, {"SALARYWAGES1", 2}});
  fixture::session().codes.mark[2] = kMark;
  testing_support::HeadlessSession session("{Esc}");
  end = rpt::select_codes(fixture::block(), fixture::session().codes, fixture::session().list_mode);

  EXPECT_EQ(screen_bytes(24, 1, 78),
            "<Enter>-select  <A>ll  <C>lear  <E>xpense codes  <I>ncome codes   <F10> finish");
  EXPECT_EQ(screen_attr(24, 1), fixture::block().colours.general_highlite_color);
  EXPECT_EQ(screen_bytes(22, 19, 43), " <PgUp> <PgDn> <Up> <Down> <Enter> <P>rint ");
  EXPECT_EQ(screen_bytes(2, 20, 41), " 1   FOOD         Expense " + std::string(15, ' '));
  // A name of more than ten characters shows its first ten; the mark stands in column 27.
  EXPECT_EQ(screen_bytes(3, 20, 41), " 2   SALARYWAGE   Income  " + kMark + std::string(14, ' '));
  EXPECT_EQ(screen_attr(3, 20), fixture::block().colours.sub_menu_highlite_color);
  EXPECT_EQ(screen_bytes(4, 20, 41), std::string(41, ' '));
  EXPECT_EQ(screen_attr(2, 20), kBar);  // the bar stays where it was when Esc left the list
  EXPECT_EQ(end.current, 0);
}

// The bar and the page after a key script, with 45 codes.
struct MoveCase {
  const char* keys;
  int first;    // list_first afterwards
  int bar_row;  // 0-based screen row of the bar
};

TEST_F(CodeListTest, BarMovesPagesAndWrapsWithFortyFiveCodes) {
  const std::vector<MoveCase> cases = {
      {"{Up}", 1, 2},                 // Up on code 1 stays
      {"{Down}{Down} ", 1, 5},        // Down and blank move one down
      {"{PgDn}{Up}", 1, 21},          // Up on code 21: code 20 on the first page
      {"{PgDn}{PgDn}{PgDn}", 41, 2},  // PgDn from the last page does nothing
      {"{PgDn}{PgDn}{Down}{Down}{Down}{Down}{Down}", 41, 2},  // Down on code 45: code 41
      {"{PgDn}{Down}{PgUp}", 1, 2},  // PgUp: the bar on the page's first line
      {"{PgUp}", 1, 2},              // PgUp on the first page does nothing
  };
  std::string nineteen_downs;
  for (int i = 0; i < 19; ++i) nineteen_downs += "{Down}";
  for (MoveCase c : cases) {
    numbered_codes(45);
    testing_support::HeadlessSession session(std::string(c.keys) + "{Esc}");
    end =
        rpt::select_codes(fixture::block(), fixture::session().codes, fixture::session().list_mode);
    EXPECT_EQ(end.first_shown, c.first) << c.keys;
    EXPECT_EQ(bar_row(), c.bar_row) << c.keys;
    EXPECT_EQ(end.current, 0);
  }
  // Down on the page's last line shows the next page with the bar on its first code.
  numbered_codes(45);
  testing_support::HeadlessSession session(nineteen_downs + "{Down}{Esc}");
  end = rpt::select_codes(fixture::block(), fixture::session().codes, fixture::session().list_mode);
  EXPECT_EQ(end.first_shown, 21);
  EXPECT_EQ(bar_row(), 2);
  EXPECT_EQ(screen_bytes(2, 20, 15), " 21  C21       ");
}

TEST_F(CodeListTest, ThirdPageOfFortyFiveCodesEndsInBlankLines) {
  numbered_codes(45);
  testing_support::HeadlessSession session("{PgDn}{PgDn}{F10}");
  end = rpt::select_codes(fixture::block(), fixture::session().codes, fixture::session().list_mode);
  EXPECT_EQ(screen_bytes(6, 20, 15), " 45  C45       ");
  for (int row = 7; row < 22; ++row) EXPECT_EQ(screen_bytes(row, 20, 41), std::string(41, ' '));
  EXPECT_EQ(end.current, 0);
}

TEST_F(CodeListTest, GroupKeysAndEnterMark) {
  const std::vector<std::pair<const char*, const char*>> cases = {
      {"A", "xxxxx"},
      {"AC", "....."},
      {"ACE", "x.x.x"},
      {"ce", "x.x.x"},
      {"EI", "xxxxx"},
      {"i", ".x.x."},
      {"{Enter}", "x...."},
      {"{Enter}{Enter}", "....."},
      {"{Down}{Enter}{Down}{Enter}", ".xx.."},
  };
  for (auto [keys, expected] : cases) {
    numbered_codes(5);
    testing_support::HeadlessSession session(std::string(keys) + "{F10}");
    end =
        rpt::select_codes(fixture::block(), fixture::session().codes, fixture::session().list_mode);
    EXPECT_EQ(marks(), expected) << keys;
    EXPECT_EQ(end.current, 0);
  }
}

TEST_F(CodeListTest, HandOverKeysMarkLikeTheirLetters) {
  numbered_codes(4);
  fixture::block().keys.expense_key = 0x13F;  // F5
  testing_support::HeadlessSession session("{F5}{Esc}");
  end = rpt::select_codes(fixture::block(), fixture::session().codes, fixture::session().list_mode);
  EXPECT_EQ(marks(), "x.x.");
}

TEST_F(CodeListTest, MarksAreRedrawnAndOtherKeysDoNothing) {
  numbered_codes(3);
  testing_support::HeadlessSession session("{Down}{F1}Z{Enter}{Esc}");
  end = rpt::select_codes(fixture::block(), fixture::session().codes, fixture::session().list_mode);
  EXPECT_EQ(marks(), ".x.");
  EXPECT_EQ(screen_bytes(3, 46, 1), kMark);
  EXPECT_EQ(bar_row(), 3);
}

TEST_F(CodeListTest, EnterOutsideTheMarkingModeHandsBackTheName) {
  numbered_codes(3);
  fixture::session().list_mode = 0;
  testing_support::HeadlessSession session("{Down}{Enter}");
  end = rpt::select_codes(fixture::block(), fixture::session().codes, fixture::session().list_mode);
  EXPECT_EQ(end.key, 13);
  EXPECT_EQ(end.picked, "C02       ");
  EXPECT_EQ(end.current, 2);
  EXPECT_EQ(marks(), "...");
}

TEST_F(CodeListTest, AnEmptyTableMarksNothing) {
  set_codes({});
  testing_support::HeadlessSession session("{Enter}{Down}{PgDn}A{Esc}");
  end = rpt::select_codes(fixture::block(), fixture::session().codes, fixture::session().list_mode);
  EXPECT_EQ(end.first_shown, 1);
  EXPECT_EQ(bar_row(), 2);
  EXPECT_EQ(fixture::session().codes.mark[1], "");
}

// The names of the table in order, without their padding.
std::vector<std::string> names() {
  std::vector<std::string> n;
  for (int i = 1; i <= fixture::session().codes.count; ++i) {
    n.push_back(
        fixture::session().codes.name[i].substr(0, fixture::session().codes.name[i].find(' ')));
  }
  return n;
}

TEST_F(CodeListTest, SortPutsExpenseCodesFirstEachGroupByName) {
  set_codes({{"SALARY", 2},
             {"RENT", 1},
             {"GAS", 1},
             {"BONUS", 2},
             {"AUTO", 1},
             {"FOOD", 1},
             {"INTEREST", 2},
             {"ZOO", 1},
             {"CASH", 2}});
  fixture::session().codes.mark[2] = kMark;  // RENT
  rpt::sort_code_list(fixture::session().codes);
  EXPECT_EQ(names(), (std::vector<std::string>{"AUTO", "FOOD", "GAS", "RENT", "ZOO", "BONUS",
                                               "CASH", "INTEREST", "SALARY"}));
  EXPECT_EQ(fixture::session().codes.type[5], 1);
  EXPECT_EQ(fixture::session().codes.type[6], 2);
  EXPECT_TRUE(fixture::session().codes.marked(4));  // the mark moved with RENT
  EXPECT_FALSE(fixture::session().codes.marked(2));
}

TEST_F(CodeListTest, SortComparesTheTypeTextBeforeTheName) {
  // " 10A" sorts before " 1A" as text ("0" before "A"); the padding blank before any letter.
  set_codes({{"B", 2}, {"AB", 1}, {"A", 10}, {"A", 1}});
  rpt::sort_code_list(fixture::session().codes);
  EXPECT_EQ(names(), (std::vector<std::string>{"A", "A", "AB", "B"}));
  EXPECT_EQ(fixture::session().codes.type[1], 10);
  EXPECT_EQ(fixture::session().codes.type[2], 1);
}

TEST_F(CodeListTest, ListSortsOnlyWhenAskedAndWithTwoCodesOrMore) {
  set_codes({{"SALARY", 2}, {"FOOD", 1}});
  fixture::block().options.sort_codes = false;
  {
    testing_support::HeadlessSession session("{Esc}");
    end =
        rpt::select_codes(fixture::block(), fixture::session().codes, fixture::session().list_mode);
  }
  EXPECT_EQ(names(), (std::vector<std::string>{"SALARY", "FOOD"}));
  fixture::block().options.sort_codes = true;
  {
    testing_support::HeadlessSession session("{Esc}");
    end =
        rpt::select_codes(fixture::block(), fixture::session().codes, fixture::session().list_mode);
  }
  EXPECT_EQ(names(), (std::vector<std::string>{"FOOD", "SALARY"}));
}

TEST_F(CodeListTest, SelectedCodesInTableOrder) {
  numbered_codes(6);
  for (int c : {5, 2, 6}) fixture::session().codes.mark[c] = kMark;
  fixture::session().codes.mark[3] = "x";  // any other text is no mark
  EXPECT_EQ(rpt::count_selected_codes(fixture::session().codes), (std::vector<int>{2, 5, 6}));
}

}  // namespace
