// Bank files into an account: read, decide, then write once.
#include "brack2/bank_import.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>

#include "formats/account_additions.h"
#include "formats/account_format.h"
#include "imports/bank_plan.h"
#include "imports/import_record.h"
#include "platform/clock.h"
#include "platform/cp437.h"

namespace brack2 {
namespace {

// Messages are kept in code page 437 and become UTF-8 here, for output. Every problem found while
// reading counts as bad input, whatever its text.
std::vector<Refusal> refusals_of(const std::vector<imports::Problem>& problems) {
  std::vector<Refusal> out;
  for (const imports::Problem& p : problems) {
    out.push_back({imports::place_text(p.place), imports::ProblemKind::kBadInput,
                   plat::cp437_to_utf8(p.message)});
  }
  return out;
}

// The notices (characters that code page 437 lacks) on standard error.
void say_notices(const imports::Problems& problems) {
  for (const imports::Problem& p : problems.notices()) {
    std::fprintf(stderr, "%s: %s\n", imports::place_text(p.place).c_str(),
                 plat::cp437_to_utf8(p.message).c_str());
  }
  // The list may hold fewer notices than were counted: 25 counted and 20 kept end in "... and 5
  // more such notices".
  const int more = problems.notice_count() - static_cast<int>(problems.notices().size());
  if (more > 0) std::fprintf(stderr, "... and %d more such notices\n", more);
}

// The rules of a CSV: --rules, else the file's beside it; each rules file read once.
const imports::CsvRules& rules_for(const ImportRequest& request, const std::string& csv,
                                   std::map<std::string, imports::CsvRules>& read,
                                   imports::Problems& problems) {
  // A CSV named "-" has no file beside it, so only the rules named in the request can serve.
  const std::string path = csv == "-" ? request.rules : imports::rules_path_for(csv, request.rules);
  if (path.empty()) {
    const std::string beside =
        csv == "-"
            ? std::string()
            : " (neither " + csv + ".rules nor " +
                  std::filesystem::path(csv).replace_extension(".rules").string() + " is there)";
    fail(ImportStatus::kBadInput,
         csv + ": no rules file to read it by" + beside + ": --rules RULES names one");
  }
  // Keyed by the path of the rules, so CSVs that share a rules file have it parsed, and its
  // problems noted, once. A std::map keeps its elements in place as others are added, which keeps
  // the returned reference valid for the next files.
  auto found = read.find(path);
  if (found == read.end()) found = read.emplace(path, imports::read_rules(path, problems)).first;
  return found->second;
}

std::vector<imports::BankFileItems> read_files(const ImportRequest& request,
                                               const std::vector<InputFile>& inputs,
                                               const JournalSettings& settings) {
  // One collection serves all the files, so errors from several of them are refused together after
  // the loop.
  imports::Problems problems;
  std::map<std::string, imports::CsvRules> rules;
  std::vector<imports::BankFileItems> files;
  for (const InputFile& input : inputs) {
    // The rules pointer stays null for the formats other than CSV. For a CSV it points into the
    // map above, which must outlive the call that reads the file.
    imports::BankReading reading{settings.day_first, settings.this_year, nullptr};
    if (input.format == imports::FileFormat::csv) {
      reading.rules = &rules_for(request, input.name, rules, problems);
    }
    files.push_back(
        imports::read_bank_file(input.format, input.bytes, input.name, reading, problems));
  }
  say_notices(problems);
  if (problems.has_errors()) {
    // The second argument is the number of errors counted but not kept in the list, so that the
    // refusal can tell how many it leaves out.
    refuse(refusals_of(problems.errors()),
           problems.error_count() - static_cast<int>(problems.errors().size()),
           "error in the files",
           problems.errors_full() ? "errors in the files, where the reading stopped"
                                  : "errors in the files");
  }
  return files;
}

imports::ImportRecord earlier_imports(const formats::AccountFiles& files, const std::string& base) {
  const std::string name = host_path_of(base + formats::kImportRecordExtension);
  imports::Problems problems;
  // An account with no record of imports is read as one with an empty record.
  imports::ImportRecord record =
      imports::read_import_record(files.imp.value_or(""), name, problems);
  if (problems.has_errors()) {
    for (const imports::Problem& p : problems.errors()) {
      std::fprintf(stderr, "%s: %s\n", imports::place_text(p.place).c_str(), p.message.c_str());
    }
    // The plan depends on this record to recognise items taken before. Going on without it could
    // add them a second time, so a damaged record ends the run.
    fail(ImportStatus::kUnreadable, "the record of what was imported into " + host_path_of(base) +
                                        " is damaged: nothing written");
  }
  return record;
}

std::string today_iso() {
  const plat::Date d = plat::today();
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", d.year, d.month, d.day);
  return text;
}

// Works on a copy, so the held record stays as it was read. The position of the mark differs by
// layout and comes from the record layout.
std::string with_cleared_mark(std::string_view record, int layout) {
  std::string bytes(record);
  bytes[static_cast<std::size_t>(formats::record_layout(layout).cleared_at)] = 'Y';
  return bytes;
}

// The bytes of an item's record: a new one, or the account's record it matched.
std::string_view record_of(const imports::PlannedItem& item, const imports::BankPlan& plan,
                           const imports::HeldAccount& held) {
  // Record numbers start at 1 and run through the held records into the new ones. With 120 held,
  // record 5 is held.records[4] and record 121 is plan.added[0]. The view points into plan or
  // held, so both must outlive it.
  const auto k = static_cast<std::size_t>(item.record - 1);
  return item.decision == imports::Decision::add
             ? std::string_view(plan.added[k - static_cast<std::size_t>(held.count)])
             : held.records[k];
}

// Builds the new contents of the account's files and fills log alongside; it writes nothing
// itself. The entries follow the order of the plan's items, and those already cleared or already
// imported leave none.
formats::AccountFiles change_of(const formats::AccountFiles& files,
                                const imports::HeldAccount& held, const imports::BankPlan& plan,
                                const ImportRequest& request,
                                std::vector<formats::ActivityEntry>& log) {
  const int layout = held.target.layout;
  for (const imports::PlannedItem& item : plan.items) {
    if (item.decision == imports::Decision::add) {
      log.push_back(
          formats::log_entry(record_of(item, plan, held), layout, formats::LogAction::kAdded));
    } else if (item.decision == imports::Decision::clear) {
      // The held record still lacks the mark, so the entry is made from a marked copy and shows
      // the record as it will stand after the write.
      log.push_back(formats::log_entry(with_cleared_mark(record_of(item, plan, held), layout),
                                       layout, formats::LogAction::kCleared));
    }
  }
  formats::AccountFiles change = formats::with_additions(
      files, layout, held.count, held.target.day_first, {plan.added, plan.new_codes, plan.cleared});
  // The run is appended to the text of the earlier record, or to an empty one on the first import:
  // today's date, the files as requested and the items taken. It travels in the same change as the
  // transactions, so a later import can recognise these items.
  change.imp =
      imports::with_run_added(files.imp.value_or(""), {today_iso(), request.files, plan.taken});
  return change;
}

std::string money(long long cents) { return imports::amount_text(cents); }

// Prints the decisions for a dry run, in the order of the plan. Record numbers shown for clearing
// are those of the account, counted from 1.
void print_items(const imports::BankPlan& plan, const imports::HeldAccount& held) {
  for (const imports::PlannedItem& item : plan.items) {
    const std::string where = imports::place_text(item.place);
    switch (item.decision) {
      case imports::Decision::add:
        std::printf("%s: would add %s\n", where.c_str(),
                    described(record_of(item, plan, held), held.target.layout).c_str());
        break;
      case imports::Decision::clear:
        std::printf("%s: would clear record %d, %s\n", where.c_str(), item.record,
                    described(record_of(item, plan, held), held.target.layout).c_str());
        break;
      case imports::Decision::already_cleared:
        std::printf("%s: record %d is cleared already, %s\n", where.c_str(), item.record,
                    described(record_of(item, plan, held), held.target.layout).c_str());
        break;
      // No record is looked up for these items; the place in the bank file is all that is printed.
      case imports::Decision::already_imported:
        std::printf("%s: already imported\n", where.c_str());
        break;
    }
  }
}

std::string difference_text(const imports::BalanceDifference& d, bool day_first) {
  return "at the end of " + formats::format_date(d.date, day_first) + " the bank's balance is " +
         money(d.bank) + ", the account's " + money(d.account);
}

std::string summary(const imports::BankPlan& plan, bool dry_run) {
  int cleared = 0, found_cleared = 0, imported = 0;
  for (const imports::PlannedItem& item : plan.items) {
    // Each comparison adds 1 or 0, so one pass makes all three counts.
    cleared += item.decision == imports::Decision::clear;
    found_cleared += item.decision == imports::Decision::already_cleared;
    imported += item.decision == imports::Decision::already_imported;
  }
  // Three new records, one cleared and two known items give "3 added, 1 cleared, 2 already
  // imported"; a dry run gives "3 to add, 1 to clear, 2 already imported" and its closing note.
  // Counts of items found cleared and of new codes appear only when they are not zero.
  std::string text = std::to_string(plan.added.size()) + (dry_run ? " to add, " : " added, ") +
                     std::to_string(cleared) + (dry_run ? " to clear, " : " cleared, ");
  if (found_cleared > 0) text += std::to_string(found_cleared) + " cleared already, ";
  text += std::to_string(imported) + " already imported";
  if (!plan.new_codes.empty()) {
    text +=
        ", " + std::to_string(plan.new_codes.size()) + (dry_run ? " codes to add" : " codes added");
  }
  return text + (dry_run ? " (a dry run: nothing written)" : "");
}

}  // namespace

int import_bank_files(const ImportRequest& request, const std::vector<InputFile>& inputs) {
  const Profiled p = profiled(request.account);
  const std::string base = import_base(p, request.account);
  // The bank files are read before the writer is taken, so bad input is refused without the
  // account being held.
  const std::vector<imports::BankFileItems> files = read_files(request, inputs, p.settings);

  // Declared at this level because writer is a reference that needs it until the end of the
  // function. The account is read, planned against and written through this one writer, so the
  // record numbers in the plan still fit at the write.
  std::optional<formats::AccountWriter> holder;
  formats::AccountWriter& writer = take_writer(holder, base);
  const HeldFiles account = held_files(writer);
  const imports::HeldAccount held = held_for_import(account, p, base);
  const imports::BankPlan plan = imports::plan_bank_import(
      files, held, earlier_imports(account.files, base),
      std::llround(account.data.opening_balance * 100.0), {request.add_codes});
  // One refused item stops the whole import, in a dry run too, before anything is written. All the
  // problems are passed on, hence the 0 for those left out.
  if (!plan.problems.empty()) {
    std::vector<Refusal> refusals;
    for (const imports::BankProblem& problem : plan.problems) {
      refusals.push_back(
          {imports::place_text(problem.place), problem.kind, plat::cp437_to_utf8(problem.message)});
    }
    refuse(refusals, 0, "item is refused", "items are refused");
  }
  // A plan that takes no item skips the write altogether, so such a run is not added to the record
  // of imports either.
  if (!request.dry_run && !plan.taken.empty()) {
    std::vector<formats::ActivityEntry> log;
    // This call also fills log, so it must come before the write that passes both on.
    const formats::AccountFiles change = change_of(account.files, held, plan, request, log);
    write(writer, change, log, false);
  }
  if (request.dry_run) {
    print_items(plan, held);
    // A dry run lists each difference; the closing line further down gives the number and the last
    // one in both kinds of run.
    for (const imports::BalanceDifference& d : plan.differences) {
      std::printf("%s: %s\n", imports::place_text(d.place).c_str(),
                  difference_text(d, held.target.day_first).c_str());
    }
  }
  std::printf("%s: %s\n", held.name.c_str(), summary(plan, request.dry_run).c_str());
  if (!plan.differences.empty()) {
    const imports::BalanceDifference& last = plan.differences.back();
    const std::size_t days = plan.differences.size();
    std::printf(
        "%s: the bank's balance differs from the account's on %zu day%s; the last, %s: %s\n",
        held.name.c_str(), days, days == 1 ? "" : "s", imports::place_text(last.place).c_str(),
        difference_text(last, held.target.day_first).c_str());
  }
  // Differing balances are reported but do not count as a failure, so the status is still 0.
  return 0;
}

}  // namespace brack2
