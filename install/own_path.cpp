// The installer's own path in DOS form.
#include "install/own_path.h"

#include <filesystem>
#include <system_error>

#include "platform/dos_names.h"

namespace install {
namespace {

namespace fs = std::filesystem;

// The path with its directory resolved (links, "." and ".."), its file name as given.
fs::path resolved(const fs::path& path) {
  std::error_code ec;
  const fs::path absolute = fs::absolute(path, ec);
  if (ec) return path;
  const fs::path dir = fs::weakly_canonical(absolute.parent_path(), ec);
  return ec ? absolute : dir / absolute.filename();
}

// The components of path below root, when root holds it.
std::optional<fs::path> below(const fs::path& path, const fs::path& root) {
  auto p = path.begin();
  for (auto r = root.begin(); r != root.end(); ++r, ++p) {
    if (r->empty()) continue;  // the trailing "/" of a root like "/srv/"
    if (p == path.end() || *p != *r) return std::nullopt;
  }
  fs::path rest;
  for (; p != path.end(); ++p) rest /= *p;
  return rest;
}

}  // namespace

std::optional<std::string> dos_name_of(const std::string& host_path) {
  const fs::path path = resolved(host_path);
  std::optional<std::string> best;
  std::size_t best_depth = 0;
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    const auto root_text = plat::drive_root(letter);
    if (!root_text) continue;
    std::error_code ec;
    const fs::path root = fs::weakly_canonical(*root_text, ec);
    if (ec) continue;
    const auto rest = below(path, root);
    const auto depth = static_cast<std::size_t>(std::distance(root.begin(), root.end()));
    if (!rest || (best && depth <= best_depth)) continue;
    std::string name = std::string(1, letter) + ":";
    for (const fs::path& part : *rest) name += "\\" + plat::dos_spelling(part.string());
    if (rest->empty()) name += "\\";
    best = name;
    best_depth = depth;
  }
  return best;
}

std::string own_dos_path(const std::string& argv0) {
  fs::path host = argv0;
  if (argv0.find('/') == std::string::npos) {
    std::error_code ec;
    host = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return argv0;
  }
  return dos_name_of(host.string()).value_or(argv0);
}

}  // namespace install
