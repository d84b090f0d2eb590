// The main program's account reader: a definition, sort index, transaction file and code list
// (cut from the input at the lines "@@SOR@@", "@@DTA@@" and "@@BGT@@") are read whole or
// refused with a message (AccountError) or a run-time error, nothing else.
#include "brack2/account.h"
#include "fuzz/fuzz_support.h"
#include "platform/run_error.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::work_dir();
  const auto parts = fuzz::split(fuzz::as_text(data, size), "\n@@", 4);
  auto body = [](std::string_view part, std::string_view mark) {
    return part.starts_with(mark) ? part.substr(mark.size()) : part;
  };
  fuzz::write_file("ACCT.DEF", parts[0]);
  fuzz::write_file("ACCT.SOR", body(parts[1], "SOR@@\n"));
  fuzz::write_file("ACCT.DTA", body(parts[2], "DTA@@\n"));
  fuzz::write_file("ACCT.BGT", body(parts[3], "BGT@@\n"));
  try {
    const brack2::AccountData a = brack2::read_account("D:\\ACCT");
    if (a.sort_index.size() != static_cast<std::size_t>(a.record_count) + 1) __builtin_trap();
  } catch (const brack2::AccountError&) {
  } catch (const plat::DosError&) {
  }
  return 0;
}
