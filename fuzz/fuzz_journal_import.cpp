// A journal coming in: any bytes give transactions and marks or problems at their lines; every
// account block read writes back to the same text; each transaction is made a record of an
// account of either layout (or refused with a line of the journal), its record mark given back
// or refused; an account made from the journal has whole records; and the import's decisions
// over a small account either add records of the account's layout or refuse with a line.
#include <algorithm>
#include <string>

#include "formats/account_format.h"
#include "fuzz/fuzz_support.h"
#include "imports/journal_account.h"
#include "imports/journal_matching.h"
#include "imports/journal_reader.h"

namespace {

void check(bool holds) {
  if (!holds) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = fuzz::as_text(data, size);
  const imports::Journal journal = imports::read_journal(text);
  const int lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
  for (const imports::JournalProblem& p : journal.problems) check(p.line >= 1 && p.line <= lines);
  for (const imports::AccountMarks& m : journal.accounts) {
    const imports::Journal again = imports::read_journal(imports::account_block(m));
    check(again.problems.empty() && again.accounts.size() == 1 &&
          imports::account_block(again.accounts[0]) == imports::account_block(m));
  }
  for (const int layout : {0, 1}) {
    const imports::RecordTarget target{"Assets:A", layout, layout == 1, 2026, "$"};
    const auto length = static_cast<std::size_t>(formats::record_layout(layout).length);
    for (const imports::JournalTransaction& t : journal.transactions) {
      const imports::TransactionRecord r = imports::record_of(t, target, std::nullopt);
      check(r.problem ? r.problem->line >= 1 && r.problem->line <= lines
                      : formats::record_bytes(r.fields, layout).size() == length);
      if (t.mark.record) {
        const imports::MarkedRecord m = imports::marked_record(t, target);
        check(m.problem.has_value() || m.bytes.size() == length);
      }
    }
    const imports::JournalAccount made =
        imports::account_from_journal(journal, "Assets:A", "$", 2026);
    if (made.problems.empty() && made.files.dta) {
      const auto made_length =
          static_cast<std::size_t>(formats::record_layout(made.target.layout).length);
      check(made.files.dta->size() >= static_cast<std::size_t>(made.transactions) * made_length);
    }
    const std::string record = formats::record_bytes(
        {'C', "1", "01-05-26", "P", "1.00", "", {{"FOOD", "1.00"}}, false}, layout);
    const imports::HeldAccount held{target, "A", {record, record}, 2, {{"FOOD      ", 1}}};
    const imports::ImportPlan plan = imports::plan_import(journal, held, {true});
    for (const imports::AddedRecord& a : plan.added) check(a.bytes.size() == length);
    for (const imports::RecordProblem& p : plan.problems) check(p.line >= 1 && p.line <= lines);
  }
  return 0;
}
