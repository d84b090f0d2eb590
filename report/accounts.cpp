// Account files: the current account from the hand-over and a second account named in the
// menu. A damaged index (too short, or naming a record the transaction file does not hold)
// is reported as a bad record number before anything is read through it.
#include "report/accounts.h"

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/basic_text.h"
#include "platform/dos_names.h"
#include "platform/files.h"
#include "platform/run_error.h"
#include "platform/speaker.h"
#include "report/block.h"

namespace rpt {

SecondAccount second;
Transaction current;
int current_account = 1;
int current_layout = 0;

namespace {

constexpr std::string_view kVersionMark = "4.";
constexpr std::string_view kNoSplit = "          ";  // a split code of ten blanks
constexpr int kIndexRecord = 2;
// Record numbers are 16-bit: no index has more entries than this.
constexpr std::int64_t kMaxIndexEntries = 32767;

// Field widths of the two record layouts, field 0 first.
const std::vector<int> kShortWidths = {1, 8, 8, 32, 8, 32, 10, 8, 10, 8, 10, 8, 1};
const std::vector<int> kLongWidths = {1,  8,  8,  32, 10, 32, 30, 30, 30, 30, 10,
                                      10, 10, 10, 10, 10, 10, 10, 10, 10, 1};

int record_length(int layout) { return layout == 0 ? kShortRecord : kLongRecord; }
const std::vector<int>& widths_of(int layout) { return layout == 0 ? kShortWidths : kLongWidths; }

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

std::string without_version_mark(const std::string& line) {
  return line.starts_with(kVersionMark) ? line.substr(kVersionMark.size()) : line;
}

// The record's fields into the current record. The field texts keep their storage from one
// record to the next, so reading a record allocates nothing.
void bind_fields(std::string_view record, int layout) {
  const std::vector<int>& widths = widths_of(layout);
  std::size_t offset = 0;
  std::size_t field = 0;
  const auto next = [&](std::string& into) {
    const auto width = static_cast<std::size_t>(widths[field++]);
    into.assign(record.substr(offset, width));
    offset += width;
  };
  const auto skip = [&] { offset += static_cast<std::size_t>(widths[field++]); };
  next(current.kind);
  next(current.number);
  next(current.date);
  next(current.payee);
  next(current.amount);
  next(current.memo);
  if (layout != 0) {
    for (int line = 0; line < 4; ++line) skip();  // the four text lines
  }
  const int splits = layout == 0 ? 3 : 5;
  for (int k = 1; k <= 5; ++k) {
    if (k <= splits) {
      next(current.split_code[k]);
      next(current.split_amount[k]);
    } else {
      current.split_code[k].clear();
      current.split_amount[k].clear();
    }
  }
  next(current.cleared);
  current_layout = layout;
}

void read_into_current(const plat::RecordFile& file, int r, int layout) {
  static std::string record;
  record.resize(static_cast<std::size_t>(file.record_length()));
  file.read(r, record.data());
  bind_fields(record, layout);
}

// Every record number of the index for count transactions names a record of the file.
void check_index(const std::vector<int>& index, int count, const plat::RecordFile& file) {
  if (count < 0 || static_cast<std::int64_t>(index.size()) < std::int64_t{count} + 1) {
    report_damage();
  }
  const std::int64_t records = file.record_count();
  for (int i = 1; i <= count; ++i) {
    if (index[i] < 1 || index[i] > records) report_damage();
  }
}

void three_beeps() {
  for (int i = 0; i < 3; ++i) plat::tone(800, 250);
}

}  // namespace

void open_current_account() {
  current_file.close();
  plat::RecordFile file = open_records(block.account_file, record_length(block.account_layout));
  check_index(block.sort_index, block.record_count, file);
  current_file = std::move(file);
}

void name_second_account(const std::string& typed) {
  if (typed.empty()) {
    second.account_count = 1;
    second.second_name.clear();
    return;
  }
  const bool as_typed = typed.find_first_of("\\:") != std::string::npos;
  const std::string base = as_typed ? typed : block.data_path + typed;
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
  check_index(second_index, second.second_count, second_file);
}

void read_definition() {
  second_file.close();
  plat::TextInput def = open_text(second.second_def);
  bool ended_early = false;
  std::optional<std::string> description;
  for (int item = 1; item <= 4 && !ended_early; ++item) {
    if (def.eof()) {
      ended_early = true;
    } else if (item == 1) {
      description = def.read_line();
    } else if (item == 2) {
      def.read_line();
    } else {
      def.read_item();
    }
  }
  if (ended_early) {
    three_beeps();
  } else if (def.eof()) {
    second.second_layout = 0;  // written before the long layout existed
  } else {
    second.second_layout = std::nearbyint(def.read_number_item()) == 0 ? 0 : 1;
  }
  if (description) second.second_description = without_version_mark(*description);
}

void open_sort_index() {
  second_index.assign(1, 0);
  const plat::RecordFile sor = open_records(second.second_sor, kIndexRecord);
  const std::int64_t n = std::min(sor.record_count(), kMaxIndexEntries);
  second_index.reserve(static_cast<std::size_t>(n) + 1);
  char bytes[kIndexRecord];
  for (std::int64_t r = 1; r <= n; ++r) {
    sor.read(r, bytes);
    const auto value = static_cast<std::int16_t>(static_cast<std::uint8_t>(bytes[0]) |
                                                 static_cast<std::uint8_t>(bytes[1]) << 8);
    second_index.push_back(value);
  }
}

void open_transactions() {
  second_file = open_records(second.second_dta, record_length(second.second_layout));
  std::int64_t n = second_file.record_count();
  std::string record(static_cast<std::size_t>(second_file.record_length()), ' ');
  for (std::int64_t r = std::max<std::int64_t>(1, n - 2); r <= n; ++r) {
    second_file.read(r, record.data());
    if (record[0] == '\\') {
      n = r - 1;
      break;
    }
  }
  second.second_count = static_cast<int>(n);
}

int transaction_count(int account) {
  return account == 2 ? second.second_count : std::max(block.record_count, 0);
}

void fetch_transaction(int account, int i) {
  current_account = account;
  if (account == 2) {
    if (i < 1 || i > second.second_count || i >= static_cast<int>(second_index.size())) {
      report_damage();
    }
    const int r = second_index[i];
    if (r < 1 || r > second_file.record_count()) report_damage();
    read_into_current(second_file, r, second.second_layout);
    return;
  }
  if (!current_file.is_open()) open_current_account();
  if (i < 1 || i > block.record_count || i >= static_cast<int>(block.sort_index.size())) {
    report_damage();
  }
  const int r = block.sort_index[i];
  if (r < 1 || r > current_file.record_count()) report_damage();
  read_into_current(current_file, r, block.account_layout);
}

int count_splits() {
  int n = current_layout == 0 ? 3 : 5;
  for (int k = n; k >= 2; --k) {
    if (current.split_code[k] == kNoSplit) n = k - 1;
  }
  return n;
}

void close_second_account() {
  second_file.close();
  second_index.clear();
}

void close_current_account() { current_file.close(); }

}  // namespace rpt
