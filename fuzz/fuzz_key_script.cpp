// Key scripts: any text is parsed or refused with KeyScriptError; the text of the keys not yet
// taken parses to those same keys.
#include <stdexcept>

#include "fuzz/fuzz_support.h"
#include "platform/backend/key_script.h"

namespace {

std::vector<plat::Key> keys_of(plat::KeyScript script) {
  std::vector<plat::Key> keys;
  while (!script.empty()) keys.push_back(script.take());
  return keys;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  plat::KeyScript script;
  try {
    script = plat::KeyScript(std::string(fuzz::as_text(data, size)));
  } catch (const plat::KeyScriptError&) {
    return 0;
  }
  std::size_t taken = 0;
  while (!script.empty()) {
    if (taken % 7 == 0 && keys_of(plat::KeyScript(script.remaining())) != keys_of(script)) {
      throw std::logic_error("the rest of a key script parses to other keys");
    }
    script.next_is_ahead();
    script.peek();
    script.take();
    ++taken;
  }
  return 0;
}
