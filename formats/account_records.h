// An account's transactions in date order: its open transaction file and the index that orders
// it (element i, from 1, the record number of the i-th transaction; element 0 unused). Files
// that disagree are a damaged account, raised as AccountDamage before anything is read through
// them: a transaction file that ends inside a record and holds no end mark before it (62,
// input past end of file), an index
// that does not cover the transactions or names a record the file does not hold, or a missing
// transaction file while the index file lists records (63, bad record number). A missing
// transaction file beside an empty index is an empty account; index entries past the count
// and records behind the end mark are not read.
#pragma once

#include <cstdint>
#include <source_location>
#include <span>
#include <string>
#include <vector>

#include "formats/account_format.h"
#include "platform/files.h"
#include "platform/run_error.h"

namespace formats {

// The DOS names of an account's transaction and index files.
struct AccountFileNames {
  std::string dta, sor;
};
// BASE.DTA and BASE.SOR.
AccountFileNames account_file_names(const std::string& base);

// The run-time error of a damaged account: its number, the DOS name of the file at fault and
// what is wrong with it, in a few words ("it ends inside a record").
class AccountDamage : public plat::DosError {
 public:
  AccountDamage(int number, std::string file_name, std::string fault, std::source_location where);
  const std::string& file_name() const { return file_name_; }
  const std::string& fault() const { return fault_; }

 private:
  std::string file_name_;
  std::string fault_;
};

class AccountRecords {
 public:
  AccountRecords() = default;
  // The count transactions of the file (records of the layout) in the order of the index.
  // count is 64-bit as the file's length gives it; one that passes the check is no larger
  // than the index, which holds at most kMaxTransactions.
  AccountRecords(const AccountFileNames& names, plat::RecordFile file, int layout,
                 std::vector<int> index, std::int64_t count,
                 std::source_location where = std::source_location::current());
  // The same over an index kept elsewhere (the hand-over's), which must outlive the records.
  AccountRecords(const AccountFileNames& names, plat::RecordFile file, int layout,
                 std::span<const int> index, std::int64_t count,
                 std::source_location where = std::source_location::current());

  bool is_open() const { return file_.is_open(); }
  int count() const { return count_; }
  void close();
  // The i-th transaction (from 1) in date order. Its bytes stay valid until the next fetch.
  Record fetch(int i, std::source_location where = std::source_location::current()) {
    if (i < 1 || i > count_) throw plat::DosError(plat::err::kBadRecordNumber, where);
    return Record(file_.view(index_[static_cast<std::size_t>(i)], where), *layout_);
  }
  // The number of the record in the transaction file that is the i-th in date order.
  int record_number(int i) const { return index_[static_cast<std::size_t>(i)]; }

 private:
  plat::RecordFile file_;
  const RecordLayout* layout_ = nullptr;
  AccountRecords(const AccountFileNames& names, plat::RecordFile file, int layout,
                 std::span<const int> borrowed, std::int64_t count, std::source_location where,
                 std::vector<int> owned);

  std::vector<int> owned_index_;  // the index when the records own it
  std::span<const int> index_;
  int count_ = 0;
};

}  // namespace formats
