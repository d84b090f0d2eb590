// The hand-over file: any bytes are read or refused; a block read is written again and reads
// back equal.
#include <stdexcept>

#include "formats/handover.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::write_file("HANDOVER", fuzz::as_text(data, size));
  const std::optional<formats::HandOver> block =
      formats::read_handover(fuzz::work_dir() + "/HANDOVER");
  if (!block) return 0;
  const std::string again = fuzz::work_dir() + "/AGAIN";
  formats::write_handover(again, *block);
  if (formats::read_handover(again) != block)
    throw std::logic_error("hand-over does not round-trip");
  return 0;
}
