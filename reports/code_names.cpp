// The codes by name: a hash of the name's first words with linear probing.
#include "reports/code_names.h"

#include <algorithm>
#include <cstring>

namespace reports {

CodeNames::Key CodeNames::key_of(std::string_view name) {
  if (name.size() == 10) {  // a split code's field, as every split holds one
    const char tail[8] = {name[8], name[9], ' ', ' ', ' ', ' ', ' ', ' '};
    Key key;
    std::memcpy(&key.head, name.data(), 8);
    std::memcpy(&key.tail, tail, 8);
    return key;
  }
  char bytes[16];
  std::memset(bytes, ' ', sizeof bytes);
  std::memcpy(bytes, name.data(), std::min(name.size(), sizeof bytes));
  Key key;
  std::memcpy(&key.head, bytes, 8);
  std::memcpy(&key.tail, bytes + 8, 8);
  return key;
}

CodeNames::CodeNames(const CodeTable& table) {
  std::array<int, kSlots> last{};  // the last code of each slot's name so far
  for (int c = 1; c <= table.total(); ++c) {
    const std::string_view name = table.name[c];
    const Key key = key_of(name);
    const std::size_t i = slot_of(name, key);
    if (slots_[i].code == 0) {
      slots_[i] = {key, name, c};
    } else {
      next_[static_cast<std::size_t>(last[i])] = c;
    }
    last[i] = c;
  }
}

std::size_t CodeNames::slot_of(std::string_view name, const Key& key) const {
  constexpr std::uint64_t kMix = 0x9E3779B97F4A7C15u;
  const std::uint64_t h = ((key.head * kMix) ^ key.tail ^ name.size()) * kMix;
  std::size_t i = static_cast<std::size_t>(h >> 40) & (kSlots - 1);
  // The words decide for names of up to 16 bytes; longer ones are compared whole.
  while (slots_[i].code != 0 && !(slots_[i].key == key && slots_[i].name.size() == name.size() &&
                                  (name.size() <= 16 || slots_[i].name == name))) {
    i = (i + 1) & (kSlots - 1);
  }
  return i;
}

int CodeNames::first(std::string_view name) const {
  return slots_[slot_of(name, key_of(name))].code;
}

}  // namespace reports
