// An account's files from its journal.
#include "imports/journal_account.h"

#include <map>

#include "imports/journal_matching.h"
#include "platform/basic_text.h"

namespace imports {
namespace {

// The case of ASCII letters does not count, and of two blocks with the same name the first is
// taken. A sole block stands in for a name it does not have, so the caller goes on with
// block->asset, not with the name it asked for. Null means there are no blocks, or several and
// none of that name.
const AccountMarks* block_of(const Journal& journal, const std::string& asset) {
  for (const AccountMarks& m : journal.accounts) {
    if (plat::upper_ascii(m.asset) == plat::upper_ascii(asset)) return &m;
  }
  return journal.accounts.size() == 1 ? &journal.accounts.front() : nullptr;
}

std::string names_of(const Journal& journal) {
  std::string names;
  for (const AccountMarks& m : journal.accounts) names += (names.empty() ? "" : ", ") + m.asset;
  return names;
}

}  // namespace

JournalAccount account_from_journal(const Journal& journal, const std::string& asset,
                                    const std::string& currency, int this_year) {
  JournalAccount out;
  const auto refuse = [&](int line, std::string message) {
    out.problems.push_back({line, ProblemKind::kBadInput, std::move(message)});
  };
  const AccountMarks* block = block_of(journal, asset);
  if (!block) {
    refuse(1, journal.accounts.empty()
                  ? "the journal carries no account's files (--journal writes them)"
                  : "the journal carries the accounts " + names_of(journal) + ", none of them " +
                        asset);
    return out;
  }
  // The layout is still -1 unless a whole layout line was read, and that line also brings the two
  // counts the checks below rest on.
  if (block->layout < 0) {
    refuse(block->line, "the block of " + block->asset + " has no layout line");
    return out;
  }
  if (block->def.absent || block->def.bytes.empty()) {
    refuse(block->line, "the block of " + block->asset + " carries no definition (.DEF)");
    return out;
  }
  // The transactions are the records before the end mark: never more than the records.
  if (block->transactions > block->records) {
    refuse(block->line, "the block of " + block->asset + " counts " +
                            std::to_string(block->transactions) + " transactions, more than its " +
                            std::to_string(block->records) + " records");
    return out;
  }
  out.target = {block->asset, block->layout, block->day_first, this_year, currency};

  // Starts as a copy of the block's records; the marked transactions are put into the same map,
  // which keeps them in order of their numbers.
  std::map<int, std::string> records = block->dta_records;
  std::vector<int> index;
  for (const JournalTransaction& t : journal.transactions) {
    if (!t.mark.record || !posts_to(t, block->asset)) continue;
    MarkedRecord given = marked_record(t, out.target);
    if (given.problem) {
      out.problems.push_back(*given.problem);
      continue;
    }
    const int r = t.mark.record->record;
    // emplace leaves a record already there as it is. Equal bytes under the same number are let
    // through, and the number enters the index once more; other bytes are refused.
    const auto [at, added] = records.emplace(r, given.bytes);
    if (!added && at->second != given.bytes) {
      refuse(t.line, "a second transaction of record " + std::to_string(r) + ", another one");
    }
    index.push_back(r);
  }
  // A transaction with a problem has no entry in index, so the counts below would add a second,
  // misleading error.
  if (!out.problems.empty()) return out;
  if (static_cast<int>(index.size()) != block->transactions) {
    refuse(block->line, "the journal holds " + std::to_string(index.size()) + " of the " +
                            std::to_string(block->transactions) + " transactions of " +
                            block->asset + " (a journal of a date range cannot make it again)");
  }
  if (!records.empty() && records.rbegin()->first > block->records) {
    refuse(block->line, "a transaction of record " + std::to_string(records.rbegin()->first) +
                            ", past the " + std::to_string(block->records) + " records of " +
                            block->asset);
  }
  // With the check above, and marks numbered from 1 up, passing here means the keys are exactly 1
  // to records. The first gap is enough: a journal cut to a few days could otherwise give hundreds
  // of lines.
  for (int r = 1; r <= block->records; ++r) {
    if (!records.contains(r)) {
      refuse(block->line, "record " + std::to_string(r) + " of " + block->asset +
                              " is in neither a transaction nor the account's block");
      break;
    }
  }
  if (block->dta_absent && (block->records > 0 || !block->dta_rest.empty())) {
    refuse(block->line, "the block of " + block->asset + " says it has no .DTA, and records");
  }
  if (block->sor_absent && (!index.empty() || !block->sor_rest.empty())) {
    refuse(block->line, "the block of " + block->asset + " says it has no .SOR, and an index");
  }
  if (!out.problems.empty()) return out;

  out.transactions = block->transactions;
  if (!block->dta_absent) {
    std::string dta;
    for (const auto& [r, bytes] : records) dta += bytes;
    out.files.dta = dta + block->dta_rest;
  }
  // The index follows the journal's order of transactions, not the record numbers: records 3, 1, 2
  // in the journal give the index 3, 1, 2.
  if (!block->sor_absent) out.files.sor = formats::index_bytes(index) + block->sor_rest;
  out.files.def = block->def.bytes;
  if (!block->bgt.absent) out.files.bgt = block->bgt.bytes;
  return out;
}

}  // namespace imports
