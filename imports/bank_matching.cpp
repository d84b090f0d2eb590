/*
 * Decides each bank item in two steps. Items whose identity is already known are set aside first;
 * the others are paired with account records of equal cents. All acceptable pairs are gathered,
 * sorted from best to worst and taken greedily, each item and record once. Whatever finds no pair
 * keeps the default decision, to be added.
 */
#include "imports/bank_matching.h"

#include <algorithm>
#include <cstdlib>
#include <tuple>
#include <unordered_map>

#include "imports/date_format.h"

namespace imports {

namespace {

// The last character stays even if it is a zero, so "000" becomes "0" and still counts as a given
// number.
std::string_view bare_number(std::string_view n) {
  while (!n.empty() && n.front() == ' ') n.remove_prefix(1);
  while (!n.empty() && n.back() == ' ') n.remove_suffix(1);
  while (n.size() > 1 && n.front() == '0') n.remove_prefix(1);
  return n;
}

// A pair that may match, and how well: the same check number first, then the nearer date,
// then a record not yet cleared, then the earlier item and record.
struct Candidate {
  bool same_number;
  long distance;
  bool cleared;
  std::size_t item, entry;
  // false sorts before true, hence the negation: pairs with the same number come first. Item and
  // entry at the end make every key distinct, so the result does not depend on the sort.
  auto key() const { return std::tuple(!same_number, distance, cleared, item, entry); }
};

}  // namespace

bool numbers_differ(std::string_view a, std::string_view b) {
  a = bare_number(a);
  b = bare_number(b);
  return !a.empty() && !b.empty() && a != b;
}

std::vector<Decision> decide(const std::vector<BankItem>& items, const std::set<std::string>& taken,
                             const std::vector<AccountEntry>& records, int days) {
  std::vector<Decision> decisions(items.size());
  std::set<std::string> seen = taken;
  std::vector<std::size_t> open;  // items left to match, in order
  for (std::size_t i = 0; i < items.size(); ++i) {
    // The insert also catches an identity repeated within this import, not just those taken
    // earlier.
    if (!seen.insert(items[i].identity).second) {
      decisions[i].kind = Decision::already_imported;
    } else {
      open.push_back(i);
    }
  }
  std::unordered_map<long long, std::vector<std::size_t>> by_cents;
  // Records without a calendar date are left out, so they are never matched.
  for (std::size_t r = 0; r < records.size(); ++r) {
    if (is_calendar_date(records[r].date)) by_cents[records[r].cents].push_back(r);
  }
  std::vector<Candidate> candidates;
  for (const std::size_t i : open) {
    const BankItem& item = items[i];
    const auto same_cents = by_cents.find(item.cents);
    if (same_cents == by_cents.end()) continue;
    for (const std::size_t r : same_cents->second) {
      const AccountEntry& e = records[r];
      if (numbers_differ(item.number, e.number)) continue;
      const long distance = std::labs(days_between(e.date, item.date));
      if (distance > days) continue;
      const bool same_number =
          !bare_number(item.number).empty() && bare_number(item.number) == bare_number(e.number);
      candidates.push_back({same_number, distance, e.cleared, i, r});
    }
  }
  std::sort(candidates.begin(), candidates.end(),
            [](const Candidate& a, const Candidate& b) { return a.key() < b.key(); });
  std::vector<bool> item_done(items.size()), entry_done(records.size());
  for (const Candidate& c : candidates) {
    // A better pair has used the item or the record. If two items fit one record at 0 and 2 days,
    // the nearer gets it and the other may still take a later candidate.
    if (item_done[c.item] || entry_done[c.entry]) continue;
    item_done[c.item] = entry_done[c.entry] = true;
    decisions[c.item] = {c.cleared ? Decision::already_cleared : Decision::clear,
                         records[c.entry].record};
  }
  return decisions;
}

}  // namespace imports
