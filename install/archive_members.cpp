// LHA archive headers. Every header starts with the method ("-lh5-" and so on) at offset 2,
// the packed size at 7, the unpacked size at 11 and the level at 20; the levels differ in
// where the name, the CRC and the extended headers stand:
//   level 0: size of the header after its first two bytes at 0, checksum at 1, name length at
//            21, name, CRC; the packed data follows the header.
//   level 1: as level 0, then the system byte and the size of the first extended header; the
//            "packed size" counts the extended headers, which follow the header, too.
//   level 2: the whole header's size (extended headers included) at 0, CRC at 21, system byte,
//            size of the first extended header at 24.
// An extended header is its type byte, its data and the size of the next one (0 ends them);
// type 1 holds the file name. A header size of 0 ends the archive.
#include "install/archive_members.h"

namespace install {
namespace {

constexpr std::size_t kMethodAt = 2, kPackedAt = 7, kSizeAt = 11, kLevelAt = 20;
constexpr std::uint8_t kFileNameHeader = 1;

std::uint32_t le(std::string_view b, std::size_t at, int bytes) {
  std::uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = v << 8 | static_cast<std::uint8_t>(b[at + i]);
  return v;
}

// Walks the extended headers from `at`, the first one `size` bytes long; the position behind
// them, or nothing when one runs past `end` or is too small to hold its own fields. A file
// name found among them replaces `name`.
std::optional<std::size_t> read_extended(std::string_view b, std::size_t at, std::size_t size,
                                         std::size_t end, std::string& name) {
  while (size != 0) {
    if (size < 3 || size > end - at) return std::nullopt;
    const auto type = static_cast<std::uint8_t>(b[at]);
    if (type == kFileNameHeader) name = std::string(b.substr(at + 1, size - 3));
    const std::size_t next = le(b, at + size - 2, 2);
    at += size;
    size = next;
  }
  return at;
}

bool is_method(std::string_view m) { return m[0] == '-' && m[1] == 'l' && m[4] == '-'; }

}  // namespace

std::optional<std::vector<ArchiveMember>> archive_members(std::string_view b) {
  std::vector<ArchiveMember> members;
  std::size_t at = 0;
  while (at < b.size() && b[at] != 0) {
    if (b.size() - at < 22) return std::nullopt;
    const std::string_view h = b.substr(at);
    const int level = static_cast<std::uint8_t>(h[kLevelAt]);
    const std::string_view method = h.substr(kMethodAt, 5);
    if (!is_method(method) || level > 2) return std::nullopt;
    ArchiveMember m;
    m.size = le(h, kSizeAt, 4);
    std::size_t packed = le(h, kPackedAt, 4);
    std::size_t data_at = 0;  // from the header's start
    if (level < 2) {
      const std::size_t header = static_cast<std::uint8_t>(h[0]) + 2u;
      const std::size_t name_length = static_cast<std::uint8_t>(h[21]);
      const std::size_t fixed = 22 + name_length + 2 + (level == 1 ? 3 : 0);
      if (header < fixed || header > h.size()) return std::nullopt;
      std::uint8_t sum = 0;
      for (std::size_t i = 2; i < header; ++i) sum = static_cast<std::uint8_t>(sum + h[i]);
      if (sum != static_cast<std::uint8_t>(h[1])) return std::nullopt;
      m.name = std::string(h.substr(22, name_length));
      m.crc = static_cast<std::uint16_t>(le(h, 22 + name_length, 2));
      data_at = header;
      if (level == 1) {
        const auto behind = read_extended(h, header, le(h, header - 2, 2), h.size(), m.name);
        if (!behind) return std::nullopt;
        const std::size_t extended = *behind - header;
        if (packed < extended) return std::nullopt;
        packed -= extended;
        data_at = *behind;
      }
    } else {
      const std::size_t header = le(h, 0, 2);
      if (header < 26 || header > h.size()) return std::nullopt;
      m.crc = static_cast<std::uint16_t>(le(h, 21, 2));
      const auto behind = read_extended(h, 26, le(h, 24, 2), header, m.name);
      if (!behind) return std::nullopt;
      data_at = header;
    }
    if (packed > h.size() - data_at) return std::nullopt;
    if (method != "-lhd-") members.push_back(std::move(m));
    at += data_at + packed;
  }
  return members;
}

std::uint16_t lha_crc(std::string_view bytes, std::uint16_t crc) {
  for (const char c : bytes) {
    crc ^= static_cast<std::uint8_t>(c);
    for (int bit = 0; bit < 8; ++bit) {
      crc = static_cast<std::uint16_t>(crc & 1 ? (crc >> 1) ^ 0xA001 : crc >> 1);
    }
  }
  return crc;
}

}  // namespace install
