// The account files: a definition, a sort index and a transaction file, cut from the input at
// the lines "@@SOR@@" and "@@DTA@@". They are read as a second account named in the menu and,
// with the index and count found, as the current account; every transaction is fetched and
// its splits counted. Damage may only ever show as the program's own run-time errors.
#include <cstdint>

#include "fuzz/fuzz_support.h"
#include "platform/run_error.h"
#include "report/accounts.h"
#include "report/block.h"

namespace {

constexpr int kFetchLimit = 2000;

void fetch_all(int account) {
  const int count = std::min(rpt::transaction_count(account), kFetchLimit);
  for (int i = 1; i <= count; ++i) {
    rpt::fetch_transaction(account, i);
    const int splits = rpt::count_splits();
    if (splits < 1 || splits > (rpt::current_layout == 0 ? 3 : 5)) __builtin_trap();
  }
}

// The index as the main program hands it over: element 0 unused.
std::vector<int> index_of(std::string_view sor) {
  std::vector<int> index{0};
  for (std::size_t at = 0; at + 2 <= sor.size(); at += 2) {
    index.push_back(static_cast<std::int16_t>(static_cast<std::uint8_t>(sor[at]) |
                                              static_cast<std::uint8_t>(sor[at + 1]) << 8));
  }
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

  rpt::block = rpt::HandOver{};
  rpt::block.data_path = "D:\\";
  rpt::second = rpt::SecondAccount{};
  try {
    rpt::name_second_account("ACCT");
    rpt::load_second_account();
    fetch_all(2);
  } catch (const plat::DosError&) {
  }

  rpt::block.account_file = "D:\\ACCT.DTA";
  rpt::block.account_layout = rpt::second.second_layout;
  rpt::block.sort_index = index_of(body(parts[1], "SOR@@\n"));
  rpt::block.record_count = rpt::second.second_count;
  try {
    rpt::open_current_account();
    fetch_all(1);
  } catch (const plat::DosError&) {
  }
  rpt::close_second_account();
  rpt::close_current_account();
  return 0;
}
