// Account files: the current account from the hand-over and a second account named in the
// menu. A damaged index (too short, or naming a record the transaction file does not hold)
// is reported as a bad record number before anything is read through it.
#include "report/accounts.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

#include "formats/account_records.h"
#include "platform/basic_text.h"
#include "platform/dos_names.h"
#include "platform/files.h"
#include "platform/run_error.h"
#include "platform/speaker.h"
#include "report/settings.h"

namespace rpt {

namespace {

constexpr int kIndexRecord = 2;

SecondAccount second;                     // the account named in the menu
formats::AccountRecords current_records;  // file 1
formats::AccountRecords second_records;   // files 5 and 6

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

void three_beeps() {
  for (int i = 0; i < 3; ++i) plat::tone(800, 250);
}

// The second account's definition: its description and layout. A definition that ends before
// its fourth item beeps three times and leaves the layout as it was.
void read_definition() {
  second_records.close();
  plat::TextInput file = open_text(second.second_def);
  const formats::Definition def = formats::read_definition(file);
  if (!def.next_check_read) {
    three_beeps();
  } else {
    second.second_layout = def.layout.value_or(0);  // none: written before the long layout
  }
  if (def.title) second.second_description = *def.title;
}

// The second account's index (file 6), as far as record numbers reach.
std::vector<int> read_sort_index() {
  std::vector<int> index(1, 0);
  const plat::RecordFile sor = open_records(second.second_sor, kIndexRecord);
  const std::int64_t n = std::min<std::int64_t>(sor.record_count(), formats::kMaxTransactions);
  index.reserve(static_cast<std::size_t>(n) + 1);
  for (std::int64_t i = 1; i <= n; ++i) index.push_back(formats::index_entry(sor, i));
  return index;
}

// The second account's transactions (file 5), counted up to an end mark: the count stays
// 64-bit until the index has been checked against it, so that a count past what the index holds
// is a damaged account however large.
plat::RecordFile open_transactions(std::int64_t& count) {
  plat::RecordFile dta =
      open_records(second.second_dta, formats::record_layout(second.second_layout).length);
  count = formats::count_transactions(dta);
  return dta;
}

}  // namespace

void open_current_account() {
  current_records.close();
  plat::RecordFile file = open_records(settings().account_file,
                                       formats::record_layout(settings().account_layout).length);
  current_records = formats::AccountRecords(std::move(file), settings().account_layout,
                                            settings().sort_index, settings().record_count);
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
  second.second_description = formats::without_version_mark(first_line);
  second.second_name = typed;
  second.account_count = 2;
}

void load_second_account() {
  read_definition();
  std::vector<int> index = read_sort_index();
  std::int64_t count = 0;
  plat::RecordFile dta = open_transactions(count);
  second_records =
      formats::AccountRecords(std::move(dta), second.second_layout, std::move(index), count);
  second.second_count = second_records.count();
}

int transaction_count(int account) {
  return account == 2 ? second.second_count : std::max(settings().record_count, 0);
}

formats::Record fetch_transaction(int account, int i) {
  if (account == 2) return second_records.fetch(i);
  if (!current_records.is_open()) open_current_account();
  return current_records.fetch(i);
}

void close_second_account() { second_records.close(); }

void close_current_account() { current_records.close(); }

}  // namespace rpt
