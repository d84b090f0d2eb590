// Account files: the current account from the hand-over and a second account named in the
// menu. A damaged index (too short, or naming a record the transaction file does not hold)
// is reported as a bad record number before anything is read through it.
#include "report/accounts.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/basic_text.h"
#include "platform/dos_names.h"
#include "platform/files.h"
#include "platform/run_error.h"
#include "platform/speaker.h"
#include "report/settings.h"

namespace rpt {

namespace {

constexpr int kIndexRecord = 2;

SecondAccount second;           // the account named in the menu
plat::RecordFile current_file;  // file 1
plat::RecordFile second_file;   // file 5
std::vector<int> second_index;  // file 6, element 0 unused

[[noreturn]] void report_damage(std::source_location where = std::source_location::current()) {
  throw plat::DosError(plat::err::kBadRecordNumber, where);
}

// Only plain files are account files: a device or a pipe would never end (or never open).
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

// The record r of the file, in the buffer that the returned view reads.
Record read_record(const plat::RecordFile& file, int r, int layout) {
  static std::string record;
  record.resize(static_cast<std::size_t>(file.record_length()));
  file.read(r, record.data());
  return Record(record, record_layout(layout));
}

// Every record number of the index for count transactions names a record of the file (so a
// count that passes is no larger than the index, which holds at most 32,767).
void check_index(const std::vector<int>& index, std::int64_t count, const plat::RecordFile& file) {
  if (count < 0 || static_cast<std::int64_t>(index.size()) < count + 1) report_damage();
  const std::int64_t records = file.record_count();
  for (std::size_t i = 1; i <= static_cast<std::size_t>(count); ++i) {
    if (index[i] < 1 || index[i] > records) report_damage();
  }
}

void three_beeps() {
  for (int i = 0; i < 3; ++i) plat::tone(800, 250);
}

// The second account's definition: its description and layout. A definition that ends before
// its fourth item beeps three times and leaves the layout as it was.
void read_definition() {
  second_file.close();
  plat::TextInput file = open_text(second.second_def);
  const Definition def = rpt::read_definition(file);
  if (!def.next_check_read) {
    three_beeps();
  } else {
    second.second_layout = def.layout.value_or(0);  // none: written before the long layout
  }
  if (def.title) second.second_description = *def.title;
}

// The second account's index (file 6), as far as record numbers reach.
void open_sort_index() {
  second_index.assign(1, 0);
  const plat::RecordFile sor = open_records(second.second_sor, kIndexRecord);
  const std::int64_t n = std::min<std::int64_t>(sor.record_count(), kMaxTransactions);
  second_index.reserve(static_cast<std::size_t>(n) + 1);
  for (std::int64_t i = 1; i <= n; ++i) second_index.push_back(index_entry(sor, i));
}

// The second account's transactions (file 5), counted up to an end mark, and the index checked
// against them: a count past what the index holds is a damaged account, however large.
void open_transactions() {
  second_file = open_records(second.second_dta, record_layout(second.second_layout).length);
  const std::int64_t count = count_transactions(second_file);
  check_index(second_index, count, second_file);
  second.second_count = static_cast<int>(count);
}

}  // namespace

void open_current_account() {
  current_file.close();
  plat::RecordFile file =
      open_records(settings().account_file, record_layout(settings().account_layout).length);
  check_index(settings().sort_index, settings().record_count, file);
  current_file = std::move(file);
}

const SecondAccount& second_account() { return second; }

void forget_second_account() {
  close_second_account();
  second = SecondAccount{};
}

void drop_second_name() { second.second_name.clear(); }

void name_second_account(const std::string& typed) {
  if (typed.empty()) {
    second.account_count = 1;
    second.second_name.clear();
    return;
  }
  const bool as_typed = typed.find_first_of("\\:") != std::string::npos;
  const std::string base = as_typed ? typed : settings().data_path + typed;
  plat::TextInput def = open_text(base + ".DEF");
  const std::string first_line = def.read_line();
  // Only a definition that could be read changes the second account.
  second.second_dta = base + ".DTA";
  second.second_def = base + ".DEF";
  second.second_sor = base + ".SOR";
  second.second_bgt = base + ".BGT";
  second.second_description = without_version_mark(first_line);
  second.second_name = typed;
  second.account_count = 2;
}

void load_second_account() {
  read_definition();
  open_sort_index();
  open_transactions();
}

int transaction_count(int account) {
  return account == 2 ? second.second_count : std::max(settings().record_count, 0);
}

Record fetch_transaction(int account, int i) {
  if (account == 2) {
    if (i < 1 || i > second.second_count || i >= static_cast<int>(second_index.size())) {
      report_damage();
    }
    const int r = second_index[i];
    if (r < 1 || r > second_file.record_count()) report_damage();
    return read_record(second_file, r, second.second_layout);
  }
  if (!current_file.is_open()) open_current_account();
  if (i < 1 || i > settings().record_count || i >= static_cast<int>(settings().sort_index.size())) {
    report_damage();
  }
  const int r = settings().sort_index[i];
  if (r < 1 || r > current_file.record_count()) report_damage();
  return read_record(current_file, r, settings().account_layout);
}

void close_second_account() {
  second_file.close();
  second_index.clear();
}

void close_current_account() { current_file.close(); }

}  // namespace rpt
