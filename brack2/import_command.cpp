// The import of the command line: the files told apart, then a journal or bank files taken in.
#include "brack2/import_command.h"

#include <sys/stat.h>

#include <cstdio>

#include "brack2/bank_import.h"
#include "brack2/import_steps.h"
#include "formats/account_additions.h"
#include "formats/budget_codes.h"
#include "imports/journal_account.h"
#include "imports/journal_matching.h"
#include "imports/journal_reader.h"
#include "platform/basic_text.h"
#include "platform/program.h"

namespace brack2 {
namespace {

// The last name of two or more is the account, unless it is a file to import: standard input,
// a name with the extension of a file an import takes, or a file that is there and is no
// account's (NAME.DTA and NAME.DEF name accounts).
bool names_an_account(const std::string& name) {
  // The order of the tests decides. The extension .DTA or .DEF, in either case of letters, makes
  // the name an account before the disk is looked at, so an existing HOME.DTA is not taken for a
  // file to import.
  if (name == "-") return false;
  const std::size_t dot = name.rfind('.');
  const std::size_t slash = name.rfind('/');
  // A dot counts only after the last slash: in "books.old/HOME" it belongs to the directory, and
  // the name has no extension.
  if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) {
    const std::string extension = plat::upper_ascii(name.substr(dot));
    if (extension == ".DTA" || extension == ".DEF") return true;
    // Nothing has been read yet, so only the name can tell the format here; inputs_of asks again
    // with the bytes.
    if (imports::file_format(name, "")) return false;
  }
  struct stat st;
  // What remains is an account unless it is a regular file. A name that is not there and a
  // directory both count as accounts.
  return stat(name.c_str(), &st) != 0 || !S_ISREG(st.st_mode);
}

// Options may stand before, between or after the names. Only a leading "--" marks an option, so
// "-" and a name with a single dash go among the names. When --create or --rules is repeated, the
// last one holds.
ImportRequest parse(const std::vector<std::string>& args) {
  ImportRequest r;
  std::vector<std::string> names;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--dry-run") {
      r.dry_run = true;
    } else if (a == "--add-codes") {
      r.add_codes = true;
    } else if (a == "--create" || a == "--rules") {
      if (i + 1 == args.size()) fail(ImportStatus::kBadCommandLine, a + " needs a name");
      (a == "--create" ? r.create : r.rules) = args[++i];
    } else if (a.starts_with("--")) {
      fail(ImportStatus::kBadCommandLine, "unknown import option " + a);
    } else {
      names.push_back(a);
    }
  }
  if (names.empty()) fail(ImportStatus::kBadCommandLine, "--import needs a file to import");
  // A single name is always the file to import, and the account then stays empty for import_base
  // to settle. With "jan.journal HOME" the last name becomes the account, unless a regular file
  // called HOME is there. With --create no name is taken as the account, so a second one is
  // refused below.
  if (names.size() > 1 && r.create.empty() && names_an_account(names.back())) {
    r.account = names.back();
    names.pop_back();
  }
  r.files = names;
  if (!r.create.empty() && r.files.size() > 1) {
    fail(ImportStatus::kBadCommandLine, "--create makes its own account: " + r.files[1]);
  }
  // The first reading uses standard input up, so a second "-" would find nothing left.
  std::size_t standard_inputs = 0;
  for (const std::string& f : r.files) standard_inputs += f == "-";
  if (standard_inputs > 1) fail(ImportStatus::kBadCommandLine, "standard input (-) is read once");
  return r;
}

// Each file's bytes and format: told by the content or the name, else a CSV when a rules file
// goes with it, else a journal.
std::vector<InputFile> inputs_of(const ImportRequest& request) {
  std::vector<InputFile> inputs;
  for (const std::string& file : request.files) {
    // Journal is the format that stands when neither the content, the name nor a rules file says
    // otherwise.
    InputFile input{file, read_input(file), imports::FileFormat::journal};
    if (const std::optional<imports::FileFormat> told = imports::file_format(file, input.bytes)) {
      // A format that is told wins over a rules file. Standard input has no path beside which
      // rules could be looked for, so only the file given with --rules can make it a CSV.
      input.format = *told;
    } else if (!(file == "-" ? request.rules : imports::rules_path_for(file, request.rules))
                    .empty()) {
      input.format = imports::FileFormat::csv;
    }
    inputs.push_back(std::move(input));
  }
  return inputs;
}

std::vector<Refusal> refusals_of(const std::string& file,
                                 const std::vector<imports::RecordProblem>& problems) {
  std::vector<Refusal> out;
  for (const imports::RecordProblem& p : problems) {
    out.push_back({file + ":" + std::to_string(p.line), p.kind, p.message});
  }
  return out;
}

// Does not return: refuse ends in a thrown ImportFailure. The 0 says that the list holds every
// problem, with none counted apart from it.
[[noreturn]] void refuse_transactions(const std::string& file,
                                      const std::vector<imports::RecordProblem>& problems) {
  refuse(refusals_of(file, problems), 0, "transaction is refused", "transactions are refused");
}

// The journal's problems are gathered and refused together, so one run names them all up to the
// limit of lines shown. They count as bad input, which gives status 30, and a journal that is
// returned has no problems.
imports::Journal journal_of(const InputFile& input) {
  imports::Journal journal = imports::read_journal(input.bytes);
  std::vector<imports::RecordProblem> problems;
  for (const imports::JournalProblem& p : journal.problems) {
    problems.push_back({p.line, imports::ProblemKind::kBadInput, p.message});
  }
  if (!problems.empty()) refuse_transactions(input.name, problems);
  return journal;
}

// The files the plan changes, its records and codes added (with create, every file of the
// account), and the log's entries for the records.
struct Change {
  formats::AccountFiles files;
  std::vector<formats::ActivityEntry> log;
};

// The records are taken in the plan's order, each with one log entry, so files and log tell of the
// same additions. New codes change the files but get no entry in this log.
Change change_of(const formats::AccountFiles& files, const imports::HeldAccount& held,
                 const imports::ImportPlan& plan, bool create) {
  Change change;
  formats::AccountAdditions additions{{}, plan.new_codes, {}};
  for (const imports::AddedRecord& a : plan.added) {
    additions.records.push_back(a.bytes);
    change.log.push_back(
        formats::log_entry(a.bytes, held.target.layout, formats::LogAction::kAdded));
  }
  // With nothing to add, an existing account yields an empty change, while a new one still needs
  // the files made from the journal.
  if (additions.records.empty() && additions.codes.empty()) {
    if (create) change.files = files;
    return change;
  }
  change.files = formats::with_additions(files, held.target.layout, held.count,
                                         held.target.day_first, additions);
  if (create) {
    // The additions may leave a file unset because it did not change. An existing account keeps
    // its old one, but a new account has none on disk, so each gap is filled from the files it was
    // made from.
    for (auto field : {&formats::AccountFiles::def, &formats::AccountFiles::dta,
                       &formats::AccountFiles::sor, &formats::AccountFiles::bgt}) {
      if (!(change.files.*field)) change.files.*field = files.*field;
    }
  }
  return change;
}

// The lines name files[0] because a journal is imported on its own. Both callers print after the
// write, so "added" is said only of records that were written.
void print_plan(const ImportRequest& request, const imports::ImportPlan& plan, int layout) {
  for (const imports::AddedRecord& a : plan.added) {
    std::printf("%s:%d: %s %s\n", request.files[0].c_str(), a.line,
                request.dry_run ? "would add" : "added", described(a.bytes, layout).c_str());
  }
}

// Gives for instance "3 added, 12 already held", and in a dry run "3 to add, 12 already held (a
// dry run: nothing written)". Other accounts and new codes are mentioned only when there are some.
std::string summary(const imports::ImportPlan& plan, bool dry_run) {
  std::string text = std::to_string(plan.added.size()) + (dry_run ? " to add, " : " added, ") +
                     std::to_string(plan.held) + " already held";
  if (plan.elsewhere > 0) text += ", " + std::to_string(plan.elsewhere) + " of other accounts";
  if (!plan.new_codes.empty()) {
    text +=
        ", " + std::to_string(plan.new_codes.size()) + (dry_run ? " codes to add" : " codes added");
  }
  return text + (dry_run ? " (a dry run: nothing written)" : "");
}

// The journal is read and checked before the account's writer is taken, so a bad journal is
// refused without touching the account.
int add(const ImportRequest& request, const InputFile& input) {
  const Profiled p = profiled(request.account);
  const std::string base = import_base(p, request.account);
  const imports::Journal journal = journal_of(input);
  std::optional<formats::AccountWriter> holder;
  // The writer is taken before the account is read and kept until the return, so that the plan
  // rests on the same files the write changes. A dry run takes it too and can therefore end with
  // status 32.
  formats::AccountWriter& writer = take_writer(holder, base);
  const HeldFiles account = held_files(writer);
  const imports::HeldAccount held = held_for_import(account, p, base);
  const imports::ImportPlan plan = imports::plan_import(journal, held, {request.add_codes});
  if (!plan.problems.empty()) refuse_transactions(input.name, plan.problems);
  // When the account holds everything already, no write is made, neither to its files nor to its
  // log.
  if (!request.dry_run && (!plan.added.empty() || !plan.new_codes.empty())) {
    const Change change = change_of(account.files, held, plan, false);
    write(writer, change.files, change.log, false);
  }
  print_plan(request, plan, account.data.layout);
  std::printf("%s: %s\n", held.name.c_str(), summary(plan, request.dry_run).c_str());
  return 0;
}

// The account is first made in memory from the journal, then treated as a held account and planned
// against the same journal. Transactions that the making took in count as held, and the rest are
// added by the plan as in add. Its problems are refused before the files are used.
int create(const ImportRequest& request, const InputFile& input) {
  const Profiled p = profiled(request.create);
  const std::string base = base_of(request.create);
  const imports::Journal journal = journal_of(input);
  const imports::JournalAccount made = imports::account_from_journal(
      journal, asset_account(base), p.settings.currency, p.settings.this_year);
  if (!made.problems.empty()) refuse_transactions(input.name, made.problems);
  const formats::BudgetCodes codes = formats::read_budget_codes(made.files.bgt.value_or(""));
  const imports::HeldAccount held =
      held_account(made.files, made.target, made.transactions, codes.codes, short_name(base));
  const imports::ImportPlan plan = imports::plan_import(journal, held, {request.add_codes});
  if (!plan.problems.empty()) refuse_transactions(input.name, plan.problems);
  if (!request.dry_run) {
    // The writer is taken only now, since there are no old files to read first. A dry run does not
    // come here, so it leaves the directory alone and does not report an account that is there
    // already.
    std::optional<formats::AccountWriter> holder;
    const Change change = change_of(made.files, held, plan, true);
    write(take_writer(holder, base), change.files, change.log, true);
  }
  print_plan(request, plan, made.target.layout);
  std::string made_of = std::to_string(plan.held) + " transactions of " + made.target.asset;
  if (!plan.added.empty()) made_of += ", " + std::to_string(plan.added.size()) + " added to them";
  if (plan.elsewhere > 0) made_of += ", " + std::to_string(plan.elsewhere) + " of other accounts";
  std::printf("%s: %s from %s: %s%s\n", held.name.c_str(),
              request.dry_run ? "would be made" : "made", input.name.c_str(), made_of.c_str(),
              request.dry_run ? " (a dry run: nothing written)" : "");
  return 0;
}

// Every input is read and its format told before the choice of path, because the choice depends on
// the formats. parse has made sure of at least one file, so inputs[0] is there.
int import(const ImportRequest& request) {
  const std::vector<InputFile> inputs = inputs_of(request);
  std::size_t journals = 0;
  for (const InputFile& input : inputs) journals += input.format == imports::FileFormat::journal;
  // One journal among several files refuses them all: "a.journal b.csv" fails just as two journals
  // do.
  if (journals > 0 && inputs.size() > 1) {
    fail(ImportStatus::kBadCommandLine, "a journal is imported on its own, not with other files");
  }
  if (!request.create.empty()) {
    if (journals == 0) {
      fail(ImportStatus::kBadCommandLine,
           "--create makes an account from a journal that --journal wrote, not from " +
               inputs[0].name);
    }
    return create(request, inputs[0]);
  }
  return journals > 0 ? add(request, inputs[0]) : import_bank_files(request, inputs);
}

}  // namespace

const std::vector<plat::HelpLine>& import_options() {
  static const std::vector<plat::HelpLine> options = {
      {"--import FILE... [ACCOUNT]",
       "takes a journal's or bank files' new transactions into the account"},
      {"--rules RULES", "with --import: the rules file of the CSV files (else each one's own)"},
      {"--create NAME", "with --import: makes the account NAME again from its --journal"},
      {"--dry-run", "with --import: shows what each would do, writing nothing"},
      {"--add-codes", "with --import: adds codes the account lacks, with their types"},
  };
  return options;
}

const std::vector<plat::HelpLine>& import_statuses() {
  static const std::vector<plat::HelpLine> statuses = {
      {"30", "--import: a file cannot be read, or a transaction or item in it is refused"},
      {"31", "--import: a transaction or item past what the account can hold"},
      {"32", "--import: another program is changing the account's directory"},
      {"33", "--import: the account could not be written (its files are as they were)"},
      {"34", "--import --create: the account is there already"},
      {"35", "--import: BRACK.PRO, the account or its record of imports cannot be read"},
  };
  return statuses;
}

// Every step below reports failure by throwing ImportFailure, and parse runs inside the try as
// well, so a bad command line ends here with status 2 like the other failures with theirs.
int import_command(const std::vector<std::string>& args) {
  try {
    return import(parse(args));
  } catch (const ImportFailure& e) {
    std::fprintf(stderr, "%s: %s\n", plat::program_name(), e.what());
    return static_cast<int>(e.status);
  }
}

}  // namespace brack2
