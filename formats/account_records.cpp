// Fetching an account's transactions through its date-order index, every record number checked.
#include "formats/account_records.h"

#include <cstdint>
#include <utility>

#include "platform/run_error.h"

namespace formats {

// Hands out an account's records in index order: the constructor checks the count and each index
// entry it will use against the file's record count, so fetch only has to check its own argument.
AccountRecords::AccountRecords(plat::RecordFile file, int layout, std::vector<int> index,
                               std::int64_t count, std::source_location where)
    : file_(std::move(file)), layout_(&record_layout(layout)), index_(std::move(index)) {
  // Element 0 is unused, so 3 transactions need an index of at least 4 elements.
  if (count < 0 || static_cast<std::int64_t>(index_.size()) < count + 1) {
    throw plat::DosError(plat::err::kBadRecordNumber, where);
  }
  count_ = static_cast<int>(count);  // no more than the index holds
  const std::int64_t records = file_.record_count();
  for (int i = 1; i <= count_; ++i) {
    if (index_[i] < 1 || index_[i] > records) {
      throw plat::DosError(plat::err::kBadRecordNumber, where);
    }
  }
}

void AccountRecords::close() {
  file_.close();
  index_.clear();
  // With the count at 0, fetch refuses every i, so the emptied index is not read.
  count_ = 0;
}

Record AccountRecords::fetch(int i, std::source_location where) {
  if (i < 1 || i > count_) throw plat::DosError(plat::err::kBadRecordNumber, where);
  return Record(file_.view(index_[i], where), *layout_);
}

}  // namespace formats
