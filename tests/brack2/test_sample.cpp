// brack2's sample writer, its reading of an account and the hand-over it fills.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "brack2/account.h"
#include "brack2/handover_fill.h"
#include "brack2/sample.h"
#include "platform/basic_text.h"
#include "platform/dos_names.h"
#include "platform/files.h"
#include "tests/fault/brack2_run.h"
#include "tests/support/environment_variables.h"
#include "tests/support/headless_session.h"

namespace {

using testing_support::read_file;
using testing_support::temp_dir;
using testing_support::write_file;

// Each test works on one temporary directory seen from two sides: the sample writer and read_file
// use its host path, while the reader opens the same files by DOS name, so dir + "/CHECKING.DTA"
// is D:\CHECKING.DTA. The date is held at 1991-06-15, which gives the hand-over test a fixed
// today_date to expect.
class Brack2Test : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = temp_dir();
    testing_support::set_variable("BRACK_DRIVES", "D=" + dir);
    testing_support::set_variable("BRACK_TODAY", "1991-06-15");
    // The reset comes after the variable is set, and in TearDown after it is unset, so that names
    // on D: resolve by the new value from then on.
    plat::reset_drives_for_tests();
  }
  void TearDown() override {
    testing_support::unset_variable("BRACK_DRIVES");
    plat::reset_drives_for_tests();
  }
  // Puts the test's directory in front as the positional argument and sends the rest through the
  // real parser. A refused argument marks the test as failed with the parser's message but does
  // not stop it.
  brack2::SampleOptions options(std::vector<std::string> args) {
    args.insert(args.begin(), dir);
    brack2::SampleOptions o;
    std::string error;
    EXPECT_TRUE(brack2::parse_sample_options(args, o, error)) << error;
    return o;
  }
  std::string dir;
};

// The fields of one fixed-width CHECKING.DTA record that the tests compare; texts keep their
// padding, since the log comparison builds keys from them.
struct Parsed {
  std::string kind, date, payee, cleared;
  double amount = 0, split_sum = 0;
  int splits = 0;
};

// Cuts a record by byte offset, with layout 0 for the short form of 145 bytes and 1 for the long
// one of 313. The two agree up to the amount at 49; after that the wider amounts and the
// additional split slots move everything. The record must be whole, because substr throws when an
// offset lies past the end.
Parsed parse_record(const std::string& r, int layout) {
  Parsed p;
  const std::size_t amount_width = layout ? 10 : 8;
  p.kind = r.substr(0, 1);
  p.date = r.substr(9, 8);
  p.payee = r.substr(17, 32);
  p.amount = plat::read_number(r.substr(49, amount_width));
  const std::size_t first = layout ? 211 : 89;
  for (int k = 0; k < (layout ? 5 : 3); ++k) {
    // A slot is a ten-byte name followed by an amount. Short slots start at 89, 107 and 125 and
    // end at 143; long ones run from 211 in steps of 20 and end at 311, in both cases just where
    // the cleared mark stands.
    const std::size_t at = first + k * (10 + amount_width);
    // Only slots with a name count as splits, but the amounts of all slots are summed, so money in
    // an unnamed slot would still show up in split_sum.
    if (r.substr(at, 10) != std::string(10, ' ')) ++p.splits;
    p.split_sum += plat::read_number(r.substr(at + 10, amount_width));
  }
  p.cleared = r.substr(layout ? 311 : 143, 1);
  return p;
}

// YYMMDD of a date text.
std::string date_order(const std::string& date, bool day_first) {
  // Skips the separators at 2 and 5 and puts the year first, so that plain text comparison gives
  // date order: 15-06-91 with the day first and 06-15-91 with the month first both become 910615.
  // With two year digits this holds only within one century.
  const std::string first = date.substr(0, 2), second = date.substr(3, 2);
  return date.substr(6, 2) + (day_first ? second + first : first + second);
}

TEST_F(Brack2Test, SampleIsARealisticAccountInBothLayouts) {
  for (int layout : {0, 1}) {
    const bool day_first = layout == 1;
    // The long layout is paired with day-first dates, so two passes cover both values of each
    // option. Both passes write to the same directory, hence --replace.
    brack2::write_sample(options({"--layout", layout ? "long" : "short", "--date-format",
                                  day_first ? "dmy" : "mdy", "--replace"}));
    const int length = layout ? 313 : 145;
    const std::string dta = read_file(dir + "/CHECKING.DTA");
    ASSERT_EQ(dta.size() % length, 0u);
    const int records = static_cast<int>(dta.size() / length);
    ASSERT_EQ(records, 401);  // 400 and the end mark
    // The end mark is a record of full length, the 401st, known by the backslash in its first
    // byte.
    EXPECT_EQ(dta[400 * length], '\\');
    std::map<std::string, int> kinds;
    std::set<std::string> cleared;
    int voided = 0, split = 0;
    for (int r = 0; r < 400; ++r) {
      const Parsed p = parse_record(dta.substr(r * length, length), layout);
      ++kinds[p.kind];
      cleared.insert(p.cleared);
      EXPECT_NEAR(p.amount, p.split_sum, 0.001) << r;
      // The limits are the largest amounts that fit the fields: 99999.99 fills 8 characters and
      // 9999999.99 fills 10.
      EXPECT_LE(p.amount, layout ? 9999999.99 : 99999.99);
      if (p.payee.starts_with("VOID")) {
        ++voided;
        EXPECT_EQ(p.amount, 0);
      }
      if (p.splits > 1) ++split;
      // Holds for the voided check too: its amount is zero, yet it names a code.
      EXPECT_GE(p.splits, 1);
    }
    EXPECT_EQ(kinds.size(), 4u);
    EXPECT_EQ(voided, 1);
    EXPECT_GT(split, 20);
    EXPECT_EQ(cleared, (std::set<std::string>{"Y", " "}));

    // The index puts the records in date order.
    const std::string sor = read_file(dir + "/CHECKING.SOR");
    // Two bytes for each of the 400 records; the end mark has no entry.
    ASSERT_EQ(sor.size(), 800u);
    std::set<int> seen;
    std::string last;
    for (int i = 0; i < 400; ++i) {
      // Entries are record numbers counted from 1, low byte first: 0x90 0x01 is 144 + 256 = 400.
      // The casts keep a byte such as 0x90 from turning negative where char is signed.
      const int r =
          static_cast<unsigned char>(sor[2 * i]) | static_cast<unsigned char>(sor[2 * i + 1]) << 8;
      // The range has to be asserted before r is used, as (r - 1) * length is an offset into dta.
      ASSERT_GE(r, 1);
      ASSERT_LE(r, 400);
      seen.insert(r);
      const std::string key = date_order(dta.substr((r - 1) * length + 9, 8), day_first);
      // Equal keys are allowed, since several transactions can share a day; the empty starting
      // value sorts before any date.
      EXPECT_LE(last, key);
      last = key;
    }
    // 400 distinct numbers within 1 to 400 mean that each record is listed exactly once.
    EXPECT_EQ(seen.size(), 400u);

    const brack2::AccountData a = brack2::read_account("D:\\CHECKING");
    EXPECT_EQ(a.layout, layout);
    EXPECT_EQ(a.record_count, 400);
    EXPECT_EQ(a.title, "Household checking");
    EXPECT_EQ(a.subtitle, "First Federal Bank");
    // 1523.75 has an exact binary form, so comparing for equality is sound here.
    EXPECT_EQ(a.opening_balance, 1523.75);
    ASSERT_EQ(a.codes.size(), 30u);
    std::set<int> types;
    for (const auto& c : a.codes) {
      EXPECT_EQ(c.name.size(), 10u);
      types.insert(c.type);
    }
    EXPECT_EQ(types, (std::set<int>{1, 2}));
    EXPECT_GT(brack2::read_account("D:\\SAVINGS").record_count, 0);
  }
}

TEST_F(Brack2Test, ActivityLogEntriesAreSixPaddedItems) {
  brack2::write_sample(options({}));
  plat::TextInput log = plat::TextInput::open("D:\\ACTIVITY.LOG");
  int entries = 0;
  // Each pass must take all six items in file order; one read too few or too many would shift
  // every later entry.
  while (!log.eof()) {
    const double type = log.read_number_item();
    EXPECT_TRUE(type >= 1 && type <= 4);
    EXPECT_EQ(log.read_item().size(), 8u);   // number
    EXPECT_EQ(log.read_item().size(), 8u);   // date
    EXPECT_EQ(log.read_item().size(), 32u);  // payee
    EXPECT_EQ(log.read_item().size(), 10u);  // amount
    const double action = log.read_number_item();
    EXPECT_TRUE(action >= 1 && action <= 7);
    ++entries;
  }
  EXPECT_GT(entries, 5);
  const std::string pro = read_file(dir + "/BRACK.PRO");
  EXPECT_TRUE(pro.starts_with("Brackenfolio Profile file\r\n"));
  EXPECT_NE(pro.find("\r\nACCOUNT CHECKING\r\n"), std::string::npos);
}

// The log tells the session that made the account what it is: every entry names a
// transaction of the account by type, number, date, payee and amount, unless the session
// deleted it, and then the account lacks it; a voided check is void there, a cleared one
// cleared, an uncleared one not, a printed one a check. Each of the seven actions occurs.
TEST_F(Brack2Test, ActivityLogAgreesWithTheAccount) {
  // One log entry. The key joins the padded items as they were read, 1 + 8 + 8 + 32 = 49
  // characters, which is the same text as the first 49 bytes of the matching account record.
  struct Entry {
    std::string kind, number, date, payee;
    double amount = 0;
    int action = 0;
    std::string key() const { return kind + number + date + payee; }
  };
  for (const bool long_layout : {false, true}) {
    SCOPED_TRACE(long_layout ? "long, day first" : "short");
    brack2::write_sample(options(
        long_layout
            ? std::vector<std::string>{"--layout", "long", "--date-format", "dmy", "--replace"}
            : std::vector<std::string>{"--replace"}));
    std::vector<Entry> log;
    std::set<std::string> deleted;
    std::set<int> actions;
    plat::TextInput in = plat::TextInput::open("D:\\ACTIVITY.LOG");
    while (!in.eof()) {
      Entry e;
      const int type = static_cast<int>(in.read_number_item());
      // Has to stop the test, not just note the failure: type indexes the four letters below, 1
      // giving C and 4 giving E.
      ASSERT_TRUE(type >= 1 && type <= 4);
      e.kind = std::string(1, "CDAE"[type - 1]);
      e.number = in.read_item();
      e.date = in.read_item();
      e.payee = in.read_item();
      e.amount = plat::read_number(in.read_item());
      e.action = static_cast<int>(in.read_number_item());
      // Deletions are gathered over the whole log before anything is compared, because an earlier
      // entry for the same transaction must also find it gone.
      if (e.action == 7) deleted.insert(e.key());
      actions.insert(e.action);
      log.push_back(e);
    }
    EXPECT_EQ(actions, (std::set<int>{1, 2, 3, 4, 5, 6, 7}));

    const int layout = long_layout ? 1 : 0, length = long_layout ? 313 : 145;
    const std::string dta = read_file(dir + "/CHECKING.DTA");
    std::map<std::string, Parsed> account;  // by the key of a log entry
    // The strict comparison leaves out the end mark: with 401 short records dta holds 58145 bytes,
    // and at 58000 the sum equals the size, so the loop ends.
    for (std::size_t at = 0; at + length < dta.size(); at += length) {
      const Parsed r = parse_record(dta.substr(at, length), layout);
      // The number at offset 1 is not part of Parsed and is taken from the raw record. Records
      // with equal keys would share one entry, the last one winning.
      account[r.kind + dta.substr(at + 1, 8) + r.date + r.payee] = r;
    }
    for (const Entry& e : log) {
      SCOPED_TRACE(e.key() + " action " + std::to_string(e.action));
      const auto found = account.find(e.key());
      // Tested before the lookup result is used, since a deleted transaction has no record to
      // compare with.
      if (deleted.contains(e.key())) {
        EXPECT_EQ(found, account.end()) << "deleted, yet in the account";
        continue;
      }
      ASSERT_NE(found, account.end()) << "not in the account";
      const Parsed& r = found->second;
      // Half a cent, so amounts that differ by a cent or more fail.
      EXPECT_NEAR(r.amount, e.amount, 0.005);
      // The account is compared as it stands after the whole session. Actions 1 and 4 need no more
      // than the match above, and 7 never gets here because its key is in deleted.
      if (e.action == 2) {
        EXPECT_EQ(r.kind, "C");
      } else if (e.action == 3) {
        EXPECT_TRUE(r.payee.starts_with("VOID") && r.amount == 0);
      } else if (e.action == 5) {
        EXPECT_EQ(r.cleared, "Y");
      } else if (e.action == 6) {
        EXPECT_EQ(r.cleared, " ");
      }
    }
  }
}

TEST_F(Brack2Test, SameSeedSameFilesAndTheLargestSample) {
  brack2::write_sample(options({"--seed", "9"}));
  const std::string first = read_file(dir + "/CHECKING.DTA");
  brack2::write_sample(options({"--seed", "9", "--replace"}));
  EXPECT_EQ(read_file(dir + "/CHECKING.DTA"), first);
  brack2::write_sample(options({"--seed", "10", "--replace"}));
  EXPECT_NE(read_file(dir + "/CHECKING.DTA"), first);

  // The upper limits of both options: 32768 transactions and 202 codes are refused in
  // BadSampleOptionsAreRefused.
  brack2::write_sample(
      options({"--transactions", "32767", "--codes", "201", "--layout", "long", "--replace"}));
  const brack2::AccountData a = brack2::read_account("D:\\CHECKING");
  EXPECT_EQ(a.record_count, 32767);
  EXPECT_EQ(a.codes.size(), 201u);
  std::set<std::string> names;
  // The set drops repeats, so a count of 201 shows that no code name was made twice.
  for (const auto& c : a.codes) names.insert(c.name);
  EXPECT_EQ(names.size(), 201u);
}

// A directory that holds an account: the program refuses, names the file and writes
// nothing; --replace writes the sample over it.
TEST_F(Brack2Test, SampleNeverWritesOverFilesUnlessToldTo) {
  const std::string accounts = dir + "/accounts";
  std::filesystem::create_directories(accounts);
  // The name is in lower case on purpose: it must be recognised as the sample's CHECKING.DTA even
  // where the file system tells case apart, and the message gives the sample's spelling.
  write_file(accounts + "/checking.dta", "the user's records");
  const fault::Outcome refused = fault::run_brack2(dir, {"--sample", accounts});
  EXPECT_EQ(refused.exit_code, 2);
  EXPECT_EQ(refused.errors, "brack2: " + accounts +
                                " already holds CHECKING.DTA: nothing written (--replace writes "
                                "the sample over such files)\n");
  EXPECT_EQ(read_file(accounts + "/checking.dta"), "the user's records");
  // Still a single entry, so the refusal came before any other file of the sample was created.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(accounts), {}), 1);

  for (const char* name : {"BRACK.PRO", "ACTIVITY.LOG", "SAVINGS.BGT"}) {
    SCOPED_TRACE(name);
    // The directory is emptied each round so that the named file alone causes the refusal; this
    // shows that the check reaches the profile, the log and the second account.
    std::filesystem::remove_all(accounts);
    std::filesystem::create_directories(accounts);
    write_file(accounts + "/" + name, "mine");
    // The options are filled directly, without the parser, so this also tests that replacing is
    // off by default.
    brack2::SampleOptions o;
    o.directory = accounts;
    EXPECT_THROW(brack2::write_sample(o), brack2::SampleInTheWay);
    EXPECT_EQ(read_file(accounts + "/" + name), "mine");
  }

  // The last round left only SAVINGS.BGT in the directory, which is why that file is the one
  // checked for new contents.
  const fault::Outcome replaced = fault::run_brack2(dir, {"--sample", accounts, "--replace"});
  EXPECT_EQ(replaced.exit_code, 0) << replaced.errors;
  EXPECT_NE(read_file(accounts + "/SAVINGS.BGT"), "mine");
  EXPECT_TRUE(std::filesystem::exists(accounts + "/CHECKING.DTA"));
}

// A link of a name the sample writes counts as a file in the way, whether it leads to a file
// or nowhere; --replace puts the sample's file in the link's place and leaves what the link led
// to as it was (a file elsewhere is neither written nor made).
TEST_F(Brack2Test, LinksOfTheSamplesNamesAreInTheWayAndReplacedThemselves) {
  const std::string accounts = dir + "/accounts", elsewhere = dir + "/elsewhere";
  std::filesystem::create_directories(accounts);
  std::filesystem::create_directories(elsewhere);
  write_file(elsewhere + "/kept.txt", "the user's file");
  // This link leads nowhere, so a check that follows links would miss it, and writing through it
  // would create made.txt. The next one leads to a real file and has a lower-case name.
  std::filesystem::create_symlink(elsewhere + "/made.txt", accounts + "/CHECKING.DEF");
  std::filesystem::create_symlink(elsewhere + "/kept.txt", accounts + "/brack.pro");

  const fault::Outcome refused = fault::run_brack2(dir, {"--sample", accounts});
  EXPECT_EQ(refused.exit_code, 2);
  EXPECT_NE(refused.errors.find("already holds CHECKING.DEF: nothing written"), std::string::npos)
      << refused.errors;
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(accounts), {}), 2);

  const fault::Outcome replaced = fault::run_brack2(dir, {"--sample", accounts, "--replace"});
  EXPECT_EQ(replaced.exit_code, 0) << replaced.errors;
  for (const auto& entry : std::filesystem::directory_iterator(accounts)) {
    // is_symlink looks at the entry itself and not at its target, so a link left in place is
    // caught even if the file behind it is right.
    EXPECT_FALSE(entry.is_symlink()) << entry.path();
  }
  EXPECT_TRUE(read_file(accounts + "/CHECKING.DEF").starts_with("4.Household checking"));
  EXPECT_FALSE(std::filesystem::exists(elsewhere + "/made.txt"));
  EXPECT_EQ(read_file(elsewhere + "/kept.txt"), "the user's file");
}

TEST_F(Brack2Test, BadSampleOptionsAreRefused) {
  // Only the parser runs, so D is never opened. The rows are a missing directory, numbers just
  // outside their ranges, unknown words for layout and date format, an option without its value,
  // and an unknown option.
  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{{},
                                             {"D", "--transactions", "32768"},
                                             {"D", "--codes", "0"},
                                             {"D", "--codes", "202"},
                                             {"D", "--layout", "wide"},
                                             {"D", "--date-format", "ymd"},
                                             {"D", "--seed"},
                                             {"D", "--colour", "red"}}) {
    brack2::SampleOptions o;
    std::string error;
    EXPECT_FALSE(brack2::parse_sample_options(args, o, error));
    EXPECT_FALSE(error.empty());
  }
}

TEST_F(Brack2Test, DamagedAccountsGiveTheirOwnMessage) {
  brack2::write_sample(options({"--transactions", "5"}));
  const std::string sor = read_file(dir + "/CHECKING.SOR");
  // One damaged file per case. Five records need a 10-byte index: 6 bytes cover only three of
  // them, and the next case keeps the length but points its first entry at record 9. That string
  // is given its length because the zero byte would otherwise end it.
  struct Case {
    const char* what;
    std::string file, bytes;
  } cases[] = {
      {"empty definition", "CHECKING.DEF", ""},
      {"short index", "CHECKING.SOR", sor.substr(0, 6)},
      {"index past the file", "CHECKING.SOR", std::string("\x09\x00", 2) + sor.substr(2)},
      {"code type 3", "CHECKING.BGT", "FOOD,3\r\n"},
      {"code without type", "CHECKING.BGT", "FOOD\r\n"},
  };
  for (const Case& c : cases) {
    // Writes the whole sample anew so that the damage of the previous case cannot cause this one's
    // error.
    brack2::write_sample(options({"--transactions", "5", "--replace"}));
    write_file(dir + "/" + c.file, c.bytes);
    EXPECT_THROW(brack2::read_account("D:\\CHECKING"), brack2::AccountError) << c.what;
  }
  std::string many;
  // One code more than the 201 allowed. The file replaced here is the one the last case damaged,
  // so the rest of the account is intact.
  for (int i = 0; i < 202; ++i) many += "C" + std::to_string(i) + ",1\r\n";
  write_file(dir + "/CHECKING.BGT", many);
  EXPECT_THROW(brack2::read_account("D:\\CHECKING"), brack2::AccountError);
  EXPECT_THROW(brack2::read_account("D:\\NOSUCH"), brack2::AccountError);
  // A directory where the definition file belongs must also end in AccountError, not in some other
  // exception.
  std::filesystem::create_directory(dir + "/FOLDER.DEF");
  EXPECT_THROW(brack2::read_account("D:\\FOLDER"), brack2::AccountError);
  // Random bytes in every file never crash the reader.
  for (const char* file : {"CHECKING.DEF", "CHECKING.DTA", "CHECKING.SOR", "CHECKING.BGT"}) {
    brack2::write_sample(options({"--transactions", "5", "--replace"}));
    std::string noise;
    // The bytes follow a formula, so a failure can be repeated. As 37 is odd, each run of 256
    // steps produces every byte value once, and the odd length of 997 does not divide into
    // two-byte index entries.
    for (int i = 0; i < 997; ++i) noise.push_back(static_cast<char>(i * 37 % 256));
    write_file(dir + "/" + file, noise);
    // Reading the noise or refusing it with AccountError both pass; any other exception leaves the
    // block and fails the test.
    try {
      brack2::read_account("D:\\CHECKING");
    } catch (const brack2::AccountError&) {
    }
  }
}

TEST_F(Brack2Test, AccountNamesBecomeAbsoluteDosNames) {
  // The base name has neither host directory nor extension, and a name with a drive but no leading
  // backslash, D:SAVINGS.def, is completed from the root of D:.
  EXPECT_EQ(brack2::account_base(dir + "/ACCTS/CHECKING.DTA"), "D:\\ACCTS\\CHECKING");
  EXPECT_EQ(brack2::account_base("D:\\ACCTS\\SAVINGS"), "D:\\ACCTS\\SAVINGS");
  EXPECT_EQ(brack2::account_base("D:SAVINGS.def"), "D:\\SAVINGS");
  EXPECT_EQ(brack2::directory_of("D:\\ACCTS\\SAVINGS"), "D:\\ACCTS\\");
  // A bare name is completed from the working directory, which differs between machines, so only
  // the drive form at the start and the name at the end are checked.
  const std::string relative = brack2::account_base("CHECKING");
  EXPECT_EQ(relative.substr(1, 2), ":\\");
  EXPECT_TRUE(relative.ends_with("\\CHECKING"));
  EXPECT_THROW(brack2::account_base(""), brack2::AccountError);
}

TEST_F(Brack2Test, HandOverCarriesTheProfileAndTheAccount) {
  brack2::write_sample(options({"--layout", "long"}));
  formats::Profile p;
  formats::color_defaults(p);
  formats::profile_defaults(p);
  // Set after the defaults, which would otherwise overwrite them. Each value reappears below in
  // converted form: port 2 as 1, clear choice 2 as character 177, and day first as 15-06-91.
  p.line_style = 2;
  p.clear_choice = 2;
  p.printer_port = 2;
  p.date_format = formats::DateFormat::kDayMonthYear;
  const formats::HandOver b = brack2::build_handover(p, brack2::read_account("D:\\CHECKING"));
  EXPECT_TRUE(b.session.report_request);
  EXPECT_FALSE(b.session.report_return);
  EXPECT_EQ(b.account.account_file, "D:\\CHECKING.DTA");
  EXPECT_EQ(b.account.data_path, "D:\\");
  EXPECT_EQ(b.account.record_count, 400);
  // One element more than there are records, unlike the index file, which has exactly one entry
  // per record.
  EXPECT_EQ(b.account.sort_index.size(), 401u);
  EXPECT_EQ(b.account.account_layout, 1);
  EXPECT_EQ(b.account.cleared_field, 20);
  EXPECT_EQ(b.account.field_widths.size(), 21u);
  EXPECT_EQ(b.account.code_count, 30);
  EXPECT_EQ(b.account.code_name[1].size(), 10u);
  EXPECT_EQ(b.screen.frame_chars, (std::array<int, 7>{201, 187, 200, 188, 205, 205, 186}));
  EXPECT_EQ(b.screen.clear_char, 177);
  EXPECT_EQ(b.pages.printer_port, 1);
  EXPECT_EQ(b.dates.today_date, "15-06-91");
  EXPECT_TRUE(b.dates.date_format_day_first);
  EXPECT_EQ(b.options.press_key_text, "...press any key ");
  EXPECT_EQ(b.colours.general_color, 0x1F);
  EXPECT_EQ(b.keys.calculator_key, 302);
  EXPECT_EQ(b.keys.erase_key, 375);
  for (const std::string& set : {b.char_sets.file_name_chars, b.char_sets.digit_chars,
                                 b.char_sets.letter_chars, b.char_sets.symbol_chars}) {
    // find_first_of looks for either character, so neither a comma nor a double quote may occur in
    // any of the four sets.
    EXPECT_EQ(set.find_first_of(",\""), std::string::npos);
  }
  EXPECT_NE(b.char_sets.file_name_chars.find('~'), std::string::npos);
  EXPECT_EQ(b.char_sets.symbol_chars.find('~'), std::string::npos);
  EXPECT_EQ(b.char_sets.symbol_chars.size(), 23u + 21u + 6u + 1u + 14u + 4u + 27u);

  const std::array<int, 7> block_style = brack2::frame_characters(1);
  EXPECT_EQ(block_style[0], 219);
  EXPECT_EQ(block_style[4], 223);
  // An unknown style falls back to style 1, while style 4 is a valid choice that draws the frame
  // in blanks.
  EXPECT_EQ(brack2::frame_characters(9), block_style);
  EXPECT_EQ(brack2::frame_characters(4), (std::array<int, 7>{32, 32, 32, 32, 32, 32, 32}));
  EXPECT_EQ(brack2::clear_character(1), 176);
  EXPECT_EQ(brack2::clear_character(3), 178);
  EXPECT_EQ(brack2::clear_character(4), 32);
  // Choices 1 to 3 give 176 to 178; the values on either side, 0 and 4, give a blank.
  EXPECT_EQ(brack2::clear_character(0), 32);
}

}  // namespace
