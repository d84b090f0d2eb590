// The shared steps of the imports.
#include "brack2/import_steps.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "brack2/start_settings.h"
#include "formats/account_format.h"
#include "platform/cp437.h"
#include "platform/dos_names.h"
#include "platform/fd.h"
#include "platform/run_error.h"

namespace brack2 {
namespace {

constexpr std::size_t kProblemsShown = 20;  // as the bank files' readers keep them

// A letter other than A, D or E is shown as a check.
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
  // Text of blanks only must return here, because substr from npos would throw.
  if (a == std::string_view::npos) return {};
  return std::string(s.substr(a, s.find_last_not_of(' ') - a + 1));
}

}  // namespace

// Throws and so never returns; the code after a call counts on that, as where read_input goes on
// to use its descriptor.
void fail(ImportStatus status, const std::string& message) { throw ImportFailure(status, message); }

std::string read_input(const std::string& file) {
  // Standard input is descriptor 0, which is not opened here and so is not closed below.
  const int fd = file == "-" ? 0 : ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) fail(ImportStatus::kBadInput, file + " cannot be read: " + std::strerror(errno));
  struct stat st;
  // Linux lets a directory be opened for reading and fails only at the read, so it is told apart
  // here for a clearer message.
  if (fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    ::close(fd);
    fail(ImportStatus::kBadInput, file + " is a directory");
  }
  std::string text;
  // The error number is kept in failure, so the close that follows cannot change what the message
  // says.
  const int failure = plat::read_all(fd, text);
  if (fd != 0) ::close(fd);
  if (failure != 0)
    fail(ImportStatus::kBadInput, file + " cannot be read: " + std::strerror(failure));
  return text;
}

// Ends every refusal by throwing. The number in more stands for problems that the caller counted
// but did not list: 20 listed and 5 more print 20 lines, then "... and 5 more errors", and the
// message counts 25.
void refuse(const std::vector<Refusal>& all, int more, const std::string& one,
            const std::string& many) {
  bool bad = false;
  for (std::size_t i = 0; i < all.size(); ++i) {
    // The loop runs on past the lines shown because each kind matters to the status: a single bad
    // input makes it 30, and 31 is left for when none of those listed is bad input.
    bad = bad || all[i].kind == imports::ProblemKind::kBadInput;
    if (i < kProblemsShown) {
      std::fprintf(stderr, "%s: %s\n", all[i].where.c_str(), all[i].message.c_str());
    }
  }
  const std::size_t total = all.size() + static_cast<std::size_t>(more);
  if (total > kProblemsShown) {
    std::fprintf(stderr, "... and %zu more errors\n", total - kProblemsShown);
  }
  fail(bad ? ImportStatus::kBadInput : ImportStatus::kLimit,
       "nothing written: " + std::to_string(total) + " " + (total == 1 ? one : many));
}

// The settings are worked out inside the try, so a ProfileError from them also becomes status 35.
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

// Cuts the prefix by its length, "Assets:HOME" becoming "HOME", so it holds only while
// asset_account begins its names with "Assets:".
std::string short_name(const std::string& base) {
  return asset_account(base).substr(std::string("Assets:").size());
}

// An empty name after both the command line and the profile were asked is a mistake of the command
// line, status 2, and not an unreadable account.
std::string import_base(const Profiled& p, const std::string& given_account) {
  const std::string name = start_account_name(p.profile, given_account);
  if (name.empty())
    fail(ImportStatus::kBadCommandLine, "no account given, and BRACK.PRO names none");
  return base_of(name);
}

// The writer is built in the caller's optional, and the reference returned is good only while that
// optional lives and is not filled again.
formats::AccountWriter& take_writer(std::optional<formats::AccountWriter>& writer,
                                    const std::string& base) {
  try {
    writer.emplace(base);
  } catch (const formats::AccountInUse&) {
    fail(ImportStatus::kInUse,
         host_path_of(base) + " is being changed by another program: nothing written");
  } catch (const plat::DosError& e) {
    fail(ImportStatus::kWriteFailed, "the directory of " + host_path_of(base) +
                                         " cannot be written (" + plat::error_text(e.number()) +
                                         ")");
  }
  return *writer;
}

// Gives the account in two forms, read into its data for planning and as the raw files to which
// additions are made. Call it with the writer taken, so that both come from the same state.
HeldFiles held_files(const formats::AccountWriter& writer) {
  try {
    return {read_account(writer.base()), writer.files()};
  } catch (const AccountError& e) {
    fail(ImportStatus::kUnreadable, e.what());
  } catch (const plat::DosError& e) {
    fail(ImportStatus::kUnreadable, "the account " + host_path_of(writer.base()) +
                                        " cannot be read (" + plat::error_text(e.number()) + ")");
  }
}

imports::HeldAccount held_account(const formats::AccountFiles& files,
                                  const imports::RecordTarget& target, int count,
                                  std::vector<formats::BudgetCode> codes, const std::string& name) {
  // The count is passed on as given and is not compared with the number of records cut below.
  imports::HeldAccount held{target, name, {}, count, std::move(codes)};
  const auto length = static_cast<std::size_t>(formats::record_layout(target.layout).length);
  const std::string_view dta = files.dta ? std::string_view(*files.dta) : std::string_view();
  // Only whole records are taken: with a length of 64, 130 bytes give records at 0 and 64, and the
  // last 2 bytes are left. The pieces are views of files.dta, so the files must outlive the held
  // account.
  for (std::size_t at = 0; at + length <= dta.size(); at += length) {
    held.records.push_back(dta.substr(at, length));
  }
  return held;
}

imports::HeldAccount held_for_import(const HeldFiles& account, const Profiled& p,
                                     const std::string& base) {
  const imports::RecordTarget target{asset_account(base), account.data.layout, p.settings.day_first,
                                     p.settings.this_year, p.settings.currency};
  return held_account(account.files, target, account.data.record_count, account.data.codes,
                      short_name(base));
}

// Turns the writer's exceptions into the import's statuses: 34 when the account is there already,
// 33 when the system refuses the write.
void write(formats::AccountWriter& writer, const formats::AccountFiles& files,
           const std::vector<formats::ActivityEntry>& log, bool create) {
  try {
    writer.write(files, log, create);
  } catch (const formats::AccountExists& e) {
    fail(ImportStatus::kAccountThere,
         plat::host_path(e.file) + " is there already: an account is never made over another");
  } catch (const plat::DosError& e) {
    fail(ImportStatus::kWriteFailed, host_path_of(writer.base()) + " cannot be written (" +
                                         plat::error_text(e.number()) +
                                         "): its files are as they were");
  }
}

std::string described(std::string_view record, int layout) {
  const formats::Record r(record, formats::record_layout(layout));
  std::string text = kind_word(r.kind()[0]);
  // A blank number is left out with its space, so a deposit reads "deposit of 01-15-26, PAY,
  // 100.00" and a numbered check "check 101 of ...".
  if (!trimmed(r.number()).empty()) text += " " + trimmed(r.number());
  text += " of " + std::string(r.date()) + ", " + trimmed(r.payee()) + ", " + trimmed(r.amount());
  // The fields are in code page 437, so the whole line is converted once, at the end; the plain
  // ASCII words around them come through unchanged.
  return plat::cp437_to_utf8(text);
}

}  // namespace brack2
