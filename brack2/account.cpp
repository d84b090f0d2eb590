// Reading an account the way the main program does before it starts the report program.
#include "brack2/account.h"

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>

#include "formats/account_format.h"
#include "formats/account_records.h"
#include "formats/account_writer.h"
#include "platform/basic_text.h"
#include "platform/dos_names.h"
#include "platform/files.h"
#include "platform/run_error.h"

namespace brack2 {
namespace {

// Host names below a drive's root as DOS names: "\\" between them, each in its code page 437
// spelling.
std::string dos_components(std::string_view host) {
  std::string out;
  // The bound includes host.size(), so an empty host still makes one pass. "ACCTS/SAV" takes two:
  // start 0 ends at 5, start 6 ends at 9, and start 10 is past the size of 9. A trailing "/" adds
  // a pass with an empty part.
  for (std::size_t start = 0; start <= host.size();) {
    std::size_t end = host.find('/', start);
    if (end == std::string_view::npos) end = host.size();
    if (start > 0) out += '\\';
    out += plat::dos_spelling(host.substr(start, end - start));
    start = end + 1;
  }
  return out;
}

// Only the end of s is put in upper case, so tail must be given in upper case. The size test comes
// first because the subtraction would wrap for a shorter s.
bool ends_with_upper(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && plat::upper_ascii(s.substr(s.size() - tail.size())) == tail;
}

}  // namespace

std::string dos_name_of_host(const std::string& host) {
  std::error_code ec;
  const std::filesystem::path absolute = std::filesystem::absolute(host, ec);
  if (ec) {
    // A relative path in a working directory that was removed meanwhile.
    throw AccountError(host + " has no place: the current directory cannot be read (" +
                       ec.message() + ")");
  }
  // The path is normalised as text alone: "." and ".." go, symbolic links stay unresolved. The
  // prefix test below needs this form.
  const std::string path = absolute.lexically_normal().string();
  char best = 0;
  std::size_t best_length = 0;
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    const std::optional<std::string> root = plat::drive_root(letter);
    if (!root) continue;
    // The closing "/" keeps a root /home/a from claiming /home/ab.
    const std::string prefix = root->ends_with('/') ? *root : *root + "/";
    // The second test accepts the drive's root directory itself, whose path has no "/" at its end.
    const bool holds = path.starts_with(prefix) || path + "/" == prefix;
    // With nested roots the longest prefix wins; at equal length the earlier letter stays.
    if (holds && prefix.size() > best_length) {
      best = letter;
      best_length = prefix.size();
    }
  }
  if (!best) throw AccountError("the directory of " + host + " lies on no drive");
  // For the root itself the prefix is one longer than the path: /home/a has 7 characters, its
  // prefix 8. Without the minimum, substr would throw; with it the rest is empty and the name is
  // just the drive and "\".
  return std::string(1, best) + ":\\" +
         dos_components(std::string_view(path).substr(std::min(best_length, path.size())));
}

std::string host_path_of(const std::string& dos_name) {
  return plat::try_host_path(dos_name).value_or(dos_name);
}

// Turns the DOS name and error number that the damage carries into a host path and words, for
// check_files to throw in place of the formats type.
AccountDamaged account_damaged(const formats::AccountDamage& e) {
  return AccountDamaged(host_path_of(e.file_name()) + " is damaged: " + e.fault() + " (" +
                        plat::error_text(e.number()) + ")");
}

namespace {

// A DOS name made absolute: its drive and the drive's current directory filled in.
std::string absolute_dos_name(const std::string& name) {
  char drive = plat::current_drive();
  std::string rest = name;
  // "D:SAV" is relative to the current directory of D: with "D:\ACCTS" there, the result is
  // "D:\ACCTS\SAV".
  if (name.size() >= 2 && name[1] == ':') {
    drive = plat::upper_ascii(name[0]);
    rest = name.substr(2);
  }
  // A rooted name needs no current directory, so an unmapped drive is not noticed here.
  if (rest.starts_with('\\')) return std::string(1, drive) + ":" + rest;
  std::string directory = plat::current_directory(drive);
  if (directory.empty())
    throw AccountError("the drive " + std::string(1, drive) + ": is not mapped");
  if (!directory.ends_with('\\')) directory += '\\';
  return directory + rest;
}

// False also when the name has no host path or stat fails. stat follows symbolic links, so a link
// to a regular file counts as one.
bool is_plain_file(const std::string& dos_name) {
  const std::optional<std::string> host = plat::try_host_path(dos_name);
  struct stat st {};
  return host && ::stat(host->c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Items of the definition: title and subtitle lines, opening balance, next check number, layout.
void read_definition(AccountData& a) {
  const std::string name = a.base + ".DEF";
  // Tested before the open, so that a missing definition is reported as a missing account and not
  // as a DOS error.
  if (!is_plain_file(name))
    throw AccountError("no account " + host_path_of(a.base) + " (" + host_path_of(name) +
                       " not found)");
  plat::TextInput file = plat::TextInput::open(name);
  const formats::Definition def = formats::read_definition(file);
  if (!def.title) throw AccountError(host_path_of(name) + " is empty");
  a.title = *def.title;
  a.subtitle = def.subtitle.value_or("");
  if (def.opening_balance) a.opening_balance = plat::read_number(*def.opening_balance);
  // A definition without a layout item counts as short. read_account takes the record length from
  // this value, so it must be set before the transactions are opened.
  a.layout = def.layout.value_or(0);
}

// Whole records up to an end mark among the last three.
void count_transactions(AccountData& a, const plat::RecordFile& dta) {
  // The count stays in 64 bits until the limit has been checked; only then is it narrowed to int.
  const std::int64_t n = formats::count_transactions(dta);
  if (n > formats::kMaxTransactions) {
    throw AccountError(host_path_of(a.base + ".DTA") + " holds more than 32767 transactions");
  }
  a.record_count = static_cast<int>(n);
}

// The entries the transactions use.
void read_index(AccountData& a) {
  const std::string name = a.base + ".SOR";
  // An account without transactions may lack its index.
  if (a.record_count > 0 && !is_plain_file(name)) {
    throw AccountDamaged(host_path_of(name) + " is missing");
  }
  a.sort_index.assign(1, 0);
  if (a.record_count == 0) return;
  // The entries the account needs, read as one record.
  const std::size_t entries = static_cast<std::size_t>(a.record_count);
  // The record length is the whole part needed: 300 transactions make one record of 600 bytes. A
  // shorter file holds no such record and is refused below; entries past the needed ones are not
  // looked at.
  const plat::RecordFile sor = plat::RecordFile::open_read(name, static_cast<int>(2 * entries));
  if (sor.record_count() < 1) {
    throw AccountDamaged(host_path_of(name) +
                         " is damaged: it indexes fewer records than the transaction file holds");
  }
  const std::string_view bytes = sor.view(1);
  a.sort_index.resize(entries + 1);
  for (std::size_t i = 1; i <= entries; ++i) a.sort_index[i] = formats::index_entry(bytes, i);
}

// The transactions, the index and its entries agree, as the reports check them.
void check_files(const AccountData& a, plat::RecordFile dta) {
  try {
    // Built only for the checks its constructor makes; the object is dropped at once.
    const formats::AccountRecords records(formats::account_file_names(a.base), std::move(dta),
                                          a.layout, std::span<const int>(a.sort_index),
                                          a.record_count);
  } catch (const formats::AccountDamage& e) {
    throw account_damaged(e);
  }
}

void read_codes(AccountData& a) {
  const std::string name = a.base + ".BGT";
  // An account without a code file is valid and keeps an empty list of codes.
  if (!is_plain_file(name)) return;
  plat::TextInput bgt = plat::TextInput::open(name);
  formats::BudgetCodes read = formats::read_budget_codes(bgt);
  if (read.damaged_line != 0) {
    throw AccountError(host_path_of(name) + " is damaged: line " +
                       std::to_string(read.damaged_line) +
                       " is not a code name, a comma and a type 1 or 2");
  }
  if (read.too_many) throw AccountError(host_path_of(name) + " holds more than 201 codes");
  a.codes = std::move(read.codes);
}

}  // namespace

std::string account_base(const std::string& given) {
  std::string name = given;
  // Each extension is tried once, in this order: "SAV.DEF.DTA" loses both, "SAV.DTA.DEF" only the
  // last. A bare ".DTA" becomes empty and is refused below.
  for (const char* extension : {".DTA", ".DEF"}) {
    if (ends_with_upper(name, extension)) name.resize(name.size() - 4);
  }
  if (name.empty()) throw AccountError("no account name given");
  return name.find('/') != std::string::npos ? dos_name_of_host(name) : absolute_dos_name(name);
}

std::string directory_of(const std::string& base) {
  const std::size_t end = base.find_last_of("\\:");
  return end == std::string::npos ? std::string() : base.substr(0, end + 1);
}

AccountData read_account(const std::string& base) {
  AccountData a;
  a.base = base;
  try {
    // Lives until the try block is left, by return of control or by a throw, so all the reads
    // below happen under it.
    const formats::AccountReading reading(base);
    // The order matters: the definition gives the record length, the count gives the size of the
    // index, and the check needs all three.
    read_definition(a);
    const std::string dta_name = base + ".DTA";
    // This catches a directory of that name; a missing file passes and is left to open_read.
    if (plat::exists(dta_name) && !is_plain_file(dta_name)) {
      throw AccountError(host_path_of(dta_name) + " is not a file");
    }
    plat::RecordFile dta =
        plat::RecordFile::open_read(dta_name, formats::record_layout(a.layout).length);
    count_transactions(a, dta);
    read_index(a);
    check_files(a, std::move(dta));
    read_codes(a);
  } catch (const formats::AccountInUse&) {
    throw AccountInUse(host_path_of(base) + " is being changed by another program");
  } catch (const plat::DosError& e) {
    // An AccountError thrown by the steps above matches neither handler and reaches the caller
    // with its own message.
    throw AccountError("the account " + host_path_of(base) +
                       " cannot be read: " + plat::error_text(e.number()));
  }
  return a;
}

}  // namespace brack2
