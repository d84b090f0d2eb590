// The installer's reading of LHA archive headers: any bytes give a member list or "unreadable",
// and every member listed lies within the bytes (its name is taken from them).
#include "fuzz/fuzz_support.h"
#include "install/archive_members.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes = fuzz::as_text(data, size);
  if (const auto members = install::archive_members(bytes)) {
    for (const install::ArchiveMember& m : *members) {
      if (m.name.size() > size) __builtin_trap();
    }
  }
  install::lha_crc(bytes);
  return 0;
}
