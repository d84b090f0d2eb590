// What an LHA archive holds, read from its headers without unpacking it: each member's name,
// its size once unpacked and the CRC-16 of its unpacked bytes. Header levels 0, 1 and 2 are
// read; anything else, and any header that is cut short, damaged or points past the end of
// the archive, makes the whole archive unreadable.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace install {

struct ArchiveMember {
  std::string name;  // as stored, without the directory the archive may give it
  std::uint32_t size = 0;
  std::uint16_t crc = 0;
};

// The file members in archive order (directory entries left out); nothing when the bytes are
// no readable archive.
std::optional<std::vector<ArchiveMember>> archive_members(std::string_view archive);

// The CRC-16 LHA keeps for a member (polynomial 8005h, reflected, starting at 0), continued
// from crc for bytes read piece by piece.
std::uint16_t lha_crc(std::string_view bytes, std::uint16_t crc = 0);

}  // namespace install
