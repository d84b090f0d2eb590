// The LHA archive headers as the installer reads them: the three header levels, names from
// extended headers, directory entries, the CRC, and archives that are cut short or damaged.
#include <gtest/gtest.h>

#include <string>

#include "install/archive_members.h"

namespace {

using install::archive_members;
using install::ArchiveMember;

// Builds LHA archives byte by byte and checks what archive_members reads from them. Numbers are
// written low byte first, each builder lays out one member as header and data, and the tests join
// members and close them with a zero byte. Results are compared as text made by listing(). The
// damage test overwrites single bytes at fixed offsets, so a change to a builder's layout moves
// its targets.
std::string le(std::uint32_t v, int bytes) {
  std::string out;
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>(v >> (8 * i) & 0xFF));
  return out;
}

char checksum(const std::string& bytes) {
  unsigned sum = 0;
  for (const char c : bytes) sum += static_cast<unsigned char>(c);
  return static_cast<char>(sum & 0xFF);
}

// An extended header: type, data, the size of the next one (none).
std::string extended(char type, const std::string& data) { return type + data + le(0, 2); }

// Members stored unpacked ("-lh0-") under headers of each level.
std::string level0(const std::string& name, const std::string& data,
                   const std::string& method = "-lh0-") {
  const std::string body = method + le(static_cast<std::uint32_t>(data.size()), 4) +
                           le(static_cast<std::uint32_t>(data.size()), 4) + le(0, 4) + '\x20' +
                           '\x00' + static_cast<char>(name.size()) + name +
                           le(install::lha_crc(data), 2);
  // The size byte leaves out itself and the checksum: README gives 22 fixed bytes + 6 of name =
  // 28.
  return static_cast<char>(body.size()) + std::string(1, checksum(body)) + body + data;
}

std::string level1(const std::string& name, const std::string& data,
                   const std::string& extended_name = "") {
  const std::string ext = extended_name.empty() ? "" : extended('\x01', extended_name);
  // At level 1 the packed size also counts the extended header. For X with the extended name
  // CHECKING.DTA it is 15 + 4 = 19, while the original size stays 4.
  const std::string body = "-lh0-" + le(static_cast<std::uint32_t>(data.size() + ext.size()), 4) +
                           le(static_cast<std::uint32_t>(data.size()), 4) + le(0, 4) + '\x20' +
                           '\x01' + static_cast<char>(name.size()) + name +
                           le(install::lha_crc(data), 2) + 'U' +
                           le(static_cast<std::uint32_t>(ext.size()), 2);
  return static_cast<char>(body.size()) + std::string(1, checksum(body)) + body + ext + data;
}

std::string level2(const std::string& name, const std::string& data) {
  const std::string ext = extended('\x01', name);
  const std::string rest = "-lh0-" + le(static_cast<std::uint32_t>(data.size()), 4) +
                           le(static_cast<std::uint32_t>(data.size()), 4) + le(0, 4) + '\x20' +
                           '\x02' + le(install::lha_crc(data), 2) + 'U' +
                           le(static_cast<std::uint32_t>(ext.size()), 2) + ext;
  // The level 2 size has two bytes, counts itself and the extended header, and is followed by no
  // checksum. For A with one byte of data it is 28 + 2 = 30.
  return le(static_cast<std::uint32_t>(rest.size() + 2), 2) + rest + data;
}

std::string listing(const std::optional<std::vector<ArchiveMember>>& members) {
  // An archive that cannot be read is kept apart from a readable one without members, which gives
  // an empty text.
  if (!members) return "unreadable";
  std::string out;
  for (const ArchiveMember& m : *members) {
    out += m.name + " " + std::to_string(m.size) + " " + std::to_string(m.crc) + ";";
  }
  return out;
}

TEST(ArchiveMembers, EveryHeaderLevelGivesNameSizeAndCrc) {
  const std::string archive = level0("README", "read me") + level1("BRACK2.EXE", "#!/bin/sh\n") +
                              level1("X", "data", "CHECKING.DTA") + level2("SETUP.EXE", "") +
                              level0("DOCS", "", "-lhd-") + std::string(1, '\0');
  // The directory entry DOCS is left out of the result, and X goes by its extended name.
  const auto read = archive_members(archive);
  EXPECT_EQ(listing(read), "README 7 " + std::to_string(install::lha_crc("read me")) +
                               ";BRACK2.EXE 10 " + std::to_string(install::lha_crc("#!/bin/sh\n")) +
                               ";CHECKING.DTA 4 " + std::to_string(install::lha_crc("data")) +
                               ";SETUP.EXE 0 0;");
  // Without its end mark the archive ends with its last member.
  EXPECT_EQ(listing(archive_members(archive.substr(0, archive.size() - 1))), listing(read));
  EXPECT_EQ(listing(archive_members("")), "");
}

TEST(ArchiveMembers, CrcIsLhasCrc16) {
  EXPECT_EQ(install::lha_crc("123456789"), 0xBB3D);
  // The second argument carries the CRC on, so data can be summed in pieces.
  EXPECT_EQ(install::lha_crc("56789", install::lha_crc("1234")), 0xBB3D);
  EXPECT_EQ(install::lha_crc(""), 0);
}

TEST(ArchiveMembers, CutOrDamagedArchivesAreUnreadable) {
  const std::string first = level1("BRACK2.EXE", "#!/bin/sh\n", "BRACK2.EXE");
  const std::string archive = first + level2("REPORT.EXE", "program") + std::string(1, '\0');
  // Cut anywhere: unreadable, or (cut between members) the members before the cut.
  for (std::size_t cut = 0; cut < archive.size(); ++cut) {
    const std::string read = listing(archive_members(archive.substr(0, cut)));
    // The first member takes 60 bytes and the whole archive 107, so the readable cuts are 0, 60
    // and 106, the last losing only the end mark.
    const bool between = cut == 0 || cut == first.size() || cut == archive.size() - 1;
    EXPECT_EQ(read == "unreadable", !between) << cut << " " << read;
  }
  std::string bad_checksum = archive;
  bad_checksum[1] = static_cast<char>(bad_checksum[1] + 1);
  std::string level3 = archive;
  // The level byte is at offset 20: 2 leading bytes, 5 of method, 12 of sizes and time, and 1
  // attribute.
  level3[20] = '\x03';
  std::string no_method = archive;
  no_method[2] = 'x';
  std::string tiny_extension = level2("A", "a");
  // An extended header needs at least 3 bytes, its type and the next size. This one starts at
  // offset 26, so a size of 9 would end at 35 in a header of 30.
  tiny_extension[24] = '\x02';  // the first extended header's size, too small for its fields
  std::string long_extension = level2("A", "a");
  long_extension[24] = '\x09';  // running past the header
  std::string oversized = level2("A", "a");
  oversized[7] = '\x02';  // packed data past the end
  for (const std::string& damaged :
       {bad_checksum, level3, no_method, tiny_extension, long_extension, oversized}) {
    EXPECT_EQ(listing(archive_members(damaged)), "unreadable");
  }
}

}  // namespace
