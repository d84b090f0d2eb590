// The profile file BRACK.PRO: read from the disk as the programs read it, and as lines. Reading
// upper-cases every text and a value may hold another setting's key, so the file written for a
// profile read need not read back the same; once written and read again, it must.
#include <stdexcept>

#include "formats/profile.h"
#include "fuzz/fuzz_support.h"
#include "platform/run_error.h"

namespace {

std::vector<std::string> crlf_lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t at; (at = text.find("\r\n", start)) != std::string::npos; start = at + 2) {
    lines.push_back(text.substr(start, at - start));
  }
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes = fuzz::as_text(data, size);
  fuzz::write_file("BRACK.PRO", bytes);
  formats::Profile from_file;
  try {
    formats::load_profile(from_file);
  } catch (const plat::DosError&) {
    return 0;
  }

  auto reread = [](const std::string& written) {
    formats::Profile p;
    formats::load_profile_lines(p, crlf_lines(written));
    return formats::profile_text(p);
  };
  const std::string settled = reread(formats::profile_text(from_file));
  if (reread(settled) != settled) throw std::logic_error("the profile file does not settle");

  std::vector<std::string> lines;
  for (std::string_view rest = bytes;;) {
    const std::size_t end = rest.find('\n');
    lines.emplace_back(rest.substr(0, end));
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
  formats::Profile from_lines;
  formats::load_profile_lines(from_lines, lines);
  return 0;
}
