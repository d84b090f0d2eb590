// OFX and QFX files: any bytes give statements or errors at their lines, and every item read
// has a calendar date and an identity.
#include "fuzz/fuzz_support.h"
#include "imports/date_format.h"
#include "imports/ofx.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  imports::Problems problems;
  for (const imports::OfxStatement& s :
       imports::read_ofx(fuzz::as_text(data, size), "f", problems)) {
    for (const imports::BankItem& item : s.items) {
      if (!imports::is_calendar_date(item.date) || item.identity.empty()) __builtin_trap();
    }
  }
  return 0;
}
