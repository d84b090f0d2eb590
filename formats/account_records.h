// An account's transactions in date order: its open transaction file and the index that orders
// it (element i, from 1, the record number of the i-th transaction; element 0 unused). An
// index that does not cover the transactions, or that names a record the file does not hold,
// is a damaged account: 63, bad record number, before anything is read through it.
#pragma once

#include <cstdint>
#include <source_location>
#include <vector>

#include "formats/account_format.h"
#include "platform/files.h"

namespace formats {

class AccountRecords {
 public:
  AccountRecords() = default;
  // The count transactions of the file (records of the layout) in the order of the index.
  // count is 64-bit as the file's length gives it; one that passes the check is no larger
  // than the index, which holds at most kMaxTransactions.
  AccountRecords(plat::RecordFile file, int layout, std::vector<int> index, std::int64_t count,
                 std::source_location where = std::source_location::current());

  bool is_open() const { return file_.is_open(); }
  int count() const { return count_; }
  void close();
  // The i-th transaction (from 1) in date order. Its bytes stay valid until the next fetch.
  Record fetch(int i, std::source_location where = std::source_location::current());

 private:
  plat::RecordFile file_;
  const RecordLayout* layout_ = nullptr;
  std::vector<int> index_;
  int count_ = 0;
};

}  // namespace formats
