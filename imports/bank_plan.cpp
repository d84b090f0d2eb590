// Deciding what bank items do to an account, and the records of the new ones.
#include "imports/bank_plan.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <set>

#include "formats/account_format.h"
#include "imports/code_list.h"
#include "imports/journal_records.h"
#include "platform/basic_text.h"

namespace imports {
namespace {

// A record of the account as the matcher and the balances see it; nothing when its date is no
// date.
std::optional<AccountEntry> entry_of(const formats::Record& r, int number,
                                     const RecordTarget& target) {
  const std::optional<formats::DateParts> date = formats::parse_date(r.date(), target.day_first);
  if (!date) return std::nullopt;
  // Rounded, not cut: 0.29 times 100 is slightly below 29 in a double and would lose a cent.
  const auto cents = std::llround(plat::read_number(r.amount()) * 100.0);
  return AccountEntry{
      number,
      {formats::year_with_century(date->year, target.this_year), date->month, date->day},
      r.takes_money_out() ? -cents : cents,
      std::string(r.number()),
      r.is_cleared()};
}

constexpr std::size_t kCodeWidth = 10;  // a split code's field

// A key for ordering, not a count of days. Months stay below 13 and days below 32, so later dates
// give larger keys: 31 January 2026 is 842879 and 1 February is 842881. Differences between keys
// mean nothing.
long day_number(const formats::DateParts& d) { return (d.year * 13L + d.month) * 32L + d.day; }

std::string code_posting(const std::string& code, int type) {
  return (type == 2 ? "Income:" : "Expenses:") + code;
}

// The record of a new item, or why the account cannot hold it.
class RecordMaker {
 public:
  // Keeps references to the target and the code list, so both must outlive the maker. One maker
  // serves many items, as make() sets the place and problem anew each time.
  RecordMaker(const RecordTarget& target, CodeList& codes)
      : target_(target), layout_(formats::record_layout(target.layout)), codes_(codes) {}

  // Returns nothing on success, with the record in bytes. On a problem bytes is left as it was,
  // because it is written last, after every check has passed.
  std::optional<BankProblem> make(const BankItem& item, std::string& bytes) {
    problem_.reset();
    place_ = item.place;
    // A zero amount counts as money out, so without a kind it becomes a check, or an ATM
    // withdrawal when the number says ATM.
    const bool out = item.cents <= 0;
    formats::RecordFields f;
    f.number = item.number;
    const bool atm = plat::upper_ascii(item.number) == "ATM";
    if (item.kind) {
      // 'A' and 'C' take money out, 'D' and 'E' bring it in, which the comparison with 'C' tells.
      // A kind against the amount's sign is refused, since the record stores the amount unsigned
      // and the kind would reverse it. Zero fits any kind.
      if (item.cents != 0 && (item.kind <= 'C') != out) {
        return refused(ProblemKind::kBadInput, std::string("the kind ") + kind_name(item.kind) +
                                                   " takes money " + (out ? "in" : "out") +
                                                   ", but the amount " + amount_text(item.cents) +
                                                   " takes it " + (out ? "out" : "in"));
      }
      f.kind = item.kind;
      if (f.number.empty() && (f.kind == 'A' || f.kind == 'E')) f.number = "ATM";
    } else {
      f.kind = out ? (atm ? 'A' : 'C') : (atm ? 'E' : 'D');
    }
    if (std::optional<std::string> p = date_field_problem(item.date, target_.this_year)) {
      return refused(ProblemKind::kLimit, *p);
    }
    f.date = formats::format_date(item.date, target_.day_first);
    f.payee = item.payee;  // record_bytes cuts each text to its field
    f.memo = item.memo;
    if (!amount_field(std::llabs(item.cents), f.amount)) return problem_;
    for (const CodeShare& share : item.codes) {
      // Skipped before split(), so this part takes none of the layout's split places.
      if (share.code.empty()) continue;  // the part of the amount no code books
      if (!split(item, share, f)) return problem_;
    }
    f.cleared = item.status == ItemStatus::cleared;
    bytes = formats::record_bytes(f, target_.layout);
    return std::nullopt;
  }

 private:
  static const char* kind_name(char kind) {
    switch (kind) {
      case 'A':
        return "ATM withdrawal";
      case 'C':
        return "check";
      case 'D':
        return "deposit";
      default:
        return "ATM deposit";
    }
  }

  // Also keeps the problem in the member: the helpers that return bool report just a failure, and
  // make() then returns what was stored here.
  std::optional<BankProblem> refused(ProblemKind kind, std::string message) {
    problem_ = BankProblem{place_, kind, std::move(message)};
    return problem_;
  }

  bool amount_field(long long cents, std::string& field) {
    if (std::optional<std::string> p = amount_field_problem(cents, layout_.amount_width)) {
      refused(ProblemKind::kLimit, *p);
      return false;
    }
    field = amount_text(cents);
    return true;
  }

  bool split(const BankItem& item, const CodeShare& share, formats::RecordFields& f) {
    // The split is written without a sign and takes its direction from the item. A share of -500
    // in an item of +2000 would therefore turn into +500, so it is refused.
    if (share.cents != 0 && (share.cents < 0) != (item.cents < 0)) {
      refused(ProblemKind::kBadInput,
              "the share " + amount_text(share.cents) + " of " + share.code + " books money " +
                  (share.cents < 0 ? "out" : "in") + " in an item that takes money " +
                  (item.cents < 0 ? "out" : "in") + " (a split has no sign)");
      return false;
    }
    if (share.code.size() > kCodeWidth) {
      refused(ProblemKind::kLimit, "the code \"" + share.code + "\" is longer than the " +
                                       std::to_string(kCodeWidth) + " characters of its field");
      return false;
    }
    // f.splits holds the splits accepted so far, so equality means that the layout is full before
    // this one is added.
    if (static_cast<int>(f.splits.size()) == layout_.splits) {
      refused(ProblemKind::kLimit, "more splits than the " + std::to_string(layout_.splits) +
                                       " of the account's " +
                                       (target_.layout == 0 ? "short" : "long") + " layout");
      return false;
    }
    // A type the file gives wins; otherwise money out, or zero, means expense (1) and money in
    // means income (2). The list is given both the type as said, possibly 0, and this one for a
    // code it has to add.
    const int added_type = share.type ? share.type : item.cents <= 0 ? 1 : 2;
    const CodeFound code =
        codes_.find(share.code, share.type, added_type, code_posting(share.code, share.type));
    if (!code.problem.empty()) {
      refused(code.kind, code.problem);
      return false;
    }
    std::string amount;
    if (!amount_field(std::llabs(share.cents), amount)) return false;
    f.splits.emplace_back(code.field, amount);
    return true;
  }

  const RecordTarget& target_;
  const formats::RecordLayout& layout_;
  CodeList& codes_;
  Place place_;
  std::optional<BankProblem> problem_;
};

// The account's balance at the end of each day, as the change leaves it.
class EndOfDayBalances {
 public:
  // Sorts by day and keeps one running sum per day, the last. With an opening of 1000 and amounts
  // of -200 and +50 on day 1 and -100 on day 3, the days are 1 and 3 and the sums 850 and 750. The
  // order within a day does not matter.
  EndOfDayBalances(std::vector<std::pair<long, long long>> amounts, long long opening) {
    std::sort(amounts.begin(), amounts.end());
    long long sum = opening;
    for (const auto& [day, cents] : amounts) {
      sum += cents;
      if (!days_.empty() && days_.back() == day) {
        sums_.back() = sum;
      } else {
        days_.push_back(day);
        sums_.push_back(sum);
      }
    }
    opening_ = opening;
  }
  long long at(const formats::DateParts& date) const {
    // Finds the first day after the date; the entry before it is the latest day up to and
    // including the date. In the example above, day 2 gives 850, and a date before day 1 gives the
    // opening balance.
    const auto after = std::upper_bound(days_.begin(), days_.end(), day_number(date));
    return after == days_.begin() ? opening_
                                  : sums_[static_cast<std::size_t>(after - days_.begin()) - 1];
  }

 private:
  std::vector<long> days_;
  std::vector<long long> sums_;
  long long opening_ = 0;
};

}  // namespace

// Runs in fixed steps: gather the held records, decide on all items together, make records for the
// new ones, then compare the bank's balances with the account as it would stand afterwards. The
// account is not changed here; everything goes into the plan.
BankPlan plan_bank_import(const std::vector<BankFileItems>& files, const HeldAccount& account,
                          const ImportRecord& earlier, long long opening_cents,
                          const MatchOptions& options) {
  BankPlan plan;
  const formats::RecordLayout& layout = formats::record_layout(account.target.layout);
  std::set<int> taken_records;
  // A record that an earlier import added or matched already belongs to a bank item, so it must
  // not be matched to a second one.
  for (const ImportRun& run : earlier.runs) {
    for (const TakenItem& t : run.items) taken_records.insert(t.record);
  }
  std::vector<AccountEntry> matchable;
  std::vector<std::pair<long, long long>> amounts;  // of every dated record, for the balances
  // The smaller of the two counts, so that the loop never reads past the records held.
  const int held = std::min(account.count, static_cast<int>(account.records.size()));
  for (int r = 1; r <= held; ++r) {
    const formats::Record record(account.records[static_cast<std::size_t>(r - 1)], layout);
    const std::optional<AccountEntry> entry = entry_of(record, r, account.target);
    if (!entry) continue;
    // Comes before the test below, because voided records and those taken earlier still go into
    // the balances; they are just not offered for matching.
    amounts.emplace_back(day_number(entry->date), entry->cents);
    if (!record.is_void() && !taken_records.contains(r)) matchable.push_back(*entry);
  }

  std::vector<BankItem> items;
  std::vector<std::size_t> file_of;  // of each item, for the order of the problems
  for (std::size_t f = 0; f < files.size(); ++f) {
    items.insert(items.end(), files[f].items.begin(), files[f].items.end());
    // Gives the items just appended this file's index: files of two and three items yield 0, 0, 1,
    // 1, 1.
    file_of.resize(items.size(), f);
  }
  // One call for all files, so an identity repeated in a later file is found and no record is
  // matched twice. decisions[i] belongs to items[i].
  const std::vector<Decision> decisions = decide(items, earlier.identities(), matchable);

  CodeList codes(account.codes, account.name, options.add_codes);
  RecordMaker maker(account.target, codes);
  // Items come in date order, not line order, so each problem keeps its file and line to be sorted
  // by afterwards.
  std::vector<std::pair<std::pair<std::size_t, int>, BankProblem>> problems;  // by file and line
  bool limit_said = false;
  for (std::size_t i = 0; i < items.size(); ++i) {
    const BankItem& item = items[i];
    const Decision& d = decisions[i];
    PlannedItem planned{item.place, d.kind, d.record};
    if (d.kind == Decision::clear || d.kind == Decision::already_cleared) {
      if (d.kind == Decision::clear) plan.cleared.push_back(d.record);
      // An item that finds its record cleared is noted as taken too, so that a later import knows
      // its identity. No amount is added here: the record's own is already in the sums.
      plan.taken.push_back({false, d.record, item.identity});
    } else if (d.kind == Decision::add) {
      std::string bytes;
      if (std::optional<BankProblem> problem = maker.make(item, bytes)) {
        problems.push_back({{file_of[i], item.place.line}, std::move(*problem)});
      } else if (account.count + static_cast<int>(plan.added.size()) >= formats::kMaxTransactions) {
        // Said once, for the first item over the limit. Later items still go through the maker, so
        // their own problems are reported as well.
        if (!limit_said) {
          problems.push_back({{file_of[i], item.place.line},
                              {item.place, ProblemKind::kLimit,
                               "the item would be " + account.name + "'s transaction number " +
                                   std::to_string(formats::kMaxTransactions + 1) + " (" +
                                   std::to_string(formats::kMaxTransactions) + " is the most)"}});
        }
        limit_said = true;
      } else {
        plan.added.push_back(std::move(bytes));
        // Counted after the push, so it includes this record: with 10 held, the first one added is
        // number 11.
        planned.record = account.count + static_cast<int>(plan.added.size());
        plan.taken.push_back({true, planned.record, item.identity});
        amounts.emplace_back(day_number(item.date), item.cents);
      }
    }
    // Refused items are listed too, with record number 0, so the plan has one entry per item in
    // the items' order.
    plan.items.push_back(planned);
  }
  plan.new_codes = codes.added();
  std::stable_sort(problems.begin(), problems.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (auto& [where, problem] : problems) plan.problems.push_back(std::move(problem));

  // Built after the loop, once the amounts of the added items are in. Refused items are not, so
  // they can show up as differences.
  const EndOfDayBalances balances(std::move(amounts), opening_cents);
  for (const BankFileItems& f : files) {
    for (const BankBalance& b : f.balances) {
      const long long at = balances.at(b.date);
      // The bank's balance is compared with the account's at the end of that day, whatever the
      // order of the records within it.
      if (at != b.cents) plan.differences.push_back({b.place, b.date, b.cents, at});
    }
  }
  return plan;
}

}  // namespace imports
