// Dates: texts, keys, validation with its message, day stepping in both formats, the masked
// date field and the date range question.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "formats/dates.h"
#include "platform/text_screen.h"
#include "report/date_question.h"
#include "report/field_input.h"
#include "report/keys.h"
#include "report/screen.h"
#include "tests/report/account_fixture.h"
#include "tests/report/probe_backend.h"
#include "tests/support/headless_session.h"

namespace {

using testing_support::screen_attr;
using testing_support::screen_bytes;

// The blanks are the digit positions and the dashes are fixed. The same text also stands for a
// date that was not filled in: a day step from it starts at today's date, and validation refuses
// it.
constexpr const char* kMask = "  -  -  ";

class DatesTest : public fixture::ReportTest {
 protected:
  // The control block is read at the time of the call, so a test that changes the date format or
  // today's date must do so before it steps.
  std::string stepped(const std::string& text, bool forward) {
    return forward ? rpt::next_day(fixture::block(), text)
                   : rpt::previous_day(fixture::block(), text);
  }
  // check_date on the text; a refused date waits for the key of the message.
  bool valid(const std::string& text) {
    // The "x" answers the message of a refused date. For an accepted date it stays unread, and it
    // goes away with this session instead of reaching the next call.
    testing_support::HeadlessSession session("x");
    // The expected verdict comes from the parser, given the same day-first setting as the check.
    // Each call therefore also proves that the two agree, and the caller then compares that
    // verdict with its own list.
    const bool parsed =
        formats::parse_date(text, fixture::block().dates.date_format_day_first).has_value();
    EXPECT_EQ(rpt::check_date(fixture::block(), text), parsed) << text;
    return parsed;
  }
};

// The cases sit on the edges where a carry can go wrong: month ends of 28, 29, 30 and 31 days,
// year ends, and 99 going to 00. The two mask rows depend on the fixture's today being 06-15-91.
TEST_F(DatesTest, DayStepsMonthFirst) {
  struct Case {
    const char* from;
    bool forward;
    const char* to;
  } cases[] = {
      {"02-28-91", true, "03-01-91"},  {"02-28-92", true, "02-29-92"},
      {"02-29-92", true, "03-01-92"},  {"12-31-91", true, "01-01-92"},
      {"04-30-91", true, "05-01-91"},  {"01-31-91", true, "02-01-91"},
      {"06-15-91", true, "06-16-91"},  {"12-31-99", true, "01-01-00"},
      {"03-01-91", false, "02-28-91"}, {"03-01-92", false, "02-29-92"},
      {"01-01-92", false, "12-31-91"}, {"05-01-91", false, "04-30-91"},
      {"08-01-91", false, "07-31-91"}, {"06-15-91", false, "06-14-91"},
      {kMask, true, "06-16-91"},       {kMask, false, "06-14-91"},  // from today's date
  };
  for (const Case& c : cases) {
    EXPECT_EQ(stepped(c.from, c.forward), c.to) << c.from << (c.forward ? " +1" : " -1");
  }
}

TEST_F(DatesTest, DayStepsDayFirst) {
  fixture::block().dates.date_format_day_first = true;
  // Today's date is kept as text in the current format, so it has to change together with the
  // setting. Left as 06-15-91, it would be read day first as month 15.
  fixture::block().dates.today_date = "15-06-91";
  EXPECT_EQ(stepped("28-02-91", true), "01-03-91");
  EXPECT_EQ(stepped("31-12-91", true), "01-01-92");
  EXPECT_EQ(stepped("01-03-92", false), "29-02-92");
  EXPECT_EQ(stepped("01-05-91", false), "30-04-91");
  EXPECT_EQ(stepped(kMask, true), "16-06-91");
}

TEST_F(DatesTest, ValidationMonthFirst) {
  // Month and day are each tried at zero and above their limit. 02-29 is refused for 91 and 01,
  // which are not leap years, while the accepted list has it for 92 and 00.
  for (const char* refused : {"13-01-91", "00-10-91", "04-31-91", "02-30-92", "02-29-91",
                              "01-32-91", "02-29-01", "06-00-91", kMask}) {
    EXPECT_FALSE(valid(refused)) << refused;
  }
  // 00 is a year (2000, a leap year).
  for (const char* accepted :
       {"02-29-92", "04-30-91", "12-31-91", "01-31-91", "02-28-91", "01-01-00", "02-29-00"}) {
    EXPECT_TRUE(valid(accepted)) << accepted;
  }
}

TEST_F(DatesTest, ValidationDayFirst) {
  fixture::block().dates.date_format_day_first = true;
  EXPECT_TRUE(valid("31-12-91"));
  EXPECT_TRUE(valid("29-02-92"));
  // This text is valid month first. Here 31 is taken as the month, so the refusal shows that the
  // format setting reaches the check.
  EXPECT_FALSE(valid("12-31-91"));
  EXPECT_FALSE(valid("31-04-91"));
}

TEST_F(DatesTest, RefusedDateShowsItsMessageAndPutsTheScreenBack) {
  testing_support::HeadlessSession session;
  auto& probe = testing_support::install_probe("x");
  rpt::print_at("underneath", 0, 3, 4, 0x1E);
  // The copy is taken after the text is printed and before the message opens, so the comparison at
  // the end has something to lose if the screen is not put back.
  const plat::Page before = plat::page_memory(0);
  EXPECT_FALSE(rpt::check_date(fixture::block(), "02-30-91"));
  // The probe keeps one picture per key read. A count of one means the message waited for a single
  // key, and it must be asserted before the picture is indexed.
  ASSERT_EQ(probe.at_key.size(), 1u);
  const auto& shown = probe.at_key[0];
  EXPECT_EQ(shown.bytes(2, 3, 44), "You entered an Invalid Date...press any key ");
  EXPECT_EQ(shown.cells[2 * 80 + 3].attr, fixture::block().colours.error_color);
  EXPECT_EQ(shown.bytes(1, 1, 1), "\xDA");
  // The 44 characters of the message fill columns 3 to 46, counted from 0. With one column on each
  // side, the frame stands in columns 1 and 48.
  EXPECT_EQ(shown.bytes(1, 48, 1), "\xBF");
  EXPECT_TRUE(plat::page_memory(0) == before);
}

TEST_F(DatesTest, InDateRangeComparesKeysIncludingBothEnds) {
  // Just the two keys are filled in, which is enough for holds().
  rpt::DateRange range;
  range.low_key = formats::date_key("01-15-91", false);
  range.high_key = formats::date_key("03-02-91", false);
  EXPECT_TRUE(range.holds("01-15-91"));
  EXPECT_TRUE(range.holds("03-02-91"));
  EXPECT_TRUE(range.holds("02-28-91"));
  EXPECT_FALSE(range.holds("01-14-91"));
  EXPECT_FALSE(range.holds("03-03-91"));
  // Compared as plain text, 02-01-90 would fall between 01-15-91 and 03-02-91 and be accepted. The
  // key puts the year first, so the date is rightly found too early.
  EXPECT_FALSE(range.holds("02-01-90"));
}

class DateFieldTest : public fixture::ReportTest {
 protected:
  // Runs the date field at (7, 20) on the value with the key script.
  std::string run(const std::string& script, const std::string& value) {
    // emplace destroys the previous session before it builds the next, so two sessions never
    // overlap. The probe belongs to the new script and has to be installed again after it.
    session_.emplace(script);
    probe_ = &testing_support::install_probe(script);
    // Row and column count from 1 here but from 0 in the pictures, so the field at (7, 20) is
    // looked up at (6, 19).
    result_ = rpt::date_field(
        fixture::block(), {.row = 7, .column = 20, .chars = fixture::block().char_sets.digit_chars},
        kMask, value);
    return result_.value;
  }
  std::optional<testing_support::HeadlessSession> session_;
  testing_support::ProbeBackend* probe_ = nullptr;
  rpt::DateFieldResult result_;
};

TEST_F(DateFieldTest, KeysOfTheField) {
  // Typing overwrites and the cursor steps over the dashes. In 06-15-91 three Rights go from the
  // first month digit to the second day digit, so 9 gives 06-19-91. At the first position
  // Backspace and Left stay put, which is why the 0 after them turns 12-15-91 into 02-15-91. Esc
  // drops what was typed and hands back the value passed in.
  struct Case {
    const char* script;
    const char* value;
    const char* result;
    // Enter, Tab and Down all report 13. The other leaving keys report their own code, which for
    // extended keys is 256 plus the scan code: Up is 256 + 72 = 328.
    int key;
  } cases[] = {
      {"{Enter}", "06-15-91", "06-15-91", 13},
      {"071591{Enter}", "", "07-15-91", 13},
      {"0715919{Enter}", "", "07-15-91", 13},  // a digit behind the field does nothing
      {"+{Enter}", "02-28-92", "02-29-92", 13},
      {" {Enter}", "02-29-92", "03-01-92", 13},
      {"={Tab}", "12-31-91", "01-01-92", 13},
      {"-{Down}", "03-01-91", "02-28-91", 13},
      {"_{Enter}", "03-01-91", "02-28-91", 13},
      {"{Up}", "06-15-91", "06-15-91", 328},
      {"{F10}", "06-15-91", "06-15-91", 324},
      {"{PgDn}", "06-15-91", "06-15-91", 337},
      {"{S-Tab}", "06-15-91", "06-15-91", 271},
      {"{End}{Left}2{Enter}", "06-15-91", "06-15-92", 13},
      {"{Right}{Right}{Right}9{Enter}", "06-15-91", "06-19-91", 13},
      {"{End}{Home}0{Enter}", "12-15-91", "02-15-91", 13},
      {"{BS}{Left}0{Enter}", "12-15-91", "02-15-91", 13},
      {"{C-Home}010291{Enter}", "06-15-91", "01-02-91", 13},
      {"{Esc}", "06-15-91", "06-15-91", 27},
      {"12{Esc}", "06-15-91", "06-15-91", 27},
      {"{Del}{Ins}A{Enter}", "06-15-91", "06-15-91", 13},  // other keys do nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    EXPECT_EQ(run(c.script, c.value), c.result);
    EXPECT_EQ(result_.key, c.key) << c.script;
  }
}

TEST_F(DateFieldTest, ShowsTheValueAndTypedDigitsInInputColour) {
  run("1{Enter}", "02-15-91");
  const auto& first = probe_->at_key.at(0);
  // Nine characters are read for a field of eight, so the blank at the end shows that nothing was
  // drawn behind it.
  EXPECT_EQ(first.bytes(6, 19, 9), "02-15-91 ");
  EXPECT_EQ(first.cells[6 * 80 + 19].attr, fixture::block().colours.input_color);
  EXPECT_EQ(first.cursor_col, 19);
  EXPECT_TRUE(first.cursor_visible);
  // A picture is taken before its key is handled, so the effect of the typed 1 first shows in the
  // picture for Enter.
  EXPECT_EQ(probe_->at_key.at(1).bytes(6, 19, 8), "12-15-91");
  EXPECT_EQ(probe_->at_key.at(1).cursor_col, 20);
}

TEST_F(DateFieldTest, RefusedDateKeepsTheUserInTheFieldAsTyped) {
  // 13 is refused; after the message the cursor is at the first position again.
  EXPECT_EQ(run("13{Enter}x0{Enter}", "06-15-91"), "03-15-91");
  // The reads are 1, 3, Enter, x, 0 and Enter. Picture 3 therefore has the message waiting for x,
  // and picture 4 has the field again before the 0 overwrites the first digit and makes 03-15-91.
  ASSERT_EQ(probe_->at_key.size(), 6u);
  EXPECT_EQ(probe_->at_key[3].bytes(2, 3, 27), "You entered an Invalid Date");
  EXPECT_EQ(probe_->at_key[4].bytes(6, 19, 8), "13-15-91");
  EXPECT_EQ(probe_->at_key[4].cursor_col, 19);
}

TEST_F(DateFieldTest, UntouchedEmptyFieldIsEmptyWhenNoDateIsRequired) {
  fixture::block().dates.date_required = false;
  EXPECT_EQ(run("{Enter}", ""), "");
  EXPECT_EQ(probe_->at_key.size(), 1u);  // no message
  fixture::block().dates.date_required = true;
  // The value handed back after Esc is the caller's own text, even though "old" is no date at all.
  EXPECT_EQ(run("{Enter}x{Esc}", "old"), "old");  // refused, then left with Esc
  EXPECT_EQ(result_.key, 27);
}

TEST_F(DateFieldTest, MaskWithoutTypedPositionsReturnsAtOnce) {
  testing_support::HeadlessSession session;  // no keys: it must not wait
  const rpt::DateFieldResult result =
      rpt::date_field(fixture::block(), {.row = 7, .column = 20, .chars = ""}, "--", "x");
  // The text comes back as the bare mask, while the value is the one passed in. Nothing is drawn
  // at the field's place either.
  EXPECT_EQ(result.text, "--");
  EXPECT_EQ(result.value, "x");
  EXPECT_EQ(screen_bytes(6, 19, 2), "  ");
}

class DateRangeTest : public fixture::ReportTest {
 protected:
  // The range asked with the script; an Esc leaves the range of the test as it was.
  void ask(const std::string& script) {
    session_.emplace(script);
    probe_ = &testing_support::install_probe(script);
    // The question reads its defaults from last_dates and also writes the entered texts there, so
    // a second ask() in the same test starts from the answers of the first.
    asked_ = rpt::ask_date_range(fixture::block(), fixture::session().last_dates);
    // asked_ is empty after Esc. Copying just a real answer keeps range_ at the earlier one, as a
    // caller of the question would.
    if (asked_) range_ = *asked_;
  }
  std::optional<rpt::DateRange> asked_;
  rpt::DateRange range_;  // the range the reports get: the last one answered
  std::optional<testing_support::HeadlessSession> session_;
  testing_support::ProbeBackend* probe_ = nullptr;
};

TEST_F(DateRangeTest, OffersTheSystemYearAndSetsTheRange) {
  ask("{Enter}{Enter}");
  const auto& low = probe_->at_key.at(0);
  EXPECT_EQ(low.bytes(9, 26, 10), "Low date :");
  EXPECT_EQ(low.bytes(11, 26, 10), "High date:");
  EXPECT_EQ(low.cells[9 * 80 + 26].attr, fixture::block().colours.sub_menu_highlite_color);
  EXPECT_EQ(low.bytes(8, 24, 1), "\xDA");
  EXPECT_EQ(low.bytes(9, 37, 8), "01-01-91");
  EXPECT_EQ(low.cursor_row, 9);
  const auto& high = probe_->at_key.at(1);
  EXPECT_EQ(high.bytes(11, 37, 8), "12-31-91");
  EXPECT_EQ(high.cursor_row, 11);
  EXPECT_EQ(range_.low_date, "01-01-91");
  EXPECT_EQ(range_.high_date, "12-31-91");
  // The key is year, month, dash, day: 01-01-91 becomes 9101-01, so keys of one century sort by
  // time.
  EXPECT_EQ(range_.low_key, "9101-01");
  EXPECT_EQ(range_.high_key, "9112-31");
  // Both end months count, so January to December is 12 and not 11.
  EXPECT_EQ(range_.months_in_range, 12);
  EXPECT_EQ(fixture::session().last_dates.low, "01-01-91");
  EXPECT_EQ(fixture::session().last_dates.high, "12-31-91");
}

TEST_F(DateRangeTest, DayFirstHighDefault) {
  fixture::block().dates.date_format_day_first = true;
  ask("{Enter}{Enter}");
  EXPECT_EQ(range_.high_date, "31-12-91");
  // The low default reads the same in both formats, so the high date has to prove the order:
  // 31-12-91 must give month 12, not 31.
  EXPECT_EQ(range_.high_month, 12);
  EXPECT_EQ(range_.months_in_range, 12);
}

TEST_F(DateRangeTest, LastTextsAreOfferedAndAReversedRangeSwaps) {
  struct Case {
    const char* low;
    const char* high;
    // Months touched by the range, whatever the days: 11-01-90 to 02-01-91 covers November,
    // December, January and February, which makes 4.
    int months;
  } cases[] = {
      {"03-02-91", "01-15-91", 3}, {"02-01-91", "11-01-90", 4}, {"01-15-91", "03-02-91", 3}};
  for (const Case& c : cases) {
    fixture::session().last_dates.low = c.low;
    fixture::session().last_dates.high = c.high;
    ask("{Enter}{Enter}");
    EXPECT_LE(range_.low_key, range_.high_key) << c.low;
    EXPECT_EQ(range_.months_in_range, c.months) << c.low;
    // The swap applies to the range handed back. The remembered texts keep the order in which they
    // were entered.
    EXPECT_EQ(fixture::session().last_dates.low, c.low);  // the texts as entered
  }
  // These checks read what the last case of the loop left in range_, so that case has to stay
  // last.
  EXPECT_EQ(range_.low_date, "01-15-91");
  EXPECT_EQ(range_.low_month, 1);
  EXPECT_EQ(range_.low_day, 15);
  EXPECT_EQ(range_.high_date, "03-02-91");
  EXPECT_EQ(range_.high_day, 2);
}

// Today 12-31-02: two-digit years run from 1923 to 2022, so a range across 2000 holds what lies
// between its ends, swaps when given high to low and counts its months over the turn of the
// century; 00 is typed like any year, and day steps cross it both ways.
TEST_F(DateRangeTest, RangesAcross2000) {
  fixture::block().dates.today_date = "12-31-02";
  const struct {
    // Keys as typed, which may end in a step key: "010100-" enters 01-01-00 and then goes back a
    // day to 12-31-99.
    const char* low_keys;
    const char* high_keys;
    const char* low;
    const char* high;
    int months;
  } cases[] = {
      {"010199", "123101", "01-01-99", "12-31-01", 36},
      {"123101", "010199", "01-01-99", "12-31-01", 36},  // swapped
      {"110199", "020100", "11-01-99", "02-01-00", 4},
      {"010100", "123100", "01-01-00", "12-31-00", 12},
      {"123199", "123199 ", "12-31-99", "01-01-00", 2},  // the day after 12-31-99
      {"010100-", "010100", "12-31-99", "01-01-00", 2},  // the day before 01-01-00
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.low_keys) + " " + c.high_keys);
    // The fields open with the texts of the previous round, so each one is erased before its
    // digits are typed.
    ask(std::string("{C-Home}") + c.low_keys + "{Enter}{C-Home}" + c.high_keys + "{Enter}");
    EXPECT_EQ(range_.low_date, c.low);
    EXPECT_EQ(range_.high_date, c.high);
    EXPECT_EQ(range_.months_in_range, c.months);
    EXPECT_TRUE(range_.holds(c.low) && range_.holds(c.high));
  }
  // The loop ended on a different range, so the one for the holds() checks is asked for again.
  ask("{C-Home}010199{Enter}{C-Home}123101{Enter}");
  for (const char* in : {"01-01-99", "12-31-99", "01-01-00", "02-29-00", "12-31-01"}) {
    EXPECT_TRUE(range_.holds(in)) << in;
  }
  // The first two lie one day outside either end. Years 22 and 23 are the two edges of the century
  // window, 2022 and 1923, and an empty date is in no range.
  for (const char* out : {"12-31-98", "01-01-02", "06-15-22", "06-15-23", "  -  -  "}) {
    EXPECT_FALSE(range_.holds(out)) << out;
  }
}

// A digit position skipped with Right after the erase key is read as 01; the range must be
// that date, or January dates would sort before its key and fall out of the report.
TEST_F(DateRangeTest, RangeIsTheCheckedDateWhenAPositionWasLeftBlank) {
  // The low field holds "1 -01-91" when Enter is pressed, and the high date is taken as offered.
  ask("{C-Home}1{Right}0191{Enter}{Enter}");
  EXPECT_EQ(range_.low_date, "01-01-91");
  EXPECT_EQ(range_.low_key, "9101-01");
  EXPECT_EQ(fixture::session().last_dates.low, "01-01-91");
  EXPECT_TRUE(range_.holds("01-15-91"));
}

TEST_F(DateRangeTest, EscLeavesWhatWasNotYetTaken) {
  // Filled by hand as the answer to an earlier question, so that a change made by an abandoned one
  // would show.
  range_.low_date = "01-01-90";
  range_.high_date = "12-31-90";
  range_.months_in_range = 12;
  ask("05{Esc}");
  EXPECT_FALSE(asked_);
  EXPECT_EQ(range_.low_date, "01-01-90");
  EXPECT_TRUE(fixture::session().last_dates.low.empty());

  // The low date is kept for the next question; the range the reports use stays.
  ask("0201{Enter}{Esc}");
  EXPECT_FALSE(asked_);
  EXPECT_EQ(fixture::session().last_dates.low, "02-01-91");
  EXPECT_EQ(range_.low_date, "01-01-90");
  EXPECT_EQ(range_.high_date, "12-31-90");
  EXPECT_EQ(range_.months_in_range, 12);
}

}  // namespace
