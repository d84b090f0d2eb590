// The profile file: reading its lines, the defaults written byte for byte, round trips, the
// colour texts, damaged files, and a failed save that keeps the earlier file.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <random>
#include <set>

#include "formats/profile.h"
#include "platform/run_error.h"
#include "tests/platform/drive_sandbox.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/hang_guard.h"
#include "tests/support/headless_session.h"

namespace formats {
namespace {

using testing_support::DriveSandbox;
using testing_support::FileSizeLimit;
using testing_support::HangGuard;
using testing_support::read_file;
using testing_support::write_file;

// A load leaves a colour alone when no line names it, so color_defaults must come first to give
// the colours a known start. The lines then apply on top of it.
Profile loaded(const std::vector<std::string>& lines) {
  Profile p;
  color_defaults(p);
  load_profile_lines(p, lines);
  return p;
}

// Splits at CR LF only; a lone CR or LF stays inside its line. Text after the last CR LF is not
// returned but reported as a failure, and an empty text gives no lines.
std::vector<std::string> file_lines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(bytes.substr(start, end - start));
  }
  EXPECT_EQ(start, bytes.size()) << "the text does not end in CR LF";
  return lines;
}

struct LoadCase {
  const char* name;
  std::vector<std::string> lines;
  // Receives the profile that the case's lines produced. The checks are lambdas with an auto&
  // parameter, which becomes const Profile& when they are stored here.
  std::function<void(const Profile&)> check;
};

// A contains key may stand anywhere in the line, but its value is taken from a fixed column. In
// "XDATA DRIVE A:" the key begins one character late, so the value still starts at the eleventh
// character and reads "E A:". That is more than a drive letter and a colon, so a backslash is
// added; plain "A:" gets none.
TEST(ProfileLoad, CasesOfTheFile) {
  // The numbers follow different rules. RECORDS is moved to the nearer limit, 999 to 1000 and 5000
  // to 4000, and loses its fraction, 2500.7 to 2500. SPELL LENGTH goes back to 75 when out of
  // range, whichever side it is on: 30 and 80 both give 75. An out-of-range length also ends work
  // on that line, so the date format after 99 is not seen, while the one after 50 is.
  const std::vector<LoadCase> cases = {
      {"records raised", {"RECORDS 999"}, [](auto& p) { EXPECT_EQ(p.max_records, 1000); }},
      {"records lowered", {"RECORDS 5000"}, [](auto& p) { EXPECT_EQ(p.max_records, 4000); }},
      {"records not rounded", {"RECORDS 2500.7"}, [](auto& p) { EXPECT_EQ(p.max_records, 2500); }},
      {"records lower case, indented",
       {"   records 3000"},
       [](auto& p) { EXPECT_EQ(p.max_records, 3000); }},
      {"spell below range", {"SPELL LENGTH 30"}, [](auto& p) { EXPECT_EQ(p.spell_length, 75); }},
      {"spell above range", {"SPELL LENGTH 80"}, [](auto& p) { EXPECT_EQ(p.spell_length, 75); }},
      {"spell in range", {"SPELL LENGTH 40"}, [](auto& p) { EXPECT_EQ(p.spell_length, 40); }},
      {"spell out of range ends the line",
       {"SPELL LENGTH 99 DD-MM-YY"},
       [](auto& p) { EXPECT_EQ(p.date_format, DateFormat::kMonthDayYear); }},
      {"spell in range goes on",
       {"SPELL LENGTH 50 DD-MM-YY"},
       [](auto& p) { EXPECT_EQ(p.date_format, DateFormat::kDayMonthYear); }},
      {"page length lowers lines per page",
       {"LENGTH OF PAGE 50", "LINES PER PAGE 58"},
       [](auto& p) {
         // 58 lines do not fit a page of 50, so the second number is lowered to the first.
         EXPECT_EQ(p.page_length, 50);
         EXPECT_EQ(p.lines_per_page, 50);
       }},
      {"numbers rounded",
       {"LENGTH OF PAGE 70.6", "LINES PER PAGE 59.4"},
       [](auto& p) {
         // These two are rounded to the nearest whole number, 70.6 up and 59.4 down, unlike
         // RECORDS, which is cut.
         EXPECT_EQ(p.page_length, 71);
         EXPECT_EQ(p.lines_per_page, 59);
       }},
      {"wild number held at 16 bits",
       {"LENGTH OF PAGE 99999999999"},
       [](auto& p) { EXPECT_EQ(p.page_length, 32767); }},
      {"data drive gets its backslash",
       {"DATA DRIVE C:\\BRACK"},
       [](auto& p) { EXPECT_EQ(p.data_drive, "C:\\BRACK\\"); }},
      {"data drive letter stays",
       {"DATA DRIVE A:"},
       [](auto& p) { EXPECT_EQ(p.data_drive, "A:"); }},
      {"data drive comment", {"* DATA DRIVE "}, [](auto& p) { EXPECT_EQ(p.data_drive, ""); }},
      {"data drive upper-cased, backslash kept",
       {"data drive c:\\brack\\"},
       [](auto& p) { EXPECT_EQ(p.data_drive, "C:\\BRACK\\"); }},
      {"account backslash removed",
       {"ACCOUNT \\HOME"},
       [](auto& p) { EXPECT_EQ(p.start_account, "HOME"); }},
      {"account cut to 8",
       {"ACCOUNT HOUSEHOLDS"},
       [](auto& p) { EXPECT_EQ(p.start_account, "HOUSEHOL"); }},
      {"contains test inside a value",
       {"RECONCILE NAME LPT2 ROOM", "DEPOSIT SOURCE SNOW FUND"},
       [](auto& p) {
         // The contains keys are looked for in the whole line, values included. "LPT2" in a name
         // therefore also selects the printer port, and "SNOW" in a deposit source also turns on
         // the snow check, while both texts are kept in full.
         EXPECT_EQ(p.reconcile_name, "LPT2 ROOM");
         EXPECT_EQ(p.printer_port, 2);
         EXPECT_EQ(p.deposit_source, "SNOW FUND");
         EXPECT_TRUE(p.snow_check);
       }},
      {"value from the fixed position of a contains key",
       {"XDATA DRIVE A:"},
       [](auto& p) { EXPECT_EQ(p.data_drive, "E A:\\"); }},
      {"codes cut to 10 and sources to 32",
       {"CHECK CODE GROCERIES AND MORE", "ATM USED FOR " + std::string(40, 'Q')},
       [](auto& p) {
         // The first ten characters of "GROCERIES AND MORE" are the nine letters of the first word
         // and the blank after it. That blank stays: the cut comes last and nothing trims the
         // result.
         EXPECT_EQ(p.check_code, "GROCERIES ");
         EXPECT_EQ(p.atm_used_for, std::string(32, 'Q'));
       }},
      {"colours before MONO apply, after it not",
       {"GENERAL COLOR YELLOW ON BLUE", "MONO", "TITLE COLOR RED ON BLACK", "SPACE CHARACTER X",
        "CLEAR CHARACTER 2", "LINE STYLE 3", "EXIT COLOR RED ON BLACK"},
       [](auto& p) {
         // MONO works from its line onwards. The general colour came earlier and holds: yellow is
         // 14 and blue 1, so 1 * 16 + 14 is 0x1E. The colours, the space and clear characters and
         // the line style that come later keep their defaults.
         EXPECT_TRUE(p.mono);
         EXPECT_EQ(p.general_color, 0x1E);
         EXPECT_EQ(p.title_color, 0x4F);
         EXPECT_EQ(p.space_char, 95);
         EXPECT_EQ(p.clear_choice, 4);
         EXPECT_EQ(p.line_style, 1);
         EXPECT_EQ(p.exit_color, 0x17);
       }},
      {"colour without background",
       {"GENERAL COLOR YELLOW"},
       [](auto& p) { EXPECT_EQ(p.general_color, 0x0E); }},
      {"unknown foreground",
       {"GENERAL COLOR PINK ON BLUE"},
       [](auto& p) { EXPECT_EQ(p.general_color, 0x17); }},
      {"bright background refused",
       {"GENERAL COLOR YELLOW ON GRAY"},
       [](auto& p) { EXPECT_EQ(p.general_color, 0x0E); }},
      {"highlite colours apart from their plain ones",
       {"MAIN MENU HIGHLITE COLOR LT GREEN ON RED", "CHECK COLOR CYAN ON BLUE"},
       [](auto& p) {
         // "MAIN MENU HIGHLITE COLOR" must not be taken for "MAIN MENU COLOR", nor "CHECK COLOR"
         // for its highlite partner. In each pair only the named one changes: light green 10 on
         // red 4 gives 0x4A, while 0x74 and 0x70 are the defaults.
         EXPECT_EQ(p.main_menu_highlite_color, 0x4A);
         EXPECT_EQ(p.main_menu_color, 0x74);
         EXPECT_EQ(p.check_color, 0x13);
         EXPECT_EQ(p.check_highlite_color, 0x70);
       }},
      {"exit colour derives the exit colours",
       {"EXIT COLOR LT RED ON GREEN"},
       [](auto& p) {
         // Light red is 12 and green 2, so the attribute is 2 * 16 + 12 = 0x2C. The same line
         // fills the two separate halves, which have to agree with it.
         EXPECT_EQ(p.exit_color, 0x2C);
         EXPECT_EQ(p.exit_foreground, 12);
         EXPECT_EQ(p.exit_background, 2);
       }},
      {"space character empty", {"SPACE CHARACTER "}, [](auto& p) { EXPECT_EQ(p.space_char, 95); }},
      {"space character upper-cased",
       {"SPACE CHARACTER x"},
       [](auto& p) { EXPECT_EQ(p.space_char, 'X'); }},
      {"space character out of range",
       {"SPACE CHARACTER \xFF"},
       [](auto& p) { EXPECT_EQ(p.space_char, 95); }},
      {"space character block",
       {"SPACE CHARACTER \xDB"},
       [](auto& p) { EXPECT_EQ(p.space_char, 219); }},
      {"currency dollar line", {"$"}, [](auto& p) { EXPECT_EQ(p.currency_symbol, "$"); }},
      {"currency pound", {"\x9C"}, [](auto& p) { EXPECT_EQ(p.currency_symbol, "\x9C"); }},
      {"MM-DD-YY is no key",
       {"MM-DD-YY"},
       [](auto& p) { EXPECT_EQ(p.date_format, DateFormat::kMonthDayYear); }},
      {"DDMMYY", {"DDMMYY"}, [](auto& p) { EXPECT_EQ(p.date_format, DateFormat::kDayMonthYear); }},
      {"comment lines ignored",
       {"  * SOUND OFF", "*MONO"},
       [](auto& p) {
         // A star as the first character after blanks turns the line into a comment, so neither
         // key in these lines takes effect.
         EXPECT_TRUE(p.sound_on);
         EXPECT_FALSE(p.mono);
       }},
      {"first group all tried",
       {"SOUND OFF NO LINEFEED DISPLAY SLOW EXPLODE WINDOW = NO"},
       [](auto& p) {
         // The keys of this group are each looked for in turn, so one line can set several of them
         // at once.
         EXPECT_FALSE(p.sound_on);
         EXPECT_FALSE(p.use_linefeed);
         EXPECT_TRUE(p.display_slow);
         EXPECT_FALSE(p.explode_window);
       }},
      {"second group first match only",
       {"LPT1: HELP MODE OFF"},
       [](auto& p) {
         // Here the search ends with the first key that matches. "LPT1:" is found first, so HELP
         // MODE OFF in the same line is not reached and help stays on.
         EXPECT_EQ(p.printer_port, 1);
         EXPECT_TRUE(p.help_mode);
       }},
      {"flags",
       {"DONT SORT CODES", "MANUAL RETURN TO CHECK", "CONNECTED NUMBERS", "FORMFEED",
        "CENTER SPELL", "SPACE CHECK", "LEADING STARS", "HELP MODE OFF", "SNOW"},
       [](auto& p) {
         // "DONT" is taken without its apostrophe; the saved file spells it "DON'T", and that is
         // read back as well.
         EXPECT_FALSE(p.sort_codes);
         EXPECT_FALSE(p.return_to_check);
         EXPECT_TRUE(p.connected_numbers);
         EXPECT_TRUE(p.use_formfeed);
         EXPECT_TRUE(p.center_spell);
         EXPECT_TRUE(p.space_check);
         EXPECT_TRUE(p.leading_stars);
         EXPECT_FALSE(p.help_mode);
         EXPECT_TRUE(p.snow_check);
       }},
      {"clear and line style unchecked",
       {"CLEAR CHARACTER 9", "LINE STYLE -3"},
       [](auto& p) {
         // Neither number is held to a range, unlike RECORDS and SPELL LENGTH, so code that uses
         // them can meet values outside the usual choices.
         EXPECT_EQ(p.clear_choice, 9);
         EXPECT_EQ(p.line_style, -3);
       }},
  };
  for (const LoadCase& c : cases) {
    // Adds the case's name to a failure inside its check, which otherwise shows only the line of
    // the lambda.
    SCOPED_TRACE(c.name);
    c.check(loaded(c.lines));
  }
}

// A load starts from the defaults for max_records, so the 3000 set beforehand is gone and 2000
// returns. Colours are not reset: title_color keeps 0x21 and only the colour named in the lines
// changes. A caller that wants default colours has to set them before loading.
TEST(ProfileLoad, ColoursKeptAndOtherFieldsResetByALoad) {
  Profile p;
  color_defaults(p);
  p.title_color = 0x21;
  p.max_records = 3000;
  load_profile_lines(p, {"GENERAL COLOR RED ON BLUE"});
  EXPECT_EQ(p.title_color, 0x21);
  EXPECT_EQ(p.general_color, 0x14);
  EXPECT_EQ(p.max_records, 2000);
}

// A setting that is off or empty is written as a comment line, so the user finds its key in the
// file and a load passes over it. "MM-DD-YY" and the heading are no keys either; reading them
// leaves the defaults as they are.
const std::vector<std::string> kDefaultFile = {
    "Brackenfolio Profile file",
    "",
    "* General settings",
    "* SOUND OFF",
    "* MONO",
    "* SNOW",
    "RECORDS 2000",
    "* DATA DRIVE ",
    "* ACCOUNT ",
    "RECONCILE NAME Brackenfolio",
    "* DISPLAY SLOW",
    "CHECK CODE MISC CHK",
    "DEPOSIT CODE MISC DEP",
    "ATM CODE MISC ATM",
    "ATMD CODE MISC ATMD",
    "ATMD SOURCE ATM DEPOSIT",
    "ATM USED FOR CASH",
    "DEPOSIT SOURCE DEPOSIT",
    "* LEADING STARS",
    "EXPLODE WINDOW = YES",
    "* DON'T SORT CODES",
    "MM-DD-YY",
    "* CONNECTED NUMBERS",
    "* MANUAL RETURN TO CHECK",
    "SPACE CHARACTER _",
    "$",
    "",
    "*  Default printer port",
    "LPT1:",
    "* NO LINEFEED",
    "* FORMFEED",
    "LENGTH OF PAGE 66",
    "LINES PER PAGE 58",
    "SPELL LENGTH 75",
    "CLEAR CHARACTER 4",
    "LINE STYLE 1",
    "* HELP MODE OFF",
    "",
    "GENERAL COLOR             LT WHITE ON BLUE",
    "GENERAL HIGHLITE COLOR    YELLOW ON BLUE",
    "MAIN MENU COLOR           RED ON WHITE",
    "MAIN MENU HIGHLITE COLOR  BLACK ON WHITE",
    "SUB MENU COLOR            RED ON BLACK",
    "SUB MENU HIGHLITE COLOR   LT WHITE ON BLACK",
    "SHADOW COLOR              GRAY ON BLACK",
    "TITLE COLOR               LT WHITE ON RED",
    "INPUT COLOR               YELLOW ON BLACK",
    "CHECK COLOR               RED ON WHITE",
    "CHECK HIGHLITE COLOR      BLACK ON WHITE",
    "DEPOSIT COLOR             RED ON CYAN",
    "DEPOSIT HIGHLITE COLOR    BLACK ON CYAN",
    "EXIT COLOR                WHITE ON BLUE",
};

// The reverse of file_lines: the last line gets its CR LF too.
std::string crlf_text(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += l + "\r\n";
  return out;
}

TEST(ProfileSave, DefaultsByteForByte) {
  Profile p;
  EXPECT_EQ(profile_text(p), crlf_text(kDefaultFile));
}

TEST(ProfileSave, DefaultsReadBackAsDefaultsWithTextsUpperCased) {
  Profile read_back = loaded(kDefaultFile);
  Profile expected;
  // Loading turns texts to upper case, and this name is the only default text with small letters,
  // so it alone differs after the round trip.
  expected.reconcile_name = "BRACKENFOLIO";
  EXPECT_EQ(profile_text(read_back), profile_text(expected));
}

// The texts are in capitals because a load would change small letters. mono is left off on
// purpose: its line stands near the top, and the colour lines below it would then not be applied
// on reading.
TEST(ProfileSave, EveryOtherStateWrittenAndReadBack) {
  Profile p;
  p.sound_on = false;
  p.snow_check = true;
  p.max_records = 4000;
  p.data_drive = "C:\\BRACK\\";
  p.start_account = "HOME";
  // An empty name is still written, as the key and a blank, and has to come back empty and not as
  // the default name.
  p.reconcile_name = "";
  p.display_slow = true;
  p.check_code = "FOOD";
  p.deposit_code = "PAY";
  p.atm_code = "CASH OUT";
  p.atmd_code = "CASH IN";
  p.atmd_source = "BRANCH";
  p.atm_used_for = "GROCERIES";
  p.deposit_source = "SALARY";
  p.leading_stars = true;
  p.explode_window = false;
  p.sort_codes = false;
  p.date_format = DateFormat::kDayMonthYear;
  p.connected_numbers = true;
  p.return_to_check = false;
  p.space_char = 219;
  p.currency_symbol = "\x9C";
  p.printer_port = 2;
  p.use_linefeed = false;
  p.use_formfeed = true;
  p.page_length = 72;
  p.lines_per_page = 60;
  p.spell_length = 50;
  p.center_spell = true;
  p.clear_choice = 2;
  p.line_style = 3;
  p.help_mode = false;
  p.space_check = true;
  // Each colour gets its own attribute, counting up from 1, so exchanged colours show. The values
  // have to stay below 0x80, because a background above 7 is dropped when its text is read.
  int attr = 0x01;
  for (const ColorSetting& c : color_settings()) p.*c.member = static_cast<std::uint8_t>(attr++);
  // Goes through the setter, since the exit colour also has its foreground and background in
  // fields of their own. Coming after the loop, 0x4E is the value that gets written.
  set_exit_color(p, 0x4E);

  std::string text = profile_text(p);
  for (const char* line :
       {"SOUND OFF\r\n", "\nSNOW\r\n", "DATA DRIVE C:\\BRACK\\\r\n", "RECONCILE NAME \r\n",
        "EXPLODE WINDOW = NO\r\n", "DON'T SORT CODES\r\n", "DD-MM-YY\r\n",
        "MANUAL RETURN TO CHECK\r\n", "SPACE CHARACTER \xDB\r\n", "\r\n\x9C\r\n", "LPT2:\r\n",
        "NO LINEFEED\r\n", "CENTER SPELL\r\n", "HELP MODE OFF\r\n", "SPACE CHECK\r\n",
        "EXIT COLOR                YELLOW ON RED\r\n"}) {
    EXPECT_NE(text.find(line), std::string::npos) << line;
  }
  // The default file has 52 lines. CENTER SPELL and SPACE CHECK have no comment line there and
  // appear only when switched on, which makes 54.
  EXPECT_EQ(file_lines(text).size(), 54u);
  Profile read_back = loaded(file_lines(text));
  // Comparing the two texts covers each setting that the file carries, without a comparison
  // operator on Profile.
  EXPECT_EQ(profile_text(read_back), text);
}

TEST(ProfileSave, SpellLengthLeftOutWhenNotPositive) {
  Profile p;
  p.spell_length = 0;
  EXPECT_EQ(profile_text(p).find("SPELL LENGTH"), std::string::npos);
  p.max_records = -5;
  // A number is written with a blank in front or, when negative, with its minus sign in that
  // place, hence no gap between the key and -5.
  EXPECT_NE(profile_text(p).find("RECORDS-5\r\n"), std::string::npos);
}

TEST(ColorText, BothWays) {
  // The high half of the attribute is the background and the low half the foreground: 0x1F is 1,
  // blue, and 15, light white.
  EXPECT_EQ(color_to_text(0x1F), "LT WHITE ON BLUE");
  EXPECT_EQ(color_to_text(0x8E), "YELLOW ON GRAY");
  struct Case {
    const char* text;
    int attr;
  };
  // A missing foreground counts as white, 7, and a missing background as black, 0, so the empty
  // text gives 0x07. Blanks around and between the words do not matter. GRAY is 8, too high for a
  // background, and falls back to black: 0x8E written as text returns as 0x0E.
  for (const Case& c : std::vector<Case>{{"LT BLUE ON RED", 0x49},
                                         {"ON BLUE", 0x17},
                                         {"CYAN", 0x03},
                                         {"YELLOW ON GRAY", 0x0E},
                                         {"", 0x07},
                                         {"  LT MAGENTA   ON   BROWN ", 0x6D},
                                         {"RED ON", 0x04}}) {
    EXPECT_EQ(text_to_color(c.text), c.attr) << c.text;
  }
  // Stops at 127, the last attribute with a background of 7 or less; from 128 on the background
  // would not come back.
  for (int attr = 0; attr < 128; ++attr) {
    EXPECT_EQ(text_to_color(color_to_text(static_cast<std::uint8_t>(attr))), attr);
  }
}

// gtest builds a new fixture for each test, so each one gets its own sandbox. The tests use bare
// file names and count the entries of the current directory, which relies on it being empty at the
// start.
class ProfileFile : public ::testing::Test {
 protected:
  // Same order as in loaded(): colours first, then the file, which may be missing or set only some
  // of them.
  Profile load() {
    Profile p;
    color_defaults(p);
    load_profile(p);
    return p;
  }
  DriveSandbox sandbox_;
};

TEST_F(ProfileFile, MissingFileGivesTheDefaults) {
  // With no file to read, the load reports no error and leaves the defaults in place.
  EXPECT_EQ(profile_text(load()), profile_text(Profile{}));
}

TEST_F(ProfileFile, LineEndsOfEveryKindAndNone) {
  // One file with a CR, an LF, a CR LF and no end at all. If any of them were not taken as a line
  // end, two keys would run together and one of the four numbers would be lost.
  write_file("BRACK.PRO", "RECORDS 3000\rLINE STYLE 3\nCLEAR CHARACTER 2\r\nSPELL LENGTH 60");
  Profile p = load();
  EXPECT_EQ(p.max_records, 3000);
  EXPECT_EQ(p.line_style, 3);
  EXPECT_EQ(p.clear_choice, 2);
  EXPECT_EQ(p.spell_length, 60);
}

TEST_F(ProfileFile, DamagedFilesReadWithoutFailing) {
  std::mt19937 random(7);
  std::string junk;
  for (int i = 0; i < 200000; ++i) junk.push_back(static_cast<char>(random() % 256));
  // The text with leading zero bytes is given its length, 16, because a string built from the
  // literal alone would stop at the first zero byte. The file with the 0x1A mark must stay last:
  // the check after the loop loads it once more.
  const std::vector<std::string> files = {
      junk,
      "ACCOUNT " + std::string(2000000, 'A') + " MONO",
      "DATA DRIVE " + std::string(500000, '\\'),
      std::string(100000, '\r'),
      std::string("\0\0RECORDS 3000\r\n", 16),
      "RECORDS 3000\x1A"
      "RECORDS 1000\r\n",
  };
  for (const std::string& bytes : files) {
    write_file("BRACK.PRO", bytes);
    Profile p = load();
    // Whatever the bytes are, these limits hold after a load, and the rest of the program can
    // count on them.
    EXPECT_GE(p.max_records, 1000);
    EXPECT_LE(p.max_records, 4000);
    EXPECT_GE(p.space_char, 32);
    EXPECT_LE(p.space_char, 254);
    EXPECT_LE(p.lines_per_page, p.page_length);
    EXPECT_LE(p.start_account.size(), 8u);
  }
  // 3000 stands before the mark and 1000 after it. Had reading gone on, the later line would have
  // won.
  EXPECT_EQ(load().max_records, 3000);  // the end-of-file mark ends the data
}

// A directory, a pipe without a writer and a device (one that never ends, behind a link) are
// not read: the defaults stand at once. A save refuses to put a file in their place.
TEST_F(ProfileFile, AProfileThatIsNotAFileGivesTheDefaultsAndIsNotReplaced) {
  // Opening a pipe for reading waits until someone opens it for writing, and reading /dev/zero
  // never comes to an end. The guard keeps a load that tries either from blocking the whole run.
  HangGuard guard(30);
  const std::vector<std::pair<std::string, std::function<void()>>> cases = {
      {"directory", [] { std::filesystem::create_directory("BRACK.PRO"); }},
      {"pipe", [] { ASSERT_EQ(mkfifo("BRACK.PRO", 0600), 0); }},
      {"device", [] { std::filesystem::create_symlink("/dev/zero", "BRACK.PRO"); }},
  };
  for (const auto& [kind, make] : cases) {
    SCOPED_TRACE(kind);
    // Clears what the previous case made, a directory included. For a link it removes the link
    // itself and not the device behind it.
    std::filesystem::remove_all("BRACK.PRO");
    make();
    EXPECT_EQ(profile_text(load()), profile_text(Profile{}));
    try {
      save_profile(Profile{});
      // Records the failure without leaving the test, so the check below still runs, and so do the
      // remaining cases.
      ADD_FAILURE() << "saved";
    } catch (const plat::DosError& e) {
      EXPECT_EQ(e.number(), plat::err::kPathFileAccess);
    }
    struct stat st;
    // stat follows the link, so the device case sees the device. A save that had put its own file
    // in that place would show up as a regular file.
    ASSERT_EQ(stat("BRACK.PRO", &st), 0);
    EXPECT_FALSE(S_ISREG(st.st_mode));
  }
  std::filesystem::remove_all("BRACK.PRO");
  int entries = 0;
  for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(".")) ++entries;
  // Once the last case's entry is gone the directory must be empty: a refused save leaves no
  // temporary either.
  EXPECT_EQ(entries, 0);
}

// What a write killed part way left (a temporary with the suite's mark, for this name or any
// other) goes with the next save; the user's own files stay, however much their names look
// like a temporary's (".BRACK.PRO.orig01" is ".BRACK.PRO." and six characters).
TEST_F(ProfileFile, ASaveRemovesTheTemporaryFilesOfAnEarlierWriteCutOff) {
  for (const char* name :
       {".BRACK.PRO.brackenfolio~a1B2c3", ".R.TXT.brackenfolio~Zz9Yy8", ".BRACK.PRO.orig01",
        ".BRACK.PRO.keep", "BRACK.PRO.x1y2z3", ".summary.csv.backup", ".brackenfolio~a1B2c3"}) {
    write_file(name, "RECORDS 4000\r\n");
  }
  save_profile(Profile{});
  std::set<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(".")) {
    names.insert(e.path().filename().string());
  }
  // Two of the seven are gone. A name counts as a temporary only when it is a dot, a file name,
  // ".brackenfolio~" and six characters; ".brackenfolio~a1B2c3" has no file name before the mark
  // and stays.
  EXPECT_EQ(names, (std::set<std::string>{"BRACK.PRO", ".BRACK.PRO.orig01", ".BRACK.PRO.keep",
                                          "BRACK.PRO.x1y2z3", ".summary.csv.backup",
                                          ".brackenfolio~a1B2c3"}));
}

TEST_F(ProfileFile, SaveWritesTheFileAndKeepsItsPermissions) {
  write_file("BRACK.PRO", "old");
  // A mode that a newly created file would not normally get, so it can only be there afterwards if
  // the save kept it.
  chmod("BRACK.PRO", 0640);
  Profile p;
  save_profile(p);
  EXPECT_EQ(read_file("BRACK.PRO"), crlf_text(kDefaultFile));
  struct stat st;
  ASSERT_EQ(stat("BRACK.PRO", &st), 0);
  // The mask leaves the permission bits; st_mode also holds the file type.
  EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST_F(ProfileFile, FailedSaveKeepsTheEarlierFile) {
  write_file("BRACK.PRO", "RECORDS 3000\r\n");
  {
    // The profile text is far longer than this limit, so the write fails part way. The block ends
    // the limit's life before the file is read back and the directory counted.
    FileSizeLimit limit(16);
    try {
      save_profile(Profile{});
      FAIL() << "no error";
    } catch (const plat::DosError& e) {
      EXPECT_EQ(e.number(), plat::err::kDiskFull);
    }
  }
  EXPECT_EQ(read_file("BRACK.PRO"), "RECORDS 3000\r\n");
  int entries = 0;
  for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(".")) ++entries;
  // The one entry is the earlier BRACK.PRO; a failed save has to remove the part it had written.
  EXPECT_EQ(entries, 1) << "a temporary file was left behind";
}

}  // namespace
}  // namespace formats
