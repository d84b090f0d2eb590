// Fetching an account's transactions through its date-order index, the files checked against
// each other first.
#include "formats/account_records.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <utility>

#include "platform/dos_names.h"

namespace formats {
namespace {

// The file's name without its directory, as a message names the other file of the account.
std::string file_part(const std::string& dos_name) {
  const std::size_t end = dos_name.find_last_of("\\:");
  return end == std::string::npos ? dos_name : dos_name.substr(end + 1);
}

// The index file is there and holds an entry.
bool lists_records(const std::string& sor) {
  const std::optional<std::string> host = plat::try_host_path(sor);
  struct stat st {};
  return host && ::stat(host->c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size >= 2;
}

}  // namespace

AccountFileNames account_file_names(const std::string& base) {
  return {base + ".DTA", base + ".SOR"};
}

AccountDamage::AccountDamage(int number, std::string file_name, std::string fault,
                             std::source_location where)
    : plat::DosError(number, where), file_name_(std::move(file_name)), fault_(std::move(fault)) {}

AccountRecords::AccountRecords(const AccountFileNames& names, plat::RecordFile file, int layout,
                               std::vector<int> index, std::int64_t count,
                               std::source_location where)
    : AccountRecords(names, std::move(file), layout, std::span<const int>(), count, where,
                     std::move(index)) {}

AccountRecords::AccountRecords(const AccountFileNames& names, plat::RecordFile file, int layout,
                               std::span<const int> index, std::int64_t count,
                               std::source_location where)
    : AccountRecords(names, std::move(file), layout, index, count, where, {}) {}

AccountRecords::AccountRecords(const AccountFileNames& names, plat::RecordFile file, int layout,
                               std::span<const int> borrowed, std::int64_t count,
                               std::source_location where, std::vector<int> owned)
    : file_(std::move(file)),
      layout_(&record_layout(layout)),
      owned_index_(std::move(owned)),
      index_(owned_index_.empty() ? borrowed : std::span<const int>(owned_index_)) {
  // Bytes behind the end mark are no transaction's; without the mark, a tail shorter than a
  // record is a file cut short.
  const bool ended_by_mark = count < file_.record_count();
  if (file_.length_bytes() % layout_->length != 0 && !ended_by_mark) {
    throw AccountDamage(plat::err::kInputPastEnd, names.dta, "it ends inside a record", where);
  }
  if (count < 0 || static_cast<std::int64_t>(index_.size()) < count + 1) {
    throw AccountDamage(plat::err::kBadRecordNumber, names.sor,
                        "it indexes fewer records than " + file_part(names.dta) + " holds", where);
  }
  count_ = static_cast<int>(count);  // no more than the index holds
  const std::int64_t records = file_.record_count();
  if (records == 0 && !plat::exists(names.dta) && (count_ > 0 || lists_records(names.sor))) {
    const char* missing =
        plat::entry_exists(names.dta) ? "it is a link that leads nowhere" : "it is missing";
    throw AccountDamage(plat::err::kBadRecordNumber, names.dta,
                        missing + (", while " + file_part(names.sor) + " indexes records"), where);
  }
  // The lowest and highest entry first, which a compiler does many at a time; the entry at
  // fault only when one is out.
  const std::span<const int> listed = index_.subspan(1, static_cast<std::size_t>(count_));
  int lowest = 1;
  int highest = 1;
  for (const int r : listed) {
    lowest = std::min(lowest, r);
    highest = std::max(highest, r);
  }
  if (lowest >= 1 && highest <= records) return;
  for (std::size_t i = 0; i < listed.size(); ++i) {
    if (listed[i] < 1 || listed[i] > records) {
      throw AccountDamage(plat::err::kBadRecordNumber, names.sor,
                          "entry " + std::to_string(i + 1) + " names record " +
                              std::to_string(listed[i]) + ", which " + file_part(names.dta) +
                              " does not hold",
                          where);
    }
  }
}

void AccountRecords::close() {
  file_.close();
  owned_index_.clear();
  index_ = {};
  count_ = 0;
}

}  // namespace formats
