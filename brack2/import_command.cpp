// The import of the command line: read, decide, then write once.
#include "brack2/import_command.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <stdexcept>

#include "brack2/account.h"
#include "brack2/journal.h"
#include "brack2/start_settings.h"
#include "formats/account_additions.h"
#include "formats/account_format.h"
#include "formats/account_writer.h"
#include "imports/journal_account.h"
#include "imports/journal_matching.h"
#include "imports/journal_reader.h"
#include "platform/cp437.h"
#include "platform/dos_names.h"
#include "platform/program.h"
#include "platform/run_error.h"

namespace brack2 {
namespace {

constexpr std::size_t kProblemsShown = 20;  // as the bank files' readers keep them

struct ImportRequest {
  std::string file;     // a host path, or "-"
  std::string account;  // as given; empty: the profile's
  std::string create;   // --create NAME
  bool dry_run = false, add_codes = false;
};

struct ImportFailure : std::runtime_error {
  ImportFailure(ImportStatus s, const std::string& message)
      : std::runtime_error(message), status(s) {}
  ImportStatus status;
};

[[noreturn]] void fail(ImportStatus status, const std::string& message) {
  throw ImportFailure(status, message);
}

ImportRequest parse(const std::vector<std::string>& args) {
  ImportRequest r;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--dry-run") {
      r.dry_run = true;
    } else if (a == "--add-codes") {
      r.add_codes = true;
    } else if (a == "--create") {
      if (i + 1 == args.size()) fail(ImportStatus::kBadCommandLine, "--create needs a name");
      r.create = args[++i];
    } else if (a.starts_with("--")) {
      fail(ImportStatus::kBadCommandLine, "unknown import option " + a);
    } else if (r.file.empty()) {
      r.file = a;
    } else if (r.account.empty()) {
      r.account = a;
    } else {
      fail(ImportStatus::kBadCommandLine, "a third name: " + a);
    }
  }
  if (r.file.empty()) fail(ImportStatus::kBadCommandLine, "--import needs a journal");
  if (!r.create.empty() && !r.account.empty()) {
    fail(ImportStatus::kBadCommandLine, "--create makes its own account: " + r.account);
  }
  return r;
}

std::string read_input(const std::string& file) {
  const int fd = file == "-" ? 0 : ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) fail(ImportStatus::kBadInput, file + " cannot be read: " + std::strerror(errno));
  struct stat st;
  if (fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    ::close(fd);
    fail(ImportStatus::kBadInput, file + " is a directory");
  }
  std::string text;
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int e = errno;
      if (fd != 0) ::close(fd);
      fail(ImportStatus::kBadInput, file + " cannot be read: " + std::strerror(e));
    }
    text.append(buffer, static_cast<std::size_t>(n));
  }
  if (fd != 0) ::close(fd);
  return text;
}

// The problems, FILE:LINE each, and the status they end with: bad input before a limit.
[[noreturn]] void refuse(const std::string& file, const std::vector<imports::RecordProblem>& all) {
  bool bad = false;
  for (std::size_t i = 0; i < all.size(); ++i) {
    bad = bad || all[i].kind == imports::ProblemKind::kBadInput;
    if (i < kProblemsShown) {
      std::fprintf(stderr, "%s:%d: %s\n", file.c_str(), all[i].line, all[i].message.c_str());
    }
  }
  if (all.size() > kProblemsShown) {
    std::fprintf(stderr, "... and %zu more errors\n", all.size() - kProblemsShown);
  }
  fail(bad ? ImportStatus::kBadInput : ImportStatus::kLimit,
       "nothing written: " + std::to_string(all.size()) +
           (all.size() == 1 ? " transaction is refused" : " transactions are refused"));
}

imports::Journal journal_of(const std::string& file) {
  imports::Journal journal = imports::read_journal(read_input(file));
  std::vector<imports::RecordProblem> problems;
  for (const imports::JournalProblem& p : journal.problems) {
    problems.push_back({p.line, imports::ProblemKind::kBadInput, p.message});
  }
  if (!problems.empty()) refuse(file, problems);
  return journal;
}

const char* kind_word(char kind) {
  switch (kind) {
    case 'A':
      return "ATM withdrawal";
    case 'D':
      return "deposit";
    case 'E':
      return "ATM deposit";
    default:
      return "check";
  }
}

std::string trimmed(std::string_view s) {
  const std::size_t a = s.find_first_not_of(' ');
  if (a == std::string_view::npos) return {};
  return std::string(s.substr(a, s.find_last_not_of(' ') - a + 1));
}

// "check 1024 of 06-14-91, CITY WATER, 45.00" in UTF-8.
std::string described(const std::string& bytes, int layout) {
  const formats::Record r(bytes, formats::record_layout(layout));
  std::string text = kind_word(r.kind()[0]);
  if (!trimmed(r.number()).empty()) text += " " + trimmed(r.number());
  text += " of " + std::string(r.date()) + ", " + trimmed(r.payee()) + ", " + trimmed(r.amount());
  return plat::cp437_to_utf8(text);
}

struct Profiled {
  formats::Profile profile;
  JournalSettings settings;
};

// BRACK.PRO beside the account given (else the current directory's), as the reports read it.
Profiled profiled(const std::string& given_account) {
  try {
    Profiled p{read_start_profile(given_account).profile, {}};
    p.settings = journal_settings(p.profile);
    return p;
  } catch (const ProfileError& e) {
    fail(ImportStatus::kUnreadable, e.what());
  }
}

std::string base_of(const std::string& name) {
  try {
    return account_base(name);
  } catch (const AccountError& e) {
    fail(ImportStatus::kUnreadable, e.what());
  }
}

// The account whose name the base has, for messages: "CHECKING".
std::string short_name(const std::string& base) {
  return asset_account(base).substr(std::string("Assets:").size());
}

imports::HeldAccount held_account(const formats::AccountFiles& files,
                                  const imports::RecordTarget& target, int count,
                                  std::vector<formats::BudgetCode> codes, const std::string& name) {
  imports::HeldAccount held{target, name, {}, count, std::move(codes)};
  const auto length = static_cast<std::size_t>(formats::record_layout(target.layout).length);
  const std::string_view dta = files.dta ? std::string_view(*files.dta) : std::string_view();
  for (std::size_t at = 0; at + length <= dta.size(); at += length) {
    held.records.push_back(dta.substr(at, length));
  }
  return held;
}

// The files the plan changes, its records and codes added (with create, every file of the
// account), and the log's entries for the records.
struct Change {
  formats::AccountFiles files;
  std::vector<formats::ActivityEntry> log;
};

Change change_of(const formats::AccountFiles& files, const imports::HeldAccount& held,
                 const imports::ImportPlan& plan, bool create) {
  Change change;
  formats::AccountAdditions additions{{}, plan.new_codes};
  for (const imports::AddedRecord& a : plan.added) {
    additions.records.push_back(a.bytes);
    change.log.push_back(formats::added_entry(a.bytes, held.target.layout));
  }
  if (additions.records.empty() && additions.codes.empty()) {
    if (create) change.files = files;
    return change;
  }
  change.files = formats::with_additions(files, held.target.layout, held.count,
                                         held.target.day_first, additions);
  if (create) {
    for (auto field : {&formats::AccountFiles::def, &formats::AccountFiles::dta,
                       &formats::AccountFiles::sor, &formats::AccountFiles::bgt}) {
      if (!(change.files.*field)) change.files.*field = files.*field;
    }
  }
  return change;
}

void print_plan(const ImportRequest& request, const imports::ImportPlan& plan, int layout) {
  for (const imports::AddedRecord& a : plan.added) {
    std::printf("%s:%d: %s %s\n", request.file.c_str(), a.line,
                request.dry_run ? "would add" : "added", described(a.bytes, layout).c_str());
  }
}

void write(formats::AccountWriter& writer, const Change& change, bool create) {
  try {
    writer.write(change.files, change.log, create);
  } catch (const formats::AccountExists& e) {
    fail(ImportStatus::kAccountThere,
         plat::host_path(e.file) + " is there already: an account is never made over another");
  } catch (const plat::DosError& e) {
    fail(ImportStatus::kWriteFailed, writer.base() + " cannot be written (" +
                                         plat::error_text(e.number()) +
                                         "): its files are as they were");
  }
}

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

// Holds the account's directory for the writer, or fails with the import's status.
formats::AccountWriter& take_writer(std::optional<formats::AccountWriter>& writer,
                                    const std::string& base) {
  try {
    writer.emplace(base);
  } catch (const formats::AccountInUse&) {
    fail(ImportStatus::kInUse, base + " is being changed by another program: nothing written");
  } catch (const plat::DosError& e) {
    fail(ImportStatus::kWriteFailed,
         "the directory of " + base + " cannot be written (" + plat::error_text(e.number()) + ")");
  }
  return *writer;
}

int add(const ImportRequest& request) {
  const Profiled p = profiled(request.account);
  const std::string name = start_account_name(p.profile, request.account);
  if (name.empty())
    fail(ImportStatus::kBadCommandLine, "no account given, and BRACK.PRO names none");
  const std::string base = base_of(name);
  const imports::Journal journal = journal_of(request.file);
  std::optional<formats::AccountWriter> holder;
  formats::AccountWriter& writer = take_writer(holder, base);
  AccountData data;
  formats::AccountFiles files;
  try {
    data = read_account(base);
    files = writer.files();
  } catch (const AccountError& e) {
    fail(ImportStatus::kUnreadable, e.what());
  } catch (const plat::DosError& e) {
    fail(ImportStatus::kUnreadable,
         "the account " + base + " cannot be read (" + plat::error_text(e.number()) + ")");
  }
  const imports::RecordTarget target{asset_account(base), data.layout, p.settings.day_first,
                                     p.settings.this_year, p.settings.currency};
  const imports::HeldAccount held =
      held_account(files, target, data.record_count, data.codes, short_name(base));
  const imports::ImportPlan plan = imports::plan_import(journal, held, {request.add_codes});
  if (!plan.problems.empty()) refuse(request.file, plan.problems);
  if (!request.dry_run && (!plan.added.empty() || !plan.new_codes.empty())) {
    write(writer, change_of(files, held, plan, false), false);
  }
  print_plan(request, plan, data.layout);
  std::printf("%s: %s\n", held.name.c_str(), summary(plan, request.dry_run).c_str());
  return 0;
}

int create(const ImportRequest& request) {
  const Profiled p = profiled(request.create);
  const std::string base = base_of(request.create);
  const imports::Journal journal = journal_of(request.file);
  const imports::JournalAccount made = imports::account_from_journal(
      journal, asset_account(base), p.settings.currency, p.settings.this_year);
  if (!made.problems.empty()) refuse(request.file, made.problems);
  const formats::BudgetCodes codes = formats::read_budget_codes(made.files.bgt.value_or(""));
  const imports::HeldAccount held =
      held_account(made.files, made.target, made.transactions, codes.codes, short_name(base));
  const imports::ImportPlan plan = imports::plan_import(journal, held, {request.add_codes});
  if (!plan.problems.empty()) refuse(request.file, plan.problems);
  if (!request.dry_run) {
    std::optional<formats::AccountWriter> holder;
    write(take_writer(holder, base), change_of(made.files, held, plan, true), true);
  }
  print_plan(request, plan, made.target.layout);
  std::string made_of = std::to_string(plan.held) + " transactions of " + made.target.asset;
  if (!plan.added.empty()) made_of += ", " + std::to_string(plan.added.size()) + " added to them";
  if (plan.elsewhere > 0) made_of += ", " + std::to_string(plan.elsewhere) + " of other accounts";
  std::printf("%s: %s from %s: %s%s\n", held.name.c_str(),
              request.dry_run ? "would be made" : "made", request.file.c_str(), made_of.c_str(),
              request.dry_run ? " (a dry run: nothing written)" : "");
  return 0;
}

}  // namespace

const std::vector<plat::HelpLine>& import_options() {
  static const std::vector<plat::HelpLine> options = {
      {"--import FILE [ACCOUNT]", "adds the journal's transactions the account does not hold"},
      {"--create NAME", "with --import: makes the account NAME again from its --journal"},
      {"--dry-run", "with --import: shows what would be added, writing nothing"},
      {"--add-codes", "with --import: adds codes the account lacks, by their postings' types"},
  };
  return options;
}

const std::vector<plat::HelpLine>& import_statuses() {
  static const std::vector<plat::HelpLine> statuses = {
      {"30", "--import: the journal cannot be read, or a transaction in it is refused"},
      {"31", "--import: a transaction past what the account can hold"},
      {"32", "--import: another program is changing the account's directory"},
      {"33", "--import: the account could not be written (its files are as they were)"},
      {"34", "--import --create: the account is there already"},
      {"35", "--import: BRACK.PRO or the account cannot be read"},
  };
  return statuses;
}

int import_command(const std::vector<std::string>& args) {
  try {
    const ImportRequest request = parse(args);
    return request.create.empty() ? add(request) : create(request);
  } catch (const ImportFailure& e) {
    std::fprintf(stderr, "%s: %s\n", plat::program_name(), e.what());
    return static_cast<int>(e.status);
  }
}

}  // namespace brack2
