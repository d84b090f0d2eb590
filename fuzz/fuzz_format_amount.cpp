// Amount texts: any double in any width from 0 to 20 gives exactly that many characters.
#include <cstring>

#include "formats/money.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < sizeof(double) + 1) return 0;
  double amount;
  std::memcpy(&amount, data, sizeof amount);
  const int width = data[sizeof amount] % 21;
  if (formats::format_amount(amount, width).size() != static_cast<std::size_t>(width)) {
    __builtin_trap();
  }
  return 0;
}
