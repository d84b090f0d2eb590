// The current and the second account. Only plain files are account files: a device or a pipe
// would never end (or never open).
#include "reports/accounts.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <source_location>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "formats/account_writer.h"
#include "formats/dates.h"
#include "platform/basic_text.h"
#include "platform/dos_names.h"
#include "platform/files.h"
#include "platform/run_error.h"

namespace reports {
namespace {

constexpr int kIndexRecord = 2;

// Missing names are left to the opening, which knows its own error for them.
void refuse_non_file(std::string_view dos_name,
                     std::source_location where = std::source_location::current()) {
  const std::optional<std::string> host = plat::try_host_path(dos_name);
  struct stat st {};
  if (host && ::stat(host->c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
    throw plat::DosError(plat::err::kPathFileAccess, where);
  }
}

plat::RecordFile open_records(const std::string& dos_name, int length) {
  refuse_non_file(dos_name);
  return plat::RecordFile::open_read(dos_name, length);
}

plat::TextInput open_text(const std::string& dos_name) {
  refuse_non_file(dos_name);
  return plat::TextInput::open(dos_name);
}

// An index file's entries, as far as record numbers reach; element 0 unused.
std::vector<int> read_sort_index(const std::string& dos_name) {
  std::vector<int> index(1, 0);
  const plat::RecordFile sor = open_records(dos_name, kIndexRecord);
  const std::int64_t n = std::min<std::int64_t>(sor.record_count(), formats::kMaxTransactions);
  index.reserve(static_cast<std::size_t>(n) + 1);
  for (std::int64_t i = 1; i <= n; ++i) index.push_back(formats::index_entry(sor, i));
  return index;
}

}  // namespace

Accounts::Accounts(const formats::HandOver::Account& account, const formats::HandOver::Dates& dates,
                   ShortDefinition short_definition)
    : account_(account), dates_(dates), short_definition_(std::move(short_definition)) {}

void Accounts::open_current(std::source_location where) {
  current_records_.close();
  plat::RecordFile file =
      open_records(account_.account_file, formats::record_layout(account_.account_layout).length);
  current_records_ = formats::AccountRecords(
      current_file_names(), std::move(file), account_.account_layout,
      std::span<const int>(account_.sort_index), account_.record_count, where);
}

// The hand-over names the transaction file; the index file lies beside it.
formats::AccountFileNames Accounts::current_file_names() const {
  const std::string& dta = account_.account_file;
  const bool has_extension =
      dta.size() >= 4 && plat::upper_ascii(dta.substr(dta.size() - 4)) == ".DTA";
  return {dta, (has_extension ? dta.substr(0, dta.size() - 4) : dta) + ".SOR"};
}

void Accounts::load_second_when_named() {
  if (combined() && !second_loaded_) load_second();
}

int Accounts::count(Account account, std::source_location where) {
  if (account == Account::kSecond) {
    load_second_when_named();
    return second_.second_count;
  }
  if (!current_records_.is_open()) open_current(where);
  return current_records_.count();
}

// The second account, an account not open yet, and the records whose dates are checked.
formats::Record Accounts::fetch_opening(Account account, int i, std::source_location where) {
  if (account == Account::kSecond) {
    load_second_when_named();
    return checked(Account::kSecond, i, second_records_.fetch(i, where));
  }
  if (!current_records_.is_open()) open_current(where);
  return checked(Account::kCurrent, i, current_records_.fetch(i, where));
}

formats::Record Accounts::checked(Account account, int i, formats::Record record) const {
  if (check_dates_ && !formats::parse_date(record.date(), dates_.date_format_day_first)) {
    const bool second = account == Account::kSecond;
    const formats::AccountRecords& records = second ? second_records_ : current_records_;
    throw UndatedRecord(second ? second_.second_dta : account_.account_file,
                        records.record_number(i), std::string(record.date()));
  }
  return record;
}

void Accounts::close_second() {
  second_records_.close();
  second_loaded_ = false;
}

void Accounts::forget_second() {
  close_second();
  second_ = SecondAccount{};
}

void Accounts::name_second(const std::string& typed) {
  if (typed.empty()) {
    second_.account_count = 1;
    second_.second_name.clear();
    return;
  }
  const bool as_typed = typed.find_first_of("\\:") != std::string::npos;
  const std::string base = as_typed ? typed : account_.data_path + typed;
  plat::TextInput def = open_text(base + ".DEF");
  const std::string first_line = def.read_line();
  // Only a definition that could be read changes the second account.
  second_.second_dta = base + ".DTA";
  second_.second_def = base + ".DEF";
  second_.second_sor = base + ".SOR";
  second_.second_bgt = base + ".BGT";
  second_.second_description = formats::without_version_mark(first_line);
  second_.second_name = typed;
  second_.account_count = 2;
  close_second();
}

// The description and the layout. A definition that ends before its fourth item leaves the
// layout as it was.
void Accounts::read_second_definition() {
  close_second();
  plat::TextInput file = open_text(second_.second_def);
  const formats::Definition def = formats::read_definition(file);
  if (!def.next_check_read) {
    if (short_definition_) short_definition_();
  } else {
    second_.second_layout = def.layout.value_or(0);  // none: written before the long layout
  }
  if (def.title) second_.second_description = *def.title;
}

void Accounts::load_second() {
  // Read while no writer changes the files, and after a change a killed writer left is
  // finished or dropped (a writer that keeps the directory: 70, permission denied).
  const formats::AccountReading reading(
      second_.second_def.substr(0, second_.second_def.size() - 4));
  read_second_definition();
  std::vector<int> index = read_sort_index(second_.second_sor);
  plat::RecordFile dta =
      open_records(second_.second_dta, formats::record_layout(second_.second_layout).length);
  // The count stays 64-bit until the index has been checked against it, so that a count past
  // what the index holds is a damaged account however large.
  const std::int64_t count = formats::count_transactions(dta);
  second_records_ =
      formats::AccountRecords({second_.second_dta, second_.second_sor}, std::move(dta),
                              second_.second_layout, std::move(index), count);
  second_.second_count = second_records_.count();
  second_loaded_ = true;
}

}  // namespace reports
