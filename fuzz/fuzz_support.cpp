/*
 * Sets up the files that the fuzz targets read back. The first use of work_dir() makes a temporary
 * directory, enters it, maps it as drive D and arranges its removal at exit; write_file() goes
 * through it, so no separate set-up call is needed. Account inputs are cut by split() into views
 * and written as four files, replacing those of the previous input.
 */
#include "fuzz/fuzz_support.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "platform/dos_names.h"
#include "tests/support/environment_variables.h"

namespace fuzz {

const std::string& work_dir() {
  // Never destroyed: the directory is removed at exit, after static objects are gone.
  static const std::string& dir = *new std::string([] {
    std::string pattern = plat::environment().temporary_directory + "/brack-fuzz-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr || ::chdir(pattern.c_str()) != 0) {
      throw std::runtime_error("cannot make the fuzz directory");
    }
    testing_support::set_variable("BRACK_DRIVES", "D=" + pattern);
    plat::reset_drives_for_tests();
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(work_dir(), ignored);
    });
    return pattern;
  }());
  return dir;
}

void write_file(const std::string& name, std::string_view bytes) {
  const std::string path = work_dir() + "/" + name;
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (fd < 0) throw std::runtime_error("cannot write " + path);
  // One write may take fewer bytes than asked, so the part taken is dropped and the rest offered
  // again.
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n <= 0) break;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  ::close(fd);
}

std::vector<std::string_view> split(std::string_view data, std::string_view separator,
                                    std::size_t parts) {
  // The parts are views into the caller's bytes, which must outlive them. With three parts,
  // "a|b|c|d" gives "a", "b" and "c|d".
  std::vector<std::string_view> out;
  while (out.size() + 1 < parts) {
    const std::size_t at = data.find(separator);
    if (at == std::string_view::npos) break;
    out.push_back(data.substr(0, at));
    data.remove_prefix(at + separator.size());
  }
  out.push_back(data);
  // Padding with empty views lets callers index every part without checking how many cuts were
  // made.
  out.resize(parts);
  return out;
}

void write_account_files(std::string_view input, const std::string& name) {
  // The cut takes the newline before a mark with it, and body() strips the mark's remainder:
  // "A\n@@SOR@@\nB" gives "A" and "B". Parts go by position, so one with a different mark keeps
  // that text.
  const auto parts = split(input, "\n@@", 4);
  auto body = [](std::string_view part, std::string_view mark) {
    return part.starts_with(mark) ? part.substr(mark.size()) : part;
  };
  write_file(name + ".DEF", parts[0]);
  write_file(name + ".SOR", body(parts[1], "SOR@@\n"));
  write_file(name + ".DTA", body(parts[2], "DTA@@\n"));
  write_file(name + ".BGT", body(parts[3], "BGT@@\n"));
}

}  // namespace fuzz
