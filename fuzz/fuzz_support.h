// What the fuzz targets share: a private directory for the files they read, mapped as a drive.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

// The host directory made for this process (once), mapped as drive D: through BRACK_DRIVES.
// It is also made the process's directory, so that relative DOS names land in it.
const std::string& work_dir();

// Writes the bytes to the file of that name in work_dir().
void write_file(const std::string& name, std::string_view bytes);

// The input cut at every occurrence of the separator into at most `parts` parts (the last
// one keeps the rest); missing parts are empty.
std::vector<std::string_view> split(std::string_view data, std::string_view separator,
                                    std::size_t parts);

// An account set NAME.DEF, .SOR, .DTA and .BGT in work_dir(), cut from the input at the lines
// "@@SOR@@", "@@DTA@@" and "@@BGT@@".
void write_account_files(std::string_view input, const std::string& name);

inline std::string_view as_text(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

}  // namespace fuzz
