// The main program's account reader: a definition, sort index, transaction file and code list
// (cut from the input at the lines "@@SOR@@", "@@DTA@@" and "@@BGT@@") are read whole or
// refused with a message (AccountError) or a run-time error, nothing else.
#include "brack2/account.h"
#include "fuzz/fuzz_support.h"
#include "platform/run_error.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::write_account_files(fuzz::as_text(data, size), "ACCT");
  try {
    const brack2::AccountData a = brack2::read_account("D:\\ACCT");
    if (a.sort_index.size() != static_cast<std::size_t>(a.record_count) + 1) __builtin_trap();
  } catch (const brack2::AccountError&) {
  } catch (const plat::DosError&) {
  }
  return 0;
}
