// The journal: dates to ISO, names made valid account names for both tools, amounts in cents.
#include "brack2/journal.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <map>
#include <set>

#include "brack2/command_line.h"
#include "brack2/start_settings.h"
#include "formats/account_writer.h"
#include "formats/dates.h"
#include "formats/profile.h"
#include "imports/journal_marks.h"
#include "imports/journal_reader.h"
#include "imports/journal_records.h"
#include "platform/basic_text.h"
#include "platform/clock.h"
#include "platform/cp437.h"
#include "platform/run_error.h"

namespace brack2 {
namespace {

constexpr const char* kOpeningAccount = "Equity:Opening Balances";
constexpr const char* kNoCodeName = "Unbudgeted";  // the part of an amount no split books

struct Date {
  int year = 0, month = 0, day = 0;  // the year with its century
  long key() const { return year * 10000L + month * 100 + day; }
};

int two_digit(const std::string& text, std::size_t at) {
  const auto digit = [&](std::size_t i) { return text[i] >= '0' && text[i] <= '9'; };
  if (at + 2 > text.size()) return -1;
  if (text[at] == ' ' && digit(at + 1)) return text[at + 1] - '0';
  return digit(at) && digit(at + 1) ? (text[at] - '0') * 10 + text[at + 1] - '0' : -1;
}

// A date text of two-digit parts between dashes, checked as the date entry checks it, its year
// with the century (formats::year_with_century).
std::optional<Date> parse_date(const std::string& text, const JournalSettings& s) {
  if (text.size() < 8 || text[2] != '-' || text[5] != '-') return std::nullopt;
  if (two_digit(text, 0) < 0 || two_digit(text, 3) < 0 || two_digit(text, 6) < 0) {
    return std::nullopt;
  }
  const std::optional<formats::DateParts> d = formats::parse_date(text, s.day_first);
  if (!d) return std::nullopt;
  return Date{formats::year_with_century(d->year, s.this_year), d->month, d->day};
}

std::string iso(const Date& d) { return formats::iso_date({d.year, d.month, d.day}); }

// Whole cents, halves away from zero. The record fields hold at most ten digits, but the
// opening balance of a definition may be any number: one no account holds is refused.
long long cents(double amount, const std::string& what) {
  const double c = std::trunc(amount * 100 + (amount > 0 ? 0.5 : -0.5));
  if (!(std::abs(c) < 1e15)) throw AccountError(what + " is beyond any amount an account holds");
  return static_cast<long long>(c);
}

// UTF-8 of the field with every run of blanks, tabs and line ends one blank, none at the ends.
std::string clean(const std::string& cp437) {
  std::string out;
  for (const char c : plat::cp437_to_utf8(cp437)) {
    const bool blank = c == ' ' || c == '\t' || c == '\r' || c == '\n';
    if (!blank) {
      out += c;
    } else if (!out.empty() && out.back() != ' ') {
      out += ' ';
    }
  }
  if (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

std::string replaced(std::string s, const std::string& from, char to) {
  for (char& c : s) {
    if (from.find(c) != std::string::npos) c = to;
  }
  return s;
}

// A memo as a comment neither tool reads tags from: a blank before every ":" after a word; one
// that begins as the journal's marks do is set apart from them.
std::string comment_text(const std::string& text) {
  std::string out = text.starts_with("brackenfolio") ? "(memo) " : "";
  for (const char c : text) {
    if (c == ':' && !out.empty() && out.back() != ' ') out += ' ';
    out += c;
  }
  return out;
}

std::string money(long long c, const std::string& currency) {
  const long long a = c < 0 ? -c : c;
  char text[40];
  std::snprintf(text, sizeof text, "%s%s%lld.%02lld", c < 0 ? "-" : "", currency.c_str(), a / 100,
                a % 100);
  return text;
}

const char* kind_word(char kind) {
  switch (kind) {
    case 'A':
      return "ATM withdrawal";
    case 'C':
      return "Check";
    case 'D':
      return "Deposit";
    case 'E':
      return "ATM deposit";
    default:
      return kind <= 'C' ? "Payment" : "Receipt";
  }
}

// Account names valid for ledger and hledger (no ":" inside a part, no double blanks), one
// name per thing named: two codes that clean to the same text get a number behind.
class AccountNames {
 public:
  AccountNames() {
    for (const char* group : {"Expenses:", "Income:"})
      used_.insert(group + std::string(kNoCodeName));
  }
  // The name of the thing known by key (a code, an account's base name), made from text.
  std::string name(const std::string& group, const std::string& key, const std::string& text) {
    const auto found = names_.find(group + '\x01' + key);
    if (found != names_.end()) return found->second;
    std::string part = replaced(clean(text), ":;", '-');
    if (part.empty()) part = "-";
    std::string full = group + ":" + part;
    for (int n = 2; used_.contains(full); ++n) full = group + ":" + part + " " + std::to_string(n);
    used_.insert(full);
    names_[group + '\x01' + key] = full;
    declared_.insert(full);
    return full;
  }
  void note(const std::string& full) { declared_.insert(full); }
  const std::set<std::string>& all() const { return declared_; }  // in name order

 private:
  std::set<std::string> used_;
  std::map<std::string, std::string> names_;
  std::set<std::string> declared_;
};

// The account's file name without its directory, upper-cased as every DOS name is: checking
// and CHECKING are one account.
std::string account_part(const std::string& base) {
  const std::size_t end = base.find_last_of("\\:");
  return plat::upper_ascii(end == std::string::npos ? base : base.substr(end + 1));
}

struct Entry {
  Date date;
  std::string text;
};

// The marks that carry an account's files: its definition and code list line by line, the
// records that no transaction of its index gives, and the bytes behind its whole records and
// behind the index entries its transactions take.
imports::AccountMarks marks_of(const JournalAccount& a, const std::string& asset) {
  imports::AccountMarks m;
  m.asset = asset;
  m.layout = a.data.layout;
  m.day_first = a.day_first;
  m.transactions = a.data.record_count;
  const auto length = static_cast<std::size_t>(formats::record_layout(a.data.layout).length);
  const std::string_view dta = a.files.dta ? std::string_view(*a.files.dta) : std::string_view();
  m.records = static_cast<int>(dta.size() / length);
  m.def = {!a.files.def, a.files.def.value_or("")};
  m.bgt = {!a.files.bgt, a.files.bgt.value_or("")};
  m.dta_absent = !a.files.dta;
  m.sor_absent = !a.files.sor;
  std::vector<bool> given(static_cast<std::size_t>(m.records) + 1, false);
  for (std::size_t i = 1; i < a.data.sort_index.size(); ++i) {
    const int r = a.data.sort_index[i];
    if (r >= 1 && r <= m.records) given[static_cast<std::size_t>(r)] = true;
  }
  for (int r = 1; r <= m.records; ++r) {
    if (!given[static_cast<std::size_t>(r)]) {
      m.dta_records[r] = dta.substr(static_cast<std::size_t>(r - 1) * length, length);
    }
  }
  m.dta_rest = dta.substr(static_cast<std::size_t>(m.records) * length);
  const std::string_view sor = a.files.sor ? std::string_view(*a.files.sor) : std::string_view();
  m.sor_rest = sor.substr(std::min(sor.size(), static_cast<std::size_t>(m.transactions) * 2));
  return m;
}

class Writer {
 public:
  Writer(const std::vector<JournalAccount>& accounts, const JournalSettings& s)
      : accounts_(accounts), s_(s) {}

  // The code's group by the first account's table (the one the reports use), then the others',
  // else by the direction of the record.
  std::string code_account(const std::string& code, bool money_out) {
    for (const JournalAccount& a : accounts_) {
      for (const formats::BudgetCode& c : a.data.codes) {
        if (c.name == code) return names_.name(c.type == 1 ? "Expenses" : "Income", code, code);
      }
    }
    return names_.name(money_out ? "Expenses" : "Income", code, code);
  }

  std::string posting(const std::string& account, long long c) {
    std::string line = "    " + account;
    line.resize(std::max<std::size_t>(line.size() + 2, 44), ' ');
    return line + money(c, s_.currency) + "\n";
  }

  std::string transaction(const JournalRecord& r, const Date& date,
                          const imports::RecordTarget& target, const std::string& where) {
    const bool out = r.kind <= 'C';
    const long long sign = out ? 1 : -1;
    std::string payee = replaced(clean(r.payee), ";", ',');
    if (payee.empty()) payee = kind_word(r.kind);
    const std::string number = replaced(clean(r.number), "();", ' ');
    std::string head = iso(date) + (r.cleared ? " *" : "");
    if (!number.empty()) {
      head += " (" + clean(number) + ")";
    } else if (payee.find_first_of("*!(") == 0) {
      head += " ()";  // so that the payee is not taken for a mark or a number
    }
    head += " " + payee + "\n";
    const std::string memo = clean(r.memo);
    if (!memo.empty()) head += "    ; " + comment_text(memo) + "\n";
    const long long amount = cents(r.amount, where);
    long long booked = 0;
    std::string postings;
    for (const auto& [code, share] : r.splits) {
      if (code == std::string(10, ' ')) continue;
      const long long part = cents(share, where);
      booked += part;
      postings += posting(code_account(code, out), sign * part);
    }
    if (booked != amount) {
      const std::string rest = std::string(out ? "Expenses:" : "Income:") + kNoCodeName;
      names_.note(rest);
      postings += posting(rest, sign * (amount - booked));
    }
    postings += posting(target.asset, -sign * amount);
    return head + record_mark(r, head + postings, target) + postings;
  }

  // The record's number and kind, and the record itself when the transaction's text would not
  // give it back (read as an import reads it); then a digest of what the text says, so that a
  // transaction changed later is told from its record.
  static std::string record_mark(const JournalRecord& r, const std::string& text,
                                 const imports::RecordTarget& target) {
    imports::RecordMark mark{r.record, r.bytes.empty() ? r.kind : r.bytes[0], std::nullopt, ""};
    const imports::Journal read = imports::read_journal(text);
    const imports::JournalTransaction* t =
        read.problems.empty() && read.transactions.size() == 1 ? &read.transactions[0] : nullptr;
    if (t) {
      const imports::TransactionRecord made = imports::record_of(*t, target, mark.kind);
      if (!made.problem && formats::record_bytes(made.fields, target.layout) == r.bytes) {
        return imports::record_mark_line(mark);
      }
    }
    mark.bytes = r.bytes;
    mark.digest = t ? imports::transaction_digest(*t) : std::string(16, '-');
    return imports::record_mark_line(mark);
  }

  // What one account gives the journal: the records of the range (in their order) and its
  // balance before them.
  struct Taken {
    std::string asset;
    imports::RecordTarget target;  // how an import reads the account's transactions
    std::string block;             // the marks that carry the account's files
    long long opening = 0;
    std::vector<Entry> entries;
    std::optional<Date> first;
  };

  Taken take(const JournalAccount& a, const std::optional<Date>& low,
             const std::optional<Date>& high) {
    Taken t;
    t.asset = names_.name("Assets", plat::upper_ascii(a.data.base), account_part(a.data.base));
    t.target = {t.asset, a.data.layout, s_.day_first, s_.this_year, s_.currency};
    t.block = imports::account_block(marks_of(a, t.asset));
    t.opening =
        cents(a.data.opening_balance, "the opening balance of " + host_path_of(a.data.base));
    for (const JournalRecord& r : a.records) {
      const std::string where =
          "record " + std::to_string(r.record) + " of " + host_path_of(a.data.base + ".DTA");
      const std::optional<Date> d = parse_date(r.date, s_);
      if (!d) {
        throw RecordDateError(where + " has the date \"" + clean(r.date) + "\", which is no date");
      }
      const long long signed_amount = (r.kind <= 'C' ? -1 : 1) * cents(r.amount, where);
      if (low && d->key() < low->key()) {
        t.opening += signed_amount;
        continue;
      }
      if (high && d->key() > high->key()) continue;
      if (!t.first || d->key() < t.first->key()) t.first = d;
      t.entries.push_back({*d, transaction(r, *d, t.target, where)});  // a voided check too
    }
    return t;
  }

  std::string journal(const std::string& from_date, const std::string& to_date) {
    std::optional<Date> low, high;
    if (!from_date.empty()) low = checked(from_date, "--from");
    if (!to_date.empty()) high = checked(to_date, "--to");
    if (low && high && high->key() < low->key()) std::swap(low, high);

    std::vector<Taken> taken;
    std::optional<Date> first;  // of the records taken from all accounts
    for (const JournalAccount& a : accounts_) {
      taken.push_back(take(a, low, high));
      const std::optional<Date>& f = taken.back().first;
      if (f && (!first || f->key() < first->key())) first = f;
    }
    names_.note(kOpeningAccount);

    std::vector<Entry> entries;
    for (const Taken& t : taken) {
      std::vector<Entry> merged;
      std::merge(entries.begin(), entries.end(), t.entries.begin(), t.entries.end(),
                 std::back_inserter(merged),
                 [](const Entry& a, const Entry& b) { return a.date.key() < b.date.key(); });
      entries = std::move(merged);
    }

    std::string text = "; Brackenfolio accounts as a journal for ledger and hledger\n";
    for (const JournalAccount& a : accounts_) {
      text +=
          "; " + account_part(a.data.base) + ": " + replaced(clean(a.data.title), ";", ',') + "\n";
    }
    for (const Taken& t : taken) text += t.block;
    text += "\ncommodity " + s_.currency + "\n";
    for (const std::string& name : names_.all()) text += "account " + name + "\n";
    text += "\n";
    const Date on = low ? *low : first ? *first : today();  // the day the journal begins
    for (const Taken& t : taken) {
      text += iso(on) + " * Opening balance\n" + imports::opening_mark_line() +
              posting(t.asset, t.opening) + "    " + kOpeningAccount + "\n\n";
    }
    for (const Entry& e : entries) text += e.text + "\n";
    return text;
  }

 private:
  Date checked(const std::string& text, const char* option) const {
    const std::optional<Date> d = parse_date(text, s_);
    if (!d) {
      throw AccountError(std::string(option) + " " + text + " is no date (" +
                         (s_.day_first ? "DD-MM-YY" : "MM-DD-YY") + ")");
    }
    return *d;
  }
  Date today() const {
    const plat::Date t = plat::today();
    return {t.year, t.month, t.day};
  }

  const std::vector<JournalAccount>& accounts_;
  const JournalSettings& s_;
  AccountNames names_;
};

// The account read whole while no writer changes it.
JournalAccount journal_account(const std::string& given, bool day_first) {
  const std::string base = account_base(given);
  try {
    const formats::AccountReading reading(base);
    JournalAccount a{read_account(base), {}, {}, day_first};
    a.records = records_in_date_order(a.data);
    a.files = formats::read_account_files(base);
    return a;
  } catch (const formats::AccountInUse&) {
    throw AccountInUse(host_path_of(base) + " is being changed by another program");
  } catch (const plat::DosError& e) {
    throw AccountError("the account " + host_path_of(base) +
                       " cannot be read: " + plat::error_text(e.number()));
  }
}

}  // namespace

bool parse_journal_options(const std::vector<std::string>& args, JournalRequest& out,
                           std::string& error) {
  std::vector<OptionForm> forms = {{"--second", 0, true}};
  forms.insert(forms.end(), kRangeOptions.begin(), kRangeOptions.end());
  try {
    const CommandLine line = read_command_line(args, forms, "journal option");
    for (const GivenOption& o : line.options) {
      if (take_range_option(o, out.range)) continue;
      if (!out.second.empty()) throw CommandLineError("--second is given twice");
      out.second = o.value;
    }
    if (line.operands.size() > 1)
      throw CommandLineError("a second account name: " + line.operands[1]);
    if (line.operands.empty()) throw CommandLineError("--journal needs an account");
    out.account = line.operands[0];
  } catch (const CommandLineError& e) {
    error = e.what();
    return false;
  }
  return true;
}

std::string journal_text(const std::vector<JournalAccount>& accounts, const std::string& from_date,
                         const std::string& to_date, const JournalSettings& settings) {
  return Writer(accounts, settings).journal(from_date, to_date);
}

JournalSettings journal_settings(const formats::Profile& profile) {
  JournalSettings settings;
  settings.day_first = profile.date_format == formats::DateFormat::kDayMonthYear;
  const unsigned char symbol = profile.currency_symbol.empty()
                                   ? '$'
                                   : static_cast<unsigned char>(profile.currency_symbol[0]);
  // The dollar and CP437's cent, pound, yen, peseta and florin signs; any other is no symbol
  // both tools take unquoted.
  if (symbol >= 155 && symbol <= 159)
    settings.currency = plat::cp437_to_utf8(std::string(1, static_cast<char>(symbol)));
  settings.this_year = plat::today().year;
  return settings;
}

std::string asset_account(const std::string& base) {
  return AccountNames().name("Assets", base, account_part(base));
}

std::string export_journal(const JournalRequest& request) {
  StartProfile read;
  try {
    read = read_start_profile(request.account);
  } catch (const ProfileError& e) {
    throw AccountError(e.what());
  }
  const JournalSettings settings = journal_settings(read.profile);
  std::vector<JournalAccount> accounts;
  accounts.push_back(journal_account(request.account, settings.day_first));
  if (!request.second.empty()) {
    accounts.push_back(journal_account(request.second, settings.day_first));
  }
  say_default_date_format(read);
  RangeEnds ends;
  try {
    ends = range_ends(request.range, settings.day_first, plat::today());
  } catch (const BadDate& e) {
    throw AccountError(e.what());
  }
  const auto text_of = [&](const std::optional<formats::DateParts>& day) {
    return day ? formats::format_date(*day, settings.day_first) : std::string();
  };
  try {
    return journal_text(accounts, text_of(ends.low), text_of(ends.high), settings);
  } catch (const RecordDateError& e) {
    throw AccountError(std::string(e.what()) + " in " + date_format_source(read));
  }
}

}  // namespace brack2
