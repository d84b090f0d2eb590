// The sample account set.
#include "brack2/sample.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <numeric>
#include <random>

#include "brack2/account.h"
#include "formats/account_format.h"
#include "formats/account_writer.h"
#include "formats/activity_log.h"
#include "formats/budget_codes.h"
#include "formats/dates.h"
#include "formats/profile.h"
#include "platform/clock.h"
#include "platform/dos_names.h"
#include "platform/run_error.h"
#include "platform/whole_file.h"

namespace brack2 {
namespace {

using Days = std::chrono::sys_days;

// Writes two sample accounts, an activity log and a profile into one directory, with the data
// drawn from a seed. parse_sample_options fills the options; write_sample then looks for files in
// the way, makes codes and records in memory, and writes the accounts, the log and the profile in
// that order. One Random serves both accounts, so a draw added or moved changes the data drawn
// after it. Dates are counted back from the current day, so a seed repeats its amounts but not its
// dates on another day.
const char* const kIncomeNames[] = {"SALARY",    "MISC DEP", "INTEREST", "MISC ATMD", "BONUS",
                                    "DIVIDENDS", "REFUNDS",  "GIFTS IN", "SIDE JOB",  "RENT IN"};
// make_codes reads this array for indexes below 26 and kIncomeNames for indexes below 10. Taking a
// name out without lowering that limit would read past the end.
const char* const kExpenseNames[] = {
    "GROCERIES", "RENT",      "UTILITIES", "MISC CHK",  "MISC ATM",  "PHONE",      "CAR",
    "GASOLINE",  "INSURANCE", "MEDICAL",   "DENTAL",    "CLOTHING",  "DINING OUT", "ENTERTAIN",
    "GIFTS",     "CHARITY",   "EDUCATION", "TRAVEL",    "HOME REPR", "TAXES",      "CHILDCARE",
    "PETS",      "BOOKS",     "HOBBIES",   "SUBSCRIPT", "BANK FEES"};
const char* const kCheckPayees[] = {
    "CITY WATER",        "FIRST PROPERTY MGMT", "NORTHERN GAS & POWER", "BELL TELEPHONE",
    "DR. HARTLEY",       "GREEN VALLEY MARKET", "STATE INSURANCE",      "MAPLE STREET DENTAL",
    "COUNTY TAX OFFICE", "RIVERSIDE SCHOOL",    "HOLIDAY TRAVEL",       "THE BOOK NOOK"};
const char* const kDepositSources[] = {"PAYROLL - ACME TOOL CO", "TAX REFUND", "GIFT FROM PARENTS",
                                       "INSURANCE REFUND", "CONSULTING FEE"};

constexpr const char* kAccounts[] = {"CHECKING", "SAVINGS"};
constexpr const char* kActivityLog = "ACTIVITY.LOG";

// Every file the sample writes.
std::vector<std::string> sample_file_names() {
  // write_sample looks for each of these names before it writes anything, so a file added to the
  // sample has to be added here too.
  std::vector<std::string> names;
  for (const char* account : kAccounts) {
    for (const char* extension : formats::kAccountExtensions)
      names.push_back(std::string(account) + extension);
  }
  names.push_back(kActivityLog);
  names.push_back(formats::kProfileFile);
  return names;
}

using Code = formats::BudgetCode;  // the names as written, unpadded

// One transaction before it becomes bytes. Money is kept in whole cents so that the splits, pairs
// of code name and share, can add up to the amount exactly. The kinds drawn below are C check, D
// deposit, A cash withdrawal and E deposit at the machine.
struct Record {
  char kind = 'C';
  std::string number, payee, memo;
  Days date{};
  long long cents = 0;
  std::vector<std::pair<std::string, long long>> splits;
  bool cleared = false;
};

class Random {
 public:
  explicit Random(std::uint32_t seed) : engine_(seed) {}
  // A number from low to high, the same on every platform for a seed.
  long long between(long long low, long long high) {
    // The remainder is taken by hand because the C++ standard fixes the numbers of mt19937 but not
    // what std::uniform_int_distribution makes of them. high must not be below low: at low - 1 the
    // divisor would be 0.
    return low + static_cast<long long>(engine_() % static_cast<std::uint64_t>(high - low + 1));
  }
  // Uses up one draw whatever the outcome, so changing a percentage does not by itself shift the
  // numbers that follow.
  bool chance(int percent) { return between(1, 100) <= percent; }
  template <class T, std::size_t N>
  const T& pick(const T (&items)[N]) {
    return items[between(0, N - 1)];
  }

 private:
  std::mt19937 engine_;
};

std::string amount_text(long long cents) {
  char text[32];
  // 152375 becomes 1523.75 and 5 becomes 0.05. Amounts have to be zero or more, because the
  // remainder of a negative one has its own minus sign: -150 would print as -1.-50.
  std::snprintf(text, sizeof text, "%lld.%02lld", cents / 100, cents % 100);
  return text;
}

std::string date_of(Days d, bool day_first) {
  const std::chrono::year_month_day ymd{d};
  return formats::format_date(
      {static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
       static_cast<int>(static_cast<unsigned>(ymd.day()))},
      day_first);
}

std::vector<Code> make_codes(int count) {
  std::vector<Code> codes;
  // A quarter of the codes, but at least two, are income (type 2), and the rest are expenses (type
  // 1). 40 codes give 10 income and 30 expense codes, the last four named EXPENSE27 to EXPENSE30.
  // A count of 1 gives a single income code.
  const int income = std::max(2, count / 4);
  for (int i = 0; i < income && i < count; ++i) {
    codes.push_back({i < 10 ? kIncomeNames[i] : "INCOME " + std::to_string(i + 1), 2});
  }
  for (int i = 0; static_cast<int>(codes.size()) < count; ++i) {
    codes.push_back({i < 26 ? kExpenseNames[i] : "EXPENSE" + std::to_string(i + 1), 1});
  }
  return codes;
}

// The amount divided among up to `most` codes of the type.
void add_splits(Record& r, const std::vector<Code>& codes, int type, int most, Random& random) {
  std::vector<const Code*> of_type;
  for (const Code& c : codes) {
    if (c.type == type) of_type.push_back(&c);
  }
  // With one or two codes in all there are no expense codes, so the first code stands in. The list
  // of codes itself must not be empty.
  if (of_type.empty()) of_type.push_back(&codes.front());
  int parts = 1;
  // A maximum of 1, as the savings account passes, skips the draw altogether. Otherwise one
  // transaction in five or so is split.
  if (most >= 2 && random.chance(20)) parts = static_cast<int>(random.between(2, most));
  // Each part needs a code of its own. With more parts than codes, the loop below would search
  // forever for one not yet used.
  parts = std::min<int>(parts, static_cast<int>(of_type.size()));
  long long left = r.cents;
  std::vector<const Code*> used;
  for (int k = 0; k < parts; ++k) {
    const Code* code;
    do {
      code = of_type[random.between(0, static_cast<long long>(of_type.size()) - 1)];
    } while (std::find(used.begin(), used.end(), code) != used.end());
    used.push_back(code);
    // Each part takes 30 to 70 percent of what is left and the last takes the rest, so rounding
    // loses nothing. 1000 cents in three parts, with draws of 50 and 40, give 500, 200 and 300.
    const long long share = k == parts - 1 ? left : left * random.between(30, 70) / 100;
    r.splits.push_back({code->name, share});
    left -= share;
  }
}

// Cash from the machine, in steps of 20.00.
void set_atm_withdrawal(Record& r, Random& random) {
  r.kind = 'A';
  r.number = "ATM";
  r.payee = "CASH";
  r.cents = random.between(1, 10) * 2000;
}

std::vector<Record> make_checking(const SampleOptions& o, const std::vector<Code>& codes,
                                  Days first, int span, Random& random) {
  const int most_splits = o.layout == 0 ? 3 : 5;
  std::vector<Record> records;
  int check_number = 1001;
  for (int i = 0; i < o.transactions; ++i) {
    Record r;
    // Spreads the transactions evenly over the span, adds 0 to 3 days and stops at the last day.
    // Number 50 of 100 over 730 days falls on day 365 to 368. Close neighbours can end up out of
    // date order, which the sorted index in write_account takes care of.
    const long long offset = std::min<long long>(
        span, 1LL * i * span / std::max(1, o.transactions) + random.between(0, 3));
    r.date = first + std::chrono::days(offset);
    const long long roll = random.between(1, 100);
    // Out of 100 rolls, 55 give a check, 15 a deposit, 20 a cash withdrawal and 10 a deposit at
    // the machine. Only checks advance check_number, so their numbers run on without gaps.
    if (roll <= 55) {
      r.kind = 'C';
      r.number = std::to_string(check_number++);
      r.payee = random.pick(kCheckPayees);
      r.cents = random.between(500, 80000);
    } else if (roll <= 70) {
      r.kind = 'D';
      r.payee = random.pick(kDepositSources);
      r.cents = random.between(50000, 300000);
    } else if (roll <= 90) {
      set_atm_withdrawal(r, random);
    } else {
      r.kind = 'E';
      r.number = "ATM";
      r.payee = "ATM DEPOSIT";
      r.cents = random.between(5000, 50000);
    }
    if (random.chance(15)) r.memo = "Ref " + std::to_string(random.between(100, 999));
    // Compares letters: A and C take money out and get expense codes (1), D and E bring money in
    // and get income codes (2). A new kind has to fit this order.
    add_splits(r, codes, r.kind <= 'C' ? 1 : 2, most_splits, random);
    // Transactions of the last 30 days are mostly uncleared and older ones mostly cleared, as in
    // an account in use.
    const bool recent = offset > span - 30;
    r.cleared = random.chance(recent ? 30 : 95);
    records.push_back(std::move(r));
  }
  // One voided check.
  for (Record& r : records) {
    // Picks the first check at or after a third of the list, index 30 of 90; with no check there,
    // none is voided. resize(1) keeps the first split, which add_splits always supplies.
    // write_activity_log finds the check again by the payee VOID.
    if (&r - records.data() >= static_cast<std::ptrdiff_t>(records.size() / 3) && r.kind == 'C') {
      r.payee = "VOID";
      r.cents = 0;
      for (auto& s : r.splits) s.second = 0;
      r.splits.resize(1);
      r.cleared = false;
      break;
    }
  }
  return records;
}

std::vector<Record> make_savings(const std::vector<Code>& codes, Days first, int span,
                                 Random& random) {
  std::vector<Record> records;
  const int count = 40;
  for (int i = 0; i < count; ++i) {
    Record r;
    r.date = first + std::chrono::days(1LL * i * span / count);
    // Every fifth record is a withdrawal; of the others, odd ones are interest and even ones
    // transfers. Dates have no random part, so they stay in order, about 18 days apart.
    if (i % 5 == 4) {
      set_atm_withdrawal(r, random);
    } else {
      r.kind = 'D';
      r.payee = i % 2 ? "INTEREST" : "TRANSFER FROM CHECKING";
      r.cents = i % 2 ? random.between(100, 900) : random.between(10000, 50000);
    }
    add_splits(r, codes, r.kind <= 'C' ? 1 : 2, 1, random);
    r.cleared = i < count - 3;
    records.push_back(std::move(r));
  }
  return records;
}

std::string record_bytes(const Record& r, int layout, bool day_first) {
  formats::RecordFields f;
  f.kind = r.kind;
  f.number = r.number;
  f.date = date_of(r.date, day_first);
  f.payee = r.payee;
  f.amount = amount_text(r.cents);
  f.memo = r.memo;
  for (const auto& [code, cents] : r.splits) f.splits.emplace_back(code, amount_text(cents));
  f.cleared = r.cleared;
  return formats::record_bytes(f, layout);
}

// The file whole or not at all; without --replace never over a file that is there, not even
// one made meanwhile.
void write_bytes(const std::string& dos_name, const std::string& bytes, const SampleOptions& o) {
  // A link in the file's place is replaced itself, never the file it leads to.
  const std::string host = plat::host_path(dos_name);
  struct stat st {};
  // lstat looks at the link itself, where stat would follow it. A plain file is not removed here
  // but left for commit to replace.
  if (o.replace && lstat(host.c_str(), &st) == 0 && S_ISLNK(st.st_mode) &&
      unlink(host.c_str()) == 0) {
    plat::forget_listing(host.substr(0, host.rfind('/')));
  }
  plat::SafeReplace out = plat::SafeReplace::begin_host(host);
  out.write(bytes);
  try {
    out.commit(o.replace ? plat::Existing::kReplace : plat::Existing::kKeep);
  } catch (const plat::DosError& e) {
    // Reports the bare name after the last backslash, as the first check in write_sample does. Any
    // other error goes on to the caller unchanged.
    if (e.number() == plat::err::kFileAlreadyExists) {
      throw SampleInTheWay(dos_name.substr(dos_name.rfind('\\') + 1));
    }
    throw;
  }
}

// DEF, DTA (with its end mark), SOR in date order and BGT of one account, written as one change
// of the account writer: without --replace it creates the account, never over a file that is
// there; with it, the files it replaces are kept among the account's backups.
void write_account(const std::string& base, const std::string& description,
                   const std::string& subtitle, long long opening_cents,
                   const std::vector<Record>& records, const std::vector<Code>& codes,
                   const SampleOptions& o) {
  formats::AccountFiles files;
  files.def = formats::definition_bytes({.title = description,
                                         .subtitle = subtitle,
                                         .opening_balance = amount_text(opening_cents),
                                         .next_check = 1001,
                                         .layout = o.layout});
  std::string dta;
  for (const Record& r : records) dta += record_bytes(r, o.layout, o.day_first);
  // The data closes with a record of kind '\\', zero amount and the date of the last record
  // written. It gets no entry in the index, which counts only the real records.
  Record end_mark;
  end_mark.kind = '\\';
  end_mark.date = records.empty() ? Days{} : records.back().date;
  dta += record_bytes(end_mark, o.layout, o.day_first);
  files.dta = std::move(dta);

  std::vector<int> order(records.size());
  std::iota(order.begin(), order.end(), 1);
  // The index holds record numbers from 1, hence the a - 1. A stable sort keeps records of the
  // same day in the order they were entered: dates 5, 3, 3 give 2, 3, 1.
  std::stable_sort(order.begin(), order.end(),
                   [&](int a, int b) { return records[a - 1].date < records[b - 1].date; });
  files.sor = formats::index_bytes(order);
  files.bgt = formats::budget_codes_bytes(codes);
  try {
    formats::AccountWriter(base).write(files, {}, !o.replace);
  } catch (const formats::AccountExists& e) {
    throw SampleInTheWay(e.file.substr(e.file.rfind('\\') + 1));
  }
}

// The main program's log of the session that made the account what it is, entry for entry
// as the account now holds each transaction: a few older ones cleared or uncleared, the voided
// check voided, one changed, the newest added (the checks among them printed), and a check
// added and deleted again, which the account therefore lacks. Entries of six items as the
// main program writes them: type, number, date, payee, amount, action, the texts quoted and
// padded so the report's columns line up.
void write_activity_log(const std::string& name, const std::vector<Record>& records, Days today,
                        const SampleOptions& o) {
  const bool day_first = o.day_first;
  using enum formats::LogAction;
  std::string log;
  const auto entry = [&](const Record& r, formats::LogAction action) {
    log += formats::activity_entry_bytes(
        {r.kind, r.number, date_of(r.date, day_first), r.payee, amount_text(r.cents), action});
  };
  // The last six records count as newly added. Of 100 records 94 are older; with six or fewer all
  // are new, older is 0, and the steps for older records do nothing.
  const std::size_t added = std::min<std::size_t>(records.size(), 6);
  const std::size_t older = records.size() - added;
  // Cleared marks set and taken back among the 30 transactions before the newest.
  int cleared = 0, uncleared = 0;
  // The test keeps the unsigned subtraction from wrapping below 0. With 94 older records the walk
  // starts at index 64 and logs at most three cleared ones and one uncleared.
  for (std::size_t i = older > 30 ? older - 30 : 0; i < older; ++i) {
    const Record& r = records[i];
    if (r.payee == "VOID") continue;
    if (r.cleared && cleared < 3) {
      entry(r, kCleared);
      ++cleared;
    } else if (!r.cleared && uncleared < 1) {
      entry(r, kUncleared);
      ++uncleared;
    }
  }
  for (const Record& r : records) {
    if (r.payee == "VOID") entry(r, kVoided);
  }
  if (older > 0) entry(records[older - 1], kChanged);
  int next_check = 1001;
  for (const Record& r : records) {
    // Only checks are read as numbers, because std::stoi would throw on the "ATM" or empty number
    // of the other kinds.
    if (r.kind == 'C') next_check = std::max(next_check, std::stoi(r.number) + 1);
  }
  for (std::size_t i = older; i < records.size(); ++i) {
    entry(records[i], kAdded);
    if (records[i].kind == 'C') entry(records[i], kPrinted);
  }
  // Keeps the default kind C, so it is a check, and takes the number after the highest one in use
  // so that it matches no record of the account.
  Record mistaken;
  mistaken.number = std::to_string(next_check);
  mistaken.date = records.empty() ? today : records.back().date;
  mistaken.payee = kCheckPayees[0];
  mistaken.cents = 2500;
  entry(mistaken, kAdded);
  entry(mistaken, kDeleted);
  write_bytes(name, log, o);
}

bool parse_count(const std::string& text, int low, int high, int& out) {
  int v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // The whole text has to be a number in the range: "12x" stops before its end, while an empty
  // text or one too large for int sets ec. out is left alone on failure.
  if (ec != std::errc{} || end != text.data() + text.size() || v < low || v > high) return false;
  out = v;
  return true;
}

}  // namespace

bool parse_sample_options(const std::vector<std::string>& args, SampleOptions& o,
                          std::string& error) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    const bool has_value = i + 1 < args.size();
    const std::string value = has_value ? args[i + 1] : "";
    int n = 0;
    if (a == "--transactions" && parse_count(value, 0, formats::kMaxTransactions, n)) {
      o.transactions = n;
    } else if (a == "--codes" && parse_count(value, 1, formats::kMaxCodes, n)) {
      o.codes = n;
    } else if (a == "--layout" && (value == "short" || value == "long")) {
      o.layout = value == "long" ? 1 : 0;
    } else if (a == "--date-format" && (value == "mdy" || value == "dmy")) {
      o.day_first = value == "dmy";
    } else if (a == "--seed" && parse_count(value, 0, 2147483647, n)) {
      o.seed = static_cast<std::uint32_t>(n);
    } else if (a == "--replace") {
      o.replace = true;
      continue;
    } else if (o.directory.empty() && !a.starts_with("--")) {
      o.directory = a;
      continue;
    } else {
      error = has_value && a.starts_with("--") ? "bad value for " + a + ": " + value
                                               : "unknown sample option " + a;
      return false;
    }
    // Steps over the value just used. --replace and the directory take one argument and continue
    // before reaching this line.
    ++i;
  }
  if (o.directory.empty()) {
    error = "no directory given for the sample";
    return false;
  }
  return true;
}

void write_sample(const SampleOptions& o) {
  std::filesystem::create_directories(o.directory);
  const std::string dir = dos_name_of_host(o.directory);
  // A root directory already ends in a backslash and must not get a second one.
  const std::string prefix = dir.ends_with('\\') ? dir : dir + "\\";
  // All names are looked up before the first write, so a file already there stops the sample with
  // nothing half written. The later writes still refuse a file that appears in the meantime.
  if (!o.replace) {
    for (const std::string& name : sample_file_names()) {
      if (plat::entry_exists(prefix + name)) throw SampleInTheWay(name);  // a link too
    }
  }
  Random random(o.seed);
  const std::vector<Code> codes = make_codes(o.codes);
  const plat::Date t = plat::today();
  const Days last = std::chrono::year_month_day{std::chrono::year(t.year),
                                                std::chrono::month(static_cast<unsigned>(t.month)),
                                                std::chrono::day(static_cast<unsigned>(t.day))};
  const int span = 730;
  const Days first = last - std::chrono::days(span);

  // Kept in a variable because the activity log has to describe the same records that the account
  // holds. It is also made before the savings records, which draw from the same Random.
  const std::vector<Record> checking = make_checking(o, codes, first, span, random);
  write_account(prefix + kAccounts[0], "Household checking", "First Federal Bank", 152375, checking,
                codes, o);
  write_account(prefix + kAccounts[1], "Savings", "First Federal Bank", 500000,
                make_savings(codes, first, span, random), codes, o);
  write_activity_log(prefix + kActivityLog, checking, last, o);

  formats::Profile profile;
  formats::color_defaults(profile);
  formats::profile_defaults(profile);
  // Has to stay the same name as kAccounts[0], or the profile would start with an account the
  // sample does not write.
  profile.start_account = "CHECKING";
  if (o.day_first) profile.date_format = formats::DateFormat::kDayMonthYear;
  write_bytes(prefix + formats::kProfileFile, formats::profile_text(profile), o);
}

}  // namespace brack2
