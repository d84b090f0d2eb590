// QIF files: any bytes give items or errors at their lines, in both date orders; every item
// has a calendar date and its splits add up to its amount.
#include "fuzz/fuzz_support.h"
#include "imports/date_format.h"
#include "imports/qif.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  for (const bool day_first : {false, true}) {
    imports::Problems problems;
    for (const imports::BankItem& item :
         imports::read_qif(fuzz::as_text(data, size), "f", {day_first, 2026}, problems)) {
      long long sum = 0;
      for (const imports::CodeShare& share : item.codes) sum += share.cents;
      if (!imports::is_calendar_date(item.date) || (!item.codes.empty() && sum != item.cents)) {
        __builtin_trap();
      }
    }
  }
  return 0;
}
