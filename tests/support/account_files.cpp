// Account files for tests.
#include "tests/support/account_files.h"

#include <cstdio>
#include <utility>

#include "formats/account_format.h"
#include "formats/account_writer.h"

namespace testing_support {
namespace {

// A definition as versions before the version mark wrote it.
std::string def_text(const Account& a) {
  char balance[64];
  // Two decimals are always written, so 1234.5 becomes "1234.50"; snprintf cuts text that would
  // not fit the buffer instead of running past it.
  std::snprintf(balance, sizeof balance, "%.2f", a.opening_balance);
  return formats::definition_bytes({.title = a.description,
                                    .subtitle = a.subtitle,
                                    .opening_balance = balance,
                                    .next_check = 1001,
                                    .layout = a.layout,
                                    .version_mark = false});
}

// The records before an end mark.
int counted_records(const Account& a) {
  int count = 0;
  for (const Txn& t : a.txns) {
    // An end mark is skipped but does not stop the count: kinds C, '\\', D give 2.
    if (t.kind != '\\') ++count;
  }
  return count;
}

// The index of the account: its order, or every counted record in file order.
std::vector<int> index_of(const Account& a) {
  // An order given by the test is used as it stands, not checked against the records.
  if (!a.order.empty()) return a.order;
  std::vector<int> order;
  for (int n = 1; n <= counted_records(a); ++n) order.push_back(n);
  return order;
}

}  // namespace

std::string record_bytes(const Txn& t, int layout) {
  formats::RecordFields f{.kind = t.kind,
                          .number = t.number,
                          .date = t.date,
                          .payee = t.payee,
                          .amount = t.amount,
                          .memo = t.memo,
                          .splits = {},
                          .cleared = t.cleared};
  // Splits keep their order, each as a pair of code and amount; their number is not limited here.
  for (const Split& s : t.splits) f.splits.emplace_back(s.code, s.amount);
  return formats::record_bytes(f, layout);
}

void write_account(const std::string& directory, const Account& a) {
  formats::AccountFiles files;
  std::string dta;
  // End marks are written too, so the .DTA data can hold more records than the default index
  // lists.
  for (const Txn& t : a.txns) dta += record_bytes(t, a.layout);
  files.dta = std::move(dta);
  files.sor = formats::index_bytes(index_of(a));
  files.def = def_text(a);
  // The name is appended without a separator, so directory must end in one: "D:\\" and "CHECKING"
  // give "D:\\CHECKING".
  formats::AccountWriter(directory + a.name).write(files);
}

void fill_handover_account(formats::HandOver::Account& part, const Account& a,
                           const std::string& directory) {
  part.account_file = directory + a.name + ".DTA";
  part.account_layout = a.layout;
  part.cleared_field = formats::record_layout(a.layout).cleared_field;
  part.field_widths = formats::record_layout(a.layout).field_widths;
  part.account_title = a.description;
  part.account_subtitle = a.subtitle;
  part.opening_balance = a.opening_balance;
  const std::vector<int> order = index_of(a);
  // Taken from the index before the filler entry below is added, so three indexed records give 3,
  // not 4.
  part.record_count = static_cast<int>(order.size());
  // Entry 0 is a filler that makes the index count from 1: order {3, 1, 2} becomes {0, 3, 1, 2}.
  // The assign also drops whatever part held before.
  part.sort_index.assign(1, 0);
  part.sort_index.insert(part.sort_index.end(), order.begin(), order.end());
}

}  // namespace testing_support
