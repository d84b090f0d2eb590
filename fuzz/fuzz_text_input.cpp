// Sequential text input (the activity log, definitions, the profile): any bytes read by lines,
// by items and by number items, and by all three in the order the bytes choose, always reach
// the end without a hang.
#include "fuzz/fuzz_support.h"
#include "platform/files.h"
#include "platform/run_error.h"

namespace {

constexpr std::size_t kReadLimit = 100000;  // far more reads than any input has bytes

template <typename Read>
void read_to_end(Read read) {
  plat::TextInput in = plat::TextInput::open("D:\\INPUT.TXT");
  for (std::size_t n = 0; !in.eof(); ++n) {
    if (n > kReadLimit) __builtin_trap();  // a read that takes nothing
    read(in, n);
  }
  try {
    read(in, 0);
    __builtin_trap();  // a read past the end must raise
  } catch (const plat::DosError& e) {
    if (e.number() != plat::err::kInputPastEnd) throw;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::write_file("INPUT.TXT", fuzz::as_text(data, size));
  read_to_end([](plat::TextInput& in, std::size_t) { in.read_line(); });
  read_to_end([](plat::TextInput& in, std::size_t) { in.read_item(); });
  read_to_end([](plat::TextInput& in, std::size_t) { in.read_number_item(); });
  read_to_end([&](plat::TextInput& in, std::size_t n) {
    switch (size ? data[n % size] % 3 : 0) {
      case 0:
        in.read_line();
        break;
      case 1:
        in.read_item();
        break;
      default:
        in.read_number_item();
        break;
    }
  });
  return 0;
}
