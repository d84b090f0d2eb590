// Matching a journal's transactions against an account's records.
#include "imports/journal_matching.h"

#include <algorithm>
#include <unordered_map>

#include "formats/account_format.h"
#include "imports/code_list.h"

namespace imports {
namespace {

// A record's bytes with its cleared mark blanked: how a new transaction is known again after
// the account's owner cleared it.
std::string identity(std::string_view record, const formats::RecordLayout& layout) {
  std::string key(record);
  if (key.size() > static_cast<std::size_t>(layout.cleared_at)) key[layout.cleared_at] = ' ';
  return key;
}

std::string trimmed(std::string_view s) {
  const std::size_t a = s.find_first_not_of(' ');
  if (a == std::string_view::npos) return {};
  return std::string(s.substr(a, s.find_last_not_of(' ') - a + 1));
}

// Plans one import: plan() goes over the journal for the marked transactions, then over those
// without a mark, and both passes add to plan_. It moves plan_ out at the end, so a Planner serves
// for one call.
class Planner {
 public:
  Planner(const HeldAccount& account, const MatchOptions& options)
      : account_(account),
        layout_(formats::record_layout(account.target.layout)),
        codes_(account.codes, account.name, options.add_codes),
        claimed_(account.records.size() + 1, false) {}

  ImportPlan plan(const Journal& journal) {
    // Put off until the marked transactions have claimed their records. Otherwise a copy without a
    // mark, standing earlier in the journal, could match a record whose own transaction comes
    // later, and a new transaction would be counted as held.
    std::vector<const JournalTransaction*> unmarked;
    for (const JournalTransaction& t : journal.transactions) {
      if (t.mark.opening) continue;
      if (!posts_to(t, account_.target.asset)) {
        ++plan_.elsewhere;
      } else if (t.mark.record) {
        marked(t);
      } else {
        unmarked.push_back(&t);
      }
    }
    for (const JournalTransaction* t : unmarked) take_new(*t);
    plan_.new_codes = codes_.added();
    // The two passes gather problems out of line order; a stable sort keeps those of one line in
    // the order they were found.
    std::stable_sort(
        plan_.problems.begin(), plan_.problems.end(),
        [](const RecordProblem& a, const RecordProblem& b) { return a.line < b.line; });
    return std::move(plan_);
  }

 private:
  void problem(int line, ProblemKind kind, std::string message) {
    plan_.problems.push_back({line, kind, std::move(message)});
  }

  // The whole record is compared, the cleared mark too, unlike in held_already. The number is at
  // least 1, as read_transaction_mark refuses others, so r - 1 is a place in records once the
  // first test has passed.
  void marked(const JournalTransaction& t) {
    const MarkedRecord given = marked_record(t, account_.target);
    if (given.problem) {
      plan_.problems.push_back(*given.problem);
      return;
    }
    const int r = t.mark.record->record;
    if (r > static_cast<int>(account_.records.size())) {
      problem(t.line, ProblemKind::kBadInput,
              "the transaction of record " + std::to_string(r) + ", which " + account_.name +
                  " does not hold (the journal is another account's, or a later one's)");
    } else if (given.bytes != account_.records[static_cast<std::size_t>(r - 1)]) {
      problem(t.line, ProblemKind::kBadInput,
              "the transaction of record " + std::to_string(r) + " of " + account_.name +
                  " is not what the record holds (one of them was changed since the journal "
                  "was written)");
    } else {
      claimed_[static_cast<std::size_t>(r)] = true;
      ++plan_.held;
    }
  }

  void take_new(const JournalTransaction& t) {
    TransactionRecord r = record_of(t, account_.target, std::nullopt);
    if (r.problem) {
      plan_.problems.push_back(*r.problem);
      return;
    }
    // The loop goes on after a code with a problem, so that one run names each bad code of the
    // transaction.
    bool codes_known = true;
    for (std::size_t k = 0; k < r.fields.splits.size(); ++k) {
      const std::string account =
          (r.splits[k].type == 1 ? "Expenses:" : "Income:") + trimmed(r.fields.splits[k].first);
      const CodeFound listed = codes_.find(trimmed(r.fields.splits[k].first), r.splits[k].type,
                                           r.splits[k].type, account);
      if (!listed.problem.empty()) {
        problem(r.splits[k].line, listed.kind, listed.problem);
        codes_known = false;
        continue;
      }
      // Must come before record_bytes: records are matched by their bytes, so the code has to
      // stand there as find() gave it.
      r.fields.splits[k].first = listed.field;
    }
    if (!codes_known) return;
    std::string bytes = formats::record_bytes(r.fields, account_.target.layout);
    // Asked before the limit, so a full account can still be given a journal of what it holds.
    if (held_already(bytes)) {
      ++plan_.held;
      return;
    }
    if (account_.count + static_cast<int>(plan_.added.size()) >= formats::kMaxTransactions) {
      if (!limit_said_) {
        problem(t.line, ProblemKind::kLimit,
                "the transaction would be " + account_.name + "'s transaction number " +
                    std::to_string(formats::kMaxTransactions + 1) + " (" +
                    std::to_string(formats::kMaxTransactions) + " is the most)");
      }
      limit_said_ = true;
      return;
    }
    plan_.added.push_back({t.line, std::move(bytes)});
  }

  // A transaction of the account that no mark claims holds the same bytes: it claims it.
  bool held_already(const std::string& bytes) {
    // Built at the first unmarked transaction that gets this far, when the marked ones are done
    // and claimed_ is final. Records after count are no transactions and stay out.
    if (!unclaimed_built_) {
      for (int r = 1; r <= account_.count && r <= static_cast<int>(account_.records.size()); ++r) {
        if (!claimed_[static_cast<std::size_t>(r)]) {
          unclaimed_[identity(account_.records[static_cast<std::size_t>(r - 1)], layout_)]
              .push_back(r);
        }
      }
      unclaimed_built_ = true;
    }
    const auto found = unclaimed_.find(identity(bytes, layout_));
    if (found == unclaimed_.end() || found->second.empty()) return false;
    // One held record answers for one transaction. If the account holds one of two equal
    // purchases, the first in the journal is held and the second is added.
    found->second.pop_back();
    return true;
  }

  const HeldAccount& account_;
  const formats::RecordLayout& layout_;
  CodeList codes_;
  // Indexed by record number, so it has one place more than there are records, and place 0 is
  // unused.
  std::vector<bool> claimed_;
  std::unordered_map<std::string, std::vector<int>> unclaimed_;
  bool unclaimed_built_ = false;
  bool limit_said_ = false;
  ImportPlan plan_;
};

}  // namespace

MarkedRecord marked_record(const JournalTransaction& t, const RecordTarget& target) {
  MarkedRecord out;
  // The caller has to make sure that the transaction has a record's mark; it is not tested here.
  const RecordMark& mark = *t.mark.record;
  const std::size_t length = static_cast<std::size_t>(formats::record_layout(target.layout).length);
  if (mark.bytes) {
    // Tested first, since the carried bytes stand in for the fields: an amount edited in the
    // journal would otherwise be passed over without a word.
    if (transaction_digest(t) != mark.digest) {
      out.problem = {t.line, ProblemKind::kBadInput,
                     "the transaction of record " + std::to_string(mark.record) +
                         " was changed since the journal was written (its fields are not the "
                         "ones its record's comment was written with)"};
    } else if (mark.bytes->size() != length) {
      out.problem = {t.line, ProblemKind::kBadInput,
                     "the record carried in the comment is not a record of the layout"};
    } else {
      out.bytes = *mark.bytes;
    }
    return out;
  }
  // No digest goes with this kind of mark. A changed field gives other bytes, which
  // Planner::marked finds when it compares them with the held record.
  TransactionRecord r = record_of(t, target, mark.kind);
  if (r.problem) {
    out.problem = r.problem;
  } else {
    out.bytes = formats::record_bytes(r.fields, target.layout);
  }
  return out;
}

ImportPlan plan_import(const Journal& journal, const HeldAccount& account,
                       const MatchOptions& options) {
  return Planner(account, options).plan(journal);
}

}  // namespace imports
