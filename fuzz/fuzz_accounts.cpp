// The account files: a definition, a sort index and a transaction file, cut from the input at
// the lines "@@SOR@@" and "@@DTA@@". They are read as a second account named in the menu and,
// with the index and count found, as the current account; every transaction is fetched and
// its fields and splits read. Damage may only ever show as the program's own run-time errors.
#include <cstdint>

#include "formats/account_format.h"
#include "fuzz/fuzz_support.h"
#include "platform/run_error.h"
#include "reports/accounts.h"

namespace {

constexpr int kFetchLimit = 2000;

void fetch_all(reports::Accounts& accounts, reports::Account account) {
  const int count = std::min(accounts.count(account), kFetchLimit);
  for (int i = 1; i <= count; ++i) {
    const formats::Record t = accounts.fetch(account, i);
    const int splits = t.split_count();
    if (splits < 1 || splits > t.split_slots()) __builtin_trap();
    // Every field lies inside the record.
    std::size_t bytes = t.kind().size() + t.number().size() + t.date().size() + t.payee().size() +
                        t.amount().size() + t.memo().size() + t.cleared().size();
    for (int k = 1; k <= t.split_slots(); ++k) {
      bytes += t.split_code(k).size() + t.split_amount(k).size();
    }
    if (bytes >
        static_cast<std::size_t>(formats::record_layout(t.split_slots() == 3 ? 0 : 1).length)) {
      __builtin_trap();
    }
  }
}

// The index as the main program hands it over: element 0 unused.
std::vector<int> index_of(std::string_view sor) {
  std::vector<int> index{0};
  for (std::size_t i = 1; 2 * i <= sor.size(); ++i) index.push_back(formats::index_entry(sor, i));
  return index;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::work_dir();
  const auto parts = fuzz::split(fuzz::as_text(data, size), "\n@@", 3);
  auto body = [](std::string_view part, std::string_view mark) {
    return part.starts_with(mark) ? part.substr(mark.size()) : part;
  };
  fuzz::write_file("ACCT.DEF", parts[0]);
  fuzz::write_file("ACCT.SOR", body(parts[1], "SOR@@\n"));
  fuzz::write_file("ACCT.DTA", body(parts[2], "DTA@@\n"));

  formats::HandOver block;
  block.account.data_path = "D:\\";
  reports::Accounts accounts(block.account, block.dates);
  try {
    accounts.name_second("ACCT");
    accounts.load_second();
    fetch_all(accounts, reports::Account::kSecond);
  } catch (const plat::DosError&) {
  }

  block.account.account_file = "D:\\ACCT.DTA";
  block.account.account_layout = accounts.second().second_layout;
  block.account.sort_index = index_of(body(parts[1], "SOR@@\n"));
  block.account.record_count = accounts.second().second_count;
  try {
    accounts.open_current();
    fetch_all(accounts, reports::Account::kCurrent);
  } catch (const plat::DosError&) {
  }
  return 0;
}
