// The steps that an import of a journal and an import of bank files share: the request of the
// command line, the settings of BRACK.PRO, the account's base name and its writer, the account
// as the matchers see it, the refusal of what cannot come in (FILE:LINE each, the first 20), the
// one write of the change and the texts of the records for the lines printed. A step that fails
// throws ImportFailure with the exit status of its kind.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "brack2/import_command.h"
#include "brack2/journal.h"
#include "formats/account_writer.h"
#include "formats/profile.h"
#include "imports/journal_matching.h"

namespace brack2 {

struct ImportRequest {
  std::vector<std::string> files;  // host paths, or "-"
  std::string account;             // as given; empty: the profile's
  std::string create;              // --create NAME
  std::string rules;               // --rules RULES, a host path
  bool dry_run = false, add_codes = false;
};

struct ImportFailure : std::runtime_error {
  ImportFailure(ImportStatus s, const std::string& message)
      : std::runtime_error(message), status(s) {}
  ImportStatus status;
};
[[noreturn]] void fail(ImportStatus status, const std::string& message);

// The bytes of a file given, or standard input for "-"; fails as bad input.
std::string read_input(const std::string& file);

// One thing refused: where ("FILE:LINE"), its kind and why.
struct Refusal {
  std::string where;
  imports::ProblemKind kind = imports::ProblemKind::kBadInput;
  std::string message;
};
// The first 20 on standard error, a line that counts the rest (`more` counted beyond those
// given), then the failure: bad input before a limit. `one` and `many` say what was refused:
// "transaction is refused", "transactions are refused".
[[noreturn]] void refuse(const std::vector<Refusal>& all, int more, const std::string& one,
                         const std::string& many);

struct Profiled {
  formats::Profile profile;
  JournalSettings settings;
};
// BRACK.PRO beside the account given (else the current directory's), as the reports read it.
Profiled profiled(const std::string& given_account);

// The account's absolute base name; the account that the name gives for messages ("CHECKING").
std::string base_of(const std::string& name);
std::string short_name(const std::string& base);
// The base name of the account an import adds to: the one given, else the one BRACK.PRO
// names; the import fails when there is neither.
std::string import_base(const Profiled& p, const std::string& given_account);

// Holds the account's directory for the writer, or fails with the import's status.
formats::AccountWriter& take_writer(std::optional<formats::AccountWriter>& writer,
                                    const std::string& base);

// The account as it stands under the writer: what brack2 reads of it, and its files.
struct HeldFiles {
  AccountData data;
  formats::AccountFiles files;
};
HeldFiles held_files(const formats::AccountWriter& writer);

imports::HeldAccount held_account(const formats::AccountFiles& files,
                                  const imports::RecordTarget& target, int count,
                                  std::vector<formats::BudgetCode> codes, const std::string& name);
// The account under the writer as an import plans against it, its new records made with the
// profile's settings.
imports::HeldAccount held_for_import(const HeldFiles& account, const Profiled& p,
                                     const std::string& base);

// The change written in one, or the failure of its kind.
void write(formats::AccountWriter& writer, const formats::AccountFiles& files,
           const std::vector<formats::ActivityEntry>& log, bool create);

// "check 1024 of 06-14-91, CITY WATER, 45.00" in UTF-8.
std::string described(std::string_view record, int layout);

}  // namespace brack2
