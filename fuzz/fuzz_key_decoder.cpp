// The terminal key decoder: any bytes, fed one at a time or all at once, decode to the same
// keys; after a flush nothing is held.
#include <stdexcept>

#include "fuzz/fuzz_support.h"
#include "platform/backend/key_decoder.h"

namespace {

void drain(plat::KeyDecoder& decoder, std::vector<plat::Key>& keys) {
  while (decoder.has_key()) keys.push_back(decoder.take());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  plat::KeyDecoder bytewise;
  std::vector<plat::Key> one_by_one;
  for (std::size_t i = 0; i < size; ++i) {
    bytewise.feed(data[i]);
    drain(bytewise, one_by_one);
  }
  bytewise.flush();
  drain(bytewise, one_by_one);
  if (bytewise.need_more()) throw std::logic_error("bytes held after a flush");

  plat::KeyDecoder whole;
  std::vector<plat::Key> at_once;
  whole.feed(fuzz::as_text(data, size));
  whole.flush();
  drain(whole, at_once);
  if (at_once != one_by_one) throw std::logic_error("keys depend on how the bytes arrive");

  // A pause (flush) after every byte: whatever is held is decoded as it stands.
  plat::KeyDecoder slow;
  std::vector<plat::Key> ignored;
  for (std::size_t i = 0; i < size; ++i) {
    slow.feed(data[i]);
    slow.flush();
    drain(slow, ignored);
  }
  return 0;
}
