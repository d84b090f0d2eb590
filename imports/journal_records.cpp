// From a transaction's values to a record's fields.
#include "imports/journal_records.h"

#include <cstdio>
#include <cstdlib>

#include "formats/dates.h"
#include "platform/basic_text.h"
#include "platform/cp437.h"

namespace imports {
namespace {

// Matched with their case, unlike the account's own name.
constexpr std::string_view kExpenses = "Expenses:", kIncome = "Income:";
constexpr std::string_view kNoCode = "Unbudgeted";

bool same_name(std::string_view a, std::string_view b) {
  return plat::upper_ascii(a) == plat::upper_ascii(b);
}

// Thrown by refuse anywhere below make and caught in record_of, so the helpers return plain values
// instead of passing problems up.
struct Refusal {
  RecordProblem problem;
};

// Does not return, which lets field_text and make dereference an optional right after refusing the
// empty case.
[[noreturn]] void refuse(int line, ProblemKind kind, std::string message) {
  throw Refusal{{line, kind, std::move(message)}};
}

// The text in code page 437, at most width characters.
std::string field_text(const std::string& utf8, std::size_t width, const char* what, int line) {
  const std::optional<std::string> cp437 = plat::utf8_to_cp437_upper_half(utf8);
  if (!cp437) {
    refuse(line, ProblemKind::kBadInput,
           std::string("the ") + what + " \"" + utf8 + "\" holds a character code page 437 lacks");
  }
  // After the conversion a character is one byte, so size() counts characters: "é" is two bytes in
  // the UTF-8 text but one against the width.
  if (cp437->size() > width) {
    refuse(line, ProblemKind::kLimit,
           std::string("the ") + what + " \"" + utf8 + "\" is longer than the " +
               std::to_string(width) + " characters of its field");
  }
  return *cp437;
}

std::string amount_field(long long cents, int width, int line) {
  if (std::optional<std::string> problem = amount_field_problem(cents, width)) {
    refuse(line, ProblemKind::kLimit, std::move(*problem));
  }
  return amount_text(cents);
}

// Each posting's amount, the one left without its own getting what the others leave.
std::vector<long long> amounts(const JournalTransaction& t, const std::string& currency) {
  // Keeps one entry for each posting, in the same order, because make looks up cents by posting
  // index.
  std::vector<long long> out;
  long long sum = 0;
  int missing = -1;
  for (const JournalPosting& p : t.postings) {
    if (!p.cents) {
      if (missing >= 0) {
        refuse(p.line, ProblemKind::kBadInput, "a second posting without an amount");
      }
      missing = static_cast<int>(out.size());
      out.push_back(0);
      continue;
    }
    if (!p.commodity.empty() && p.commodity != currency) {
      refuse(p.line, ProblemKind::kBadInput,
             "the commodity " + p.commodity + " is not the account's (" + currency + ")");
    }
    out.push_back(*p.cents);
    sum += *p.cents;
  }
  if (missing >= 0) {
    // With -50.00 and 30.00 written, the sum is -2000 cents and the open posting gets 2000; if the
    // others already balance it gets 0.
    out[static_cast<std::size_t>(missing)] = -sum;
  } else if (sum != 0) {
    refuse(t.line, ProblemKind::kBadInput,
           "the postings do not balance (they leave " + amount_text(sum) + ")");
  }
  return out;
}

std::string date_text(const JournalTransaction& t, const RecordTarget& target, bool checked) {
  const formats::DateParts date{t.year, t.month, t.day};
  if (checked) {
    if (std::optional<std::string> problem = date_field_problem(date, target.this_year)) {
      refuse(t.line, ProblemKind::kLimit, std::move(*problem));
    }
  }
  return formats::format_date(date, target.day_first);
}

TransactionRecord make(const JournalTransaction& t, const RecordTarget& target,
                       std::optional<char> kind) {
  const formats::RecordLayout& layout = formats::record_layout(target.layout);
  const std::vector<long long> cents = amounts(t, target.currency);
  std::optional<std::size_t> asset;
  for (std::size_t i = 0; i < t.postings.size(); ++i) {
    if (!same_name(t.postings[i].account, target.asset)) continue;
    // One posting alone may name the account, since its amount becomes the record's; a second
    // would leave that undecided.
    if (asset) {
      refuse(t.postings[i].line, ProblemKind::kBadInput, "a second posting to " + target.asset);
    }
    asset = i;
  }
  if (!asset) refuse(t.line, ProblemKind::kBadInput, "no posting to " + target.asset);
  const long long amount = cents[*asset];
  // With a kind given, its letter settles the direction: up to C is money out, later letters money
  // in. Without one the sign does, and a zero amount counts as out.
  const bool out = kind ? *kind <= 'C' : amount <= 0;

  TransactionRecord r;
  formats::RecordFields& f = r.fields;
  const std::string number = field_text(t.code.value_or(""), 8, "code", t.line);
  if (kind) {
    f.kind = *kind;
  } else {
    // The comparison ignores case, so "atm" with -20.00 gives kind A and with 20.00 kind E.
    const bool atm = same_name(number, "ATM");
    f.kind = out ? (atm ? 'A' : 'C') : (atm ? 'E' : 'D');
  }
  f.number = number;
  f.date = date_text(t, target, !kind);
  f.payee = field_text(t.description, 32, "description", t.line);
  std::string memo;
  for (const std::string& c : t.comments) memo += (memo.empty() ? "" : " ") + c;
  // The width applies to the joined comments: two of 16 characters make 33 with the blank between
  // them and are refused.
  f.memo = field_text(memo, 32, "comment", t.line);
  f.amount = amount_field(std::llabs(amount), layout.amount_width, t.line);
  f.cleared = t.cleared;
  for (std::size_t i = 0; i < t.postings.size(); ++i) {
    if (i == *asset) continue;
    const JournalPosting& p = t.postings[i];
    const bool expense = p.account.starts_with(kExpenses);
    if (!expense && !p.account.starts_with(kIncome)) {
      refuse(p.line, ProblemKind::kBadInput,
             "a posting to " + p.account + ", which " + target.asset +
                 " cannot hold (its splits are Expenses:CODE and Income:CODE)");
    }
    const std::string name = p.account.substr(expense ? kExpenses.size() : kIncome.size());
    // Passed over before the sign and count checks, so such a posting may go either way and takes
    // no split's place, though amounts has counted it in the balance.
    if (name == kNoCode) continue;  // the part of the amount no split books
    // Money out of the account has positive counterparts, money in negative ones, so the sign is
    // turned for a deposit: 100.00 in against Income at -100.00 gives a share of 10000.
    const long long share = out ? cents[i] : -cents[i];
    if (share < 0) {
      refuse(p.line, ProblemKind::kBadInput,
             "the posting to " + p.account + " books money " + (out ? "in" : "out") +
                 " in a transaction that takes money " + (out ? "out" : "in") +
                 " (a split has no sign)");
    }
    if (static_cast<int>(f.splits.size()) == layout.splits) {
      refuse(p.line, ProblemKind::kLimit,
             "more splits than the " + std::to_string(layout.splits) + " of the account's " +
                 (target.layout == 0 ? "short" : "long") + " layout");
    }
    f.splits.emplace_back(field_text(name, 10, "code", p.line),
                          amount_field(share, layout.amount_width, p.line));
    // Added together with f.splits, so that one index serves both vectors.
    r.splits.push_back({p.line, expense ? 1 : 2});
  }
  return r;
}

}  // namespace

std::string amount_text(long long cents) {
  // The sign is written apart because division loses it: -5 / 100 is 0, so the minus of "-0.05"
  // has to come from cents itself.
  const long long a = std::llabs(cents);
  char text[32];
  std::snprintf(text, sizeof text, "%s%lld.%02lld", cents < 0 ? "-" : "", a / 100, a % 100);
  return text;
}

std::optional<std::string> amount_field_problem(long long cents, int width) {
  const std::string text = amount_text(cents);
  if (static_cast<int>(text.size()) <= width) return std::nullopt;
  return "the amount " + text + " is past the " + std::to_string(width) +
         " characters of the account's amount field";
}

std::optional<std::string> date_field_problem(const formats::DateParts& date, int this_year) {
  const int two = date.year % 100;
  // The year must come back unchanged from its last two digits; 1900 and 2000 fail before that as
  // 00.
  if (two != 0 && formats::year_with_century(two, this_year) == date.year) return std::nullopt;
  char iso[16];
  std::snprintf(iso, sizeof iso, "%04d-%02d-%02d", date.year, date.month, date.day);
  return std::string("the date ") + iso + " cannot be written with a two-digit year" +
         (two == 0 ? " (00 is no year)" : " (it would read as another century's)");
}

bool posts_to(const JournalTransaction& t, const std::string& asset) {
  // The same match as in make, so a transaction that passes here has its asset posting; one with
  // two passes as well and is refused there.
  for (const JournalPosting& p : t.postings) {
    if (same_name(p.account, asset)) return true;
  }
  return false;
}

TransactionRecord record_of(const JournalTransaction& t, const RecordTarget& target,
                            std::optional<char> kind) {
  try {
    return make(t, target, kind);
  } catch (const Refusal& r) {
    // A fresh record, so nothing make had filled before the refusal gets out. Exceptions other
    // than Refusal pass through.
    TransactionRecord refused;
    refused.problem = r.problem;
    return refused;
  }
}

}  // namespace imports
