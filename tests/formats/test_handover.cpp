// The hand-over file: every value round-trips exactly, and a damaged file is refused whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "formats/handover.h"
#include "platform/run_error.h"
#include "tests/support/headless_session.h"

namespace {

using testing_support::read_file;
using testing_support::temp_dir;
using testing_support::write_file;

// Holds each byte from 0 to 255 once, in order, so a text made of it contains the zero byte, both
// line-end characters, the blank, '%' and the bytes above 127. The counter is an int because an
// unsigned char would wrap from 255 to 0 and never reach 256.
std::string all_bytes() {
  std::string s;
  for (int c = 0; c < 256; ++c) s.push_back(static_cast<char>(c));
  return s;
}

// A block in which every value differs from its default.
formats::HandOver everything_changed() {
  formats::HandOver b;
  b.account.account_file = "D:\\ACCTS\\CHECKING.DTA";
  // The loop includes kMaxCodes itself, so the last element of each array is changed too. The
  // names end in a blank, '%', CR and LF: an LF would end the line in the file, a raw blank is
  // refused there and '%' starts an escape, so they come back only if the writer escapes them.
  for (int i = 0; i <= formats::kMaxCodes; ++i) {
    b.session.code_mark[i] = i % 3 ? "\xFB" : " ";
    b.account.code_type[i] = 1 + i % 2;
    b.account.code_name[i] = "CODE " + std::to_string(i) + " %\r\n";
  }
  b.account.field_widths = {1, 8, 8, 32, 8, 32, 10, 8, 10, 8, 10, 8, 1};
  b.account.sort_index = {0, 3, 1, 2, 32767};
  b.session.list_mode = 2;
  b.account.account_layout = 1;
  b.account.income_type = 7;
  b.account.expense_type = 6;
  b.screen.frame_chars = {201, 187, 200, 188, 205, 205, 186};
  b.account.code_count = 201;
  b.pages.currency_symbol = "\x9C";
  // Seventeen significant digits, as many as a double can need to come back as the same value. A
  // writer that rounded to fewer would change it.
  b.account.opening_balance = 1234.5678901234567;
  b.options.list_mark_setting = 3;
  b.session.last_destination = "P";
  b.pages.name_pair_mode = true;
  b.pages.use_formfeed = true;
  b.pages.use_linefeed = false;
  b.account.cleared_field = 20;
  b.char_sets.space_char = 176;
  b.screen.display_slow = true;
  b.session.report_request = true;
  b.session.report_return = true;
  b.account.account_title = all_bytes();
  b.account.account_subtitle = "  leading and trailing blanks  ";
  b.char_sets.file_name_chars = "ABC!@#$%^&()_-{}'~";
  b.options.press_key_text = "...press a key";
  b.account.activity_log_name = "D:\\ACCTS\\ACTIVITY.LOG";
  b.session.pending_keys = "4\r";
  b.pages.printer_port = 1;
  b.options.off_value = -1;
  b.dates.date_required = false;
  b.char_sets.digit_chars = "0123456789";
  b.char_sets.letter_chars = "abc";
  b.char_sets.symbol_chars = "\x81\x82;:";
  b.account.check_type = 11;
  b.account.deposit_type = 12;
  b.account.atm_type = 13;
  b.account.atm_deposit_type = 14;
  // read_handover refuses a block whose lines_per_page is above its page_length, so these two must
  // stay in order. The range test below starts from 72 and 60.
  b.pages.page_length = 72;
  b.pages.lines_per_page = 60;
  b.options.sound_on = false;
  b.options.on_value = -1;
  b.account.data_path = "D:\\ACCTS\\";
  b.account.record_count = 4;
  b.session.log_open = true;
  // The keys get 400, 401 and so on up to 428, each a number of its own, so the comparison finds
  // two keys exchanged in the file as well as one that was lost. A key added to the block has to
  // be listed here by hand; left at its default, it would come back equal even if it was never
  // written.
  int k = 400;
  for (int* key : {&b.keys.ins_key,          &b.keys.down_key,   &b.keys.esc_key,
                   &b.keys.end_key,          &b.keys.enter_key,  &b.keys.home_key,
                   &b.keys.pgdn_key,         &b.keys.pgup_key,   &b.keys.left_key,
                   &b.keys.right_key,        &b.keys.up_key,     &b.keys.del_key,
                   &b.keys.select_all_key,   &b.keys.clear_key,  &b.keys.shell_key,
                   &b.keys.expense_key,      &b.keys.income_key, &b.keys.calculator_key,
                   &b.keys.date_quit_key,    &b.keys.quit_key,   &b.keys.memory_key,
                   &b.keys.date_done_key,    &b.keys.recall_key, &b.keys.erase_key,
                   &b.keys.clear_to_end_key, &b.keys.tab_key,    &b.keys.shift_tab_key,
                   &b.keys.backspace_key,    &b.keys.f10_key}) {
    *key = k++;
  }
  // The same scheme for the colours, from 0x21 to 0x2F. explode_delay closes the list and so takes
  // 0x2F, which is 47.
  int c = 0x21;
  for (int* color :
       {&b.colours.bar_color, &b.colours.general_color, &b.colours.general_highlite_color,
        &b.colours.error_color, &b.colours.sub_menu_color, &b.colours.sub_menu_highlite_color,
        &b.colours.shadow_color, &b.colours.title_color, &b.colours.input_color,
        &b.colours.exit_foreground, &b.colours.exit_background, &b.colours.main_menu_highlite_color,
        &b.colours.main_menu_color, &b.colours.scroll_mark_color, &b.screen.explode_delay}) {
    *color = c++;
  }
  b.screen.shadow_on = false;
  b.session.last_low_date = "01-01-90";
  b.session.last_high_date = "12-31-91";
  b.screen.line_style = 3;
  b.screen.clear_char = 177;
  b.options.sort_codes = false;
  b.screen.explode_window = false;
  b.dates.date_format_day_first = true;
  b.dates.today_date = "15-06-91";
  return b;
}

// Returns the raw bytes of the file, so that a test can search them for a line or damage them
// before writing them back.
std::string written(const formats::HandOver& b) {
  const std::string path = temp_dir() + "/HANDOVER";
  formats::write_handover(path, b);
  return read_file(path);
}

TEST(Handover, EveryValueRoundTripsExactly) {
  const formats::HandOver b = everything_changed();
  const std::string path = temp_dir() + "/HANDOVER";
  formats::write_handover(path, b);
  const std::optional<formats::HandOver> back = formats::read_handover(path);
  ASSERT_TRUE(back.has_value());
  EXPECT_TRUE(*back == b);
  // Both values are already part of the comparison above. Checked again by themselves, they are
  // printed by gtest when they differ, where the comparison of whole blocks reports only false.
  EXPECT_EQ(back->account.account_title, all_bytes());
  EXPECT_EQ(back->account.opening_balance, 1234.5678901234567);
  // Defaults come back as defaults, and nothing is left beside the file.
  formats::write_handover(path, formats::HandOver{});
  // The short block goes over the long one at the same path. Had the end of the earlier text
  // stayed behind, it would follow END, and text after END makes the file refused.
  EXPECT_TRUE(*formats::read_handover(path) == formats::HandOver{});
  EXPECT_FALSE(std::filesystem::exists(path + ".new"));
}

// The sort index travels in the delta code: extremes come back exactly, and an index in date
// order (the sample's, up to the 16-bit limit) takes under two bytes an element.
TEST(Handover, VectorsRoundTripInTheDeltaCode) {
  constexpr int kMin = std::numeric_limits<int>::min(), kMax = std::numeric_limits<int>::max();
  const std::string path = temp_dir() + "/H";
  formats::HandOver b;
  b.account.sort_index = {0, 3, 1, 2, 32767};
  // Each element is stored as its difference from the one before: 0, 3, -2, 1, 32765. A difference
  // d becomes 2d, or -2d-1 when negative: 0, 6, 3, 2, 65530. That number is cut into groups of
  // five bits, lowest first, with 32 added when more follow and 63 added to make a character. So 6
  // gives 'E' (69), and 65530 gives 58, 63, 63, 1, which is "y~~@". The line ends in the search
  // string make it match the whole line.
  EXPECT_NE(written(b).find("\nsort_index ?EBAy~~@\n"), std::string::npos);
  std::mt19937 random(7);
  std::vector<int> shuffled(32768);
  std::iota(shuffled.begin(), shuffled.end(), 0);
  // Element 0 keeps its value 0; only the numbers from 1 to 32767 are mixed.
  std::shuffle(shuffled.begin() + 1, shuffled.end(), random);
  // From the smallest int to the largest the difference is 4294967295, which does not fit an int,
  // so the coder has to subtract in a wider type. Doubled it needs 33 bits, still within seven
  // digits of five bits. The two long vectors have 32768 elements, the most the reader takes.
  for (const std::vector<int>& v : std::initializer_list<std::vector<int>>{
           {kMin, kMax, kMin, 0, -1, 1, kMax, kMax}, std::vector<int>(32768, kMin), shuffled}) {
    b.account.sort_index = v;
    formats::write_handover(path, b);
    EXPECT_EQ(formats::read_handover(path)->account.sort_index, v);
  }
  // In date order: mostly small steps forward, a step back where a day's records begin.
  std::vector<int> dated = {0};
  // Since 7 and 40 have no common factor, (r * 7) % 40 meets each number from 0 to 39 once, so a
  // day covers its 40 records without repeats. Day 0 runs 8, 15, 22, 29, 36, 3 and so on: steps of
  // 7 forward or 33 back, then 47 forward to the next day.
  for (int day = 0; day < 32767 / 40; ++day) {
    for (int r = 1; r <= 40; ++r) dated.push_back(day * 40 + (r * 7) % 40 + 1);
  }
  b.account.sort_index = dated;
  // A step of 7 is coded as 14 and takes one character; -33 becomes 65 and 47 becomes 94, two
  // characters each. A day has 32, 7 and 1 of them, so 48 characters for 40 elements. That leaves
  // ample room for the other lines of the file under the bound.
  EXPECT_LT(written(b).size(), 2 * dated.size());
}

TEST(Handover, DoublesKeepEveryBit) {
  // 5e-324 is the smallest double above zero. 9007199254740993 is 2^53 + 1, which no double can
  // hold, so the literal is already 9007199254740992 before it is written.
  for (double v : {0.1, -0.0, 1e300, -99999.99, 5e-324, 9007199254740993.0}) {
    formats::HandOver b;
    b.account.opening_balance = v;
    const std::string path = temp_dir() + "/H";
    formats::write_handover(path, b);
    // -0.0 compares equal to 0.0, so only the sign bit shows whether the minus survived.
    EXPECT_EQ(std::signbit(formats::read_handover(path)->account.opening_balance), std::signbit(v));
    EXPECT_EQ(formats::read_handover(path)->account.opening_balance, v);
  }
}

TEST(Handover, UnknownNamesAreSkipped) {
  std::string text = written(everything_changed());
  // The lines go in right after the first line, ahead of the known names, so the reader has to
  // pass over them and still take everything that follows. One of them has an index, and neither
  // value needs to make sense.
  text.insert(text.find('\n') + 1, "some_later_value 12\nanother.3 x\n");
  const std::string path = temp_dir() + "/H";
  write_file(path, text);
  ASSERT_TRUE(formats::read_handover(path).has_value());
  EXPECT_TRUE(*formats::read_handover(path) == everything_changed());
}

TEST(Handover, DamagedFilesAreRefusedWhole) {
  // The text ends in "END" and a line feed. Taking off four bytes therefore removes the whole END
  // line, and taking off one leaves END without its line end.
  const std::string good = written(everything_changed());
  // Puts one bad line into an otherwise good file, ahead of the good lines. Correct values further
  // down must not make up for it: a single bad line is enough to refuse the file.
  auto with_line = [&](const std::string& line) {
    std::string t = good;
    t.insert(t.find('\n') + 1, line + "\n");
    return t;
  };
  // In the vector cases '_' is a digit of value 0 with more to follow, so "?_" stops in the middle
  // of an element. "______C" puts 4 in the seventh digit: 4 * 2^30 is 2^32, which halves to 2^31,
  // one above the largest int. A '`' in front sets the lowest bit as well, giving -2^31 - 1, one
  // below the smallest. Characters below '?', such as '0' and the blank, are no digits at all.
  struct Case {
    const char* what;
    std::string text;
  } cases[] = {
      {"empty", ""},
      {"no first line", good.substr(good.find('\n') + 1)},
      {"earlier version", "BRACKENFOLIO HANDOVER 1" + good.substr(good.find('\n'))},
      {"cut short", good.substr(0, good.size() / 2)},
      {"no END", good.substr(0, good.size() - 4)},
      {"END without line end", good.substr(0, good.size() - 1)},
      {"text after END", good + "list_mode 3\n"},
      {"CR LF line ends",
       [&] {
         std::string t;
         for (char ch : good) {
           if (ch == '\n') t += '\r';
           t += ch;
         }
         return t;
       }()},
      {"number not a number", with_line("list_mode 12x")},
      {"number empty", with_line("list_mode ")},
      {"number too large", with_line("list_mode 99999999999")},
      {"flag not a number", with_line("sound_on yes")},
      {"double not a number", with_line("opening_balance 1.2.3")},
      {"index out of range", with_line("code_mark.202 x")},
      {"negative index", with_line("code_type.-1 1")},
      {"index on a single value", with_line("list_mode.0 1")},
      {"array without index", with_line("code_name x")},
      {"index on a vector", with_line("field_widths.13 1")},
      {"vector too long", with_line("sort_index " + std::string(65537, '?'))},
      {"vector digit out of the code", with_line("sort_index ?0?")},
      {"vector with a blank", with_line("sort_index ? ?")},
      {"vector ending inside an element", with_line("sort_index ?_")},
      {"vector element of more than seven digits", with_line("sort_index ________?")},
      {"vector element above the int range", with_line("sort_index ______C")},
      {"vector element below the int range", with_line("sort_index `_____C")},
      {"bad escape", with_line("account_title A%G0")},
      {"escape cut short", with_line("account_title A%4")},
      {"raw byte in text", with_line("account_title A\x01")},
      {"raw blank in text", with_line("account_title A B")},
      {"no blank after name", with_line("account_title")},
  };
  for (const Case& c : cases) {
    const std::string path = temp_dir() + "/H";
    write_file(path, c.text);
    EXPECT_FALSE(formats::read_handover(path).has_value()) << c.what;
  }
}

// Counts and sizes are taken only within the range the profile and the accounts allow: at the
// edges the block is read, one past them it is refused whole (a page of 2147483647 lines would
// fill the disk with blank lines for ever).
TEST(Handover, CountsAndSizesOutOfTheirRangeAreRefused) {
  using Change = void (*)(formats::HandOver&);
  // The lambdas capture nothing, so they convert to plain function pointers. `taken` says whether
  // the reader should accept the changed block.
  struct Case {
    const char* what;
    Change change;
    bool taken;
  } cases[] = {
      {"page_length 2147483647", [](formats::HandOver& b) { b.pages.page_length = 2147483647; },
       false},
      {"page_length 32767", [](formats::HandOver& b) { b.pages.page_length = 32767; }, true},
      {"page_length 32768", [](formats::HandOver& b) { b.pages.page_length = 32768; }, false},
      {"both -32768",
       [](formats::HandOver& b) { b.pages.page_length = b.pages.lines_per_page = -32768; }, true},
      {"lines_per_page -32769",
       [](formats::HandOver& b) { b.pages.page_length = b.pages.lines_per_page = -32769; }, false},
      {"lines_per_page = page_length", [](formats::HandOver& b) { b.pages.lines_per_page = 72; },
       true},
      {"lines_per_page > page_length", [](formats::HandOver& b) { b.pages.lines_per_page = 73; },
       false},
      {"code_count -1", [](formats::HandOver& b) { b.account.code_count = -1; }, false},
      {"code_count 202", [](formats::HandOver& b) { b.account.code_count = 202; }, false},
      {"record_count 32767", [](formats::HandOver& b) { b.account.record_count = 32767; }, true},
      {"record_count 32768", [](formats::HandOver& b) { b.account.record_count = 32768; }, false},
      {"record_count -1", [](formats::HandOver& b) { b.account.record_count = -1; }, false},
      {"32768 index elements", [](formats::HandOver& b) { b.account.sort_index.assign(32768, 1); },
       true},
      {"32769 index elements", [](formats::HandOver& b) { b.account.sort_index.assign(32769, 1); },
       false},
      {"21 field widths", [](formats::HandOver& b) { b.account.field_widths.assign(21, 313); },
       true},
      {"22 field widths", [](formats::HandOver& b) { b.account.field_widths.assign(22, 1); },
       false},
      {"a width of 314", [](formats::HandOver& b) { b.account.field_widths[0] = 314; }, false},
      {"a width of -1", [](formats::HandOver& b) { b.account.field_widths[0] = -1; }, false},
  };
  const std::string path = temp_dir() + "/H";
  for (const Case& c : cases) {
    // Each case starts from a fresh block, so one change cannot carry over into the next. The
    // cases for low page numbers set both fields together, or the order between them would decide
    // the result and not the range. The block has a record_count of 4, and 32768 index elements
    // are taken with it: the length of the index is not measured against that count.
    formats::HandOver b = everything_changed();  // page_length 72, code_count 201, ...
    c.change(b);
    // The writer does not check the ranges; an out-of-range value reaches the file and it is the
    // reader that refuses it.
    formats::write_handover(path, b);
    EXPECT_EQ(formats::read_handover(path).has_value(), c.taken) << c.what;
  }
}

TEST(Handover, MissingOrUnreadableFilesGiveNothing) {
  // The two directions report failure differently: a read gives an empty optional, which callers
  // must test before use, while a write throws.
  const std::string dir = temp_dir();
  EXPECT_FALSE(formats::read_handover(dir + "/NONE").has_value());
  EXPECT_FALSE(formats::read_handover(dir).has_value());  // a directory
  EXPECT_FALSE(formats::read_handover("").has_value());
  EXPECT_THROW(formats::write_handover(dir + "/NO/SUCH/DIR", formats::HandOver{}), plat::DosError);
}

TEST(Handover, AnyBytesNeverCrash) {
  const std::string good = written(everything_changed());
  std::mt19937 random(7);
  const std::string path = temp_dir() + "/H";
  for (int round = 0; round < 300; ++round) {
    std::string t = good;
    // One to four bytes are replaced. A change may hit a value and leave it legal, or put the same
    // byte back, so acceptance and refusal are both allowed; the test asks only that the reader
    // returns and that an accepted index keeps within its size.
    const int changes = 1 + static_cast<int>(random() % 4);
    for (int i = 0; i < changes; ++i) {
      t[random() % t.size()] = static_cast<char>(random() % 256);
    }
    write_file(path, t);
    const std::optional<formats::HandOver> back = formats::read_handover(path);
    if (back) {
      EXPECT_LE(back->account.sort_index.size(), 65536u);
    }
  }
  std::string noise;
  for (int i = 0; i < 5000; ++i) noise.push_back(static_cast<char>(random() % 256));
  write_file(path, "BRACKENFOLIO HANDOVER 1\n" + noise);
  EXPECT_FALSE(formats::read_handover(path).has_value());
}

}  // namespace
