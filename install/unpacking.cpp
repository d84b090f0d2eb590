// Unpacking one archive of the distribution into the target directory. The archiver works
// in a directory of its own inside the target, so that nothing in the target changes until
// every member is there whole (its size and CRC as the archive lists them). Then the members
// are moved into the target, except the user's own files the target already holds: an
// account set of which any file is there, the activity log and the profile stay as they
// are. Programs and everything else are replaced, and the programs must be able to run.
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "formats/account_format.h"
#include "formats/profile.h"
#include "install/archive_members.h"
#include "install/archiver.h"
#include "install/console.h"
#include "install/installer.h"
#include "platform/command.h"
#include "platform/dos_names.h"
#include "platform/work_directory.h"

namespace install {
namespace {

constexpr std::array<const char*, 2> kUserFiles = {"ACTIVITY.LOG", formats::kProfileFile};

std::optional<std::string> read_host_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return bytes;
}

std::optional<std::string> read_source(const InstallState& s, const std::string& name) {
  const auto path = plat::try_host_path(s.source_drive + s.source_dir + name);
  return path ? read_host_file(*path) : std::nullopt;
}

// The archive's members under the names they are unpacked as (the archiver leaves out the
// directories the archive gives); nothing when it cannot be read, holds no file, or names one
// that is no DOS file name.
std::optional<std::vector<ArchiveMember>> listed_members(const InstallState& s,
                                                         const std::string& archive) {
  const auto bytes = read_source(s, archive);
  auto members = bytes ? archive_members(*bytes) : std::nullopt;
  if (!members || members->empty()) return std::nullopt;
  for (ArchiveMember& m : *members) {
    m.name.erase(0, m.name.find_last_of("\\/") + 1);
    if (m.name.empty() || m.name == "." || m.name == ".." || !fits_dos_path(m.name)) {
      return std::nullopt;
    }
  }
  return members;
}

// The files in the target that make a member the user's own: all files of its account set,
// or the activity log or profile itself. None for a program or the README.
std::vector<std::string> user_files_of(const std::string& name) {
  const std::string upper_name = upper(name);
  for (const char* user_file : kUserFiles) {
    if (upper_name == user_file) return {upper_name};
  }
  const auto dot = upper_name.rfind('.');
  const std::string extension = dot == std::string::npos ? "" : upper_name.substr(dot);
  bool in_account_set = false;
  for (const char* account_extension : formats::kAccountExtensions) {
    in_account_set = in_account_set || extension == account_extension;
  }
  if (!in_account_set) return {};
  std::vector<std::string> set;
  for (const char* account_extension : formats::kAccountExtensions) {
    set.push_back(upper_name.substr(0, dot) + account_extension);
  }
  return set;
}

bool is_program(const std::string& name) {
  const std::string upper_name = upper(name);
  return upper_name.ends_with(".EXE") || upper_name == kStartCommand;
}

// The target directory's own name: "C:\BRACK" or "C:\".
std::string target_path(const InstallState& s) {
  std::string dir = s.target_dir;
  if (dir.size() > 1) dir.pop_back();
  return s.target_drive + dir;
}

bool held_by_target(const InstallState& s, const std::string& name) {
  for (const std::string& file : user_files_of(name)) {
    if (plat::exists(s.target_drive + s.target_dir + file)) return true;
  }
  return false;
}

// The file holds what the archive lists for the member.
bool unpacked_whole(const std::optional<std::string>& path, const ArchiveMember& m) {
  struct stat st {};
  if (!path || stat(path->c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  const auto bytes = read_host_file(*path);
  return bytes && bytes->size() == m.size && lha_crc(*bytes) == m.crc;
}

// Runs the archiver in the work directory, checks what it wrote and moves it into the target.
// The members are looked for as DOS names there, as the archiver may change their case.
std::optional<std::string> unpack_through(InstallState& s, const std::string& archive,
                                          const std::vector<ArchiveMember>& members,
                                          const std::string& work_host) {
  const std::string work_dos =
      s.target_drive + s.target_dir + std::filesystem::path(work_host).filename().string();
  auto unpacked = [&](const std::string& name) {
    return plat::try_host_path(work_dos + "\\" + name);
  };
  if (!plat::change_directory(work_dos)) return archive + " could not be unpacked.";
  s.work_text = plat::command_word(s.archiver_command) + " e /mc " +
                plat::command_word(s.source_drive + s.source_dir + archive);
  const bool ran = run_command(s.work_text);
  plat::change_directory(target_path(s));
  if (!ran) return archive + " could not be unpacked.";

  for (const ArchiveMember& m : members) {
    const std::optional<std::string> path = unpacked(m.name);
    if (!unpacked_whole(path, m)) return m.name + " was not unpacked completely.";
    if (is_program(m.name) && access(path->c_str(), X_OK) != 0) {
      return m.name + " cannot be started.";
    }
  }
  // Which members stay out is settled before the first one moves in.
  std::vector<bool> kept;
  for (const ArchiveMember& m : members) kept.push_back(held_by_target(s, m.name));
  for (std::size_t i = 0; i < members.size(); ++i) {
    if (kept[i]) continue;
    const std::string& name = members[i].name;
    const auto from = unpacked(name);
    const auto destination = plat::try_host_path(s.target_drive + s.target_dir + name);
    if (!from || !destination || std::rename(from->c_str(), destination->c_str()) != 0) {
      return name + " could not be put in place.";
    }
  }
  return std::nullopt;
}

}  // namespace

bool fits_dos_path(std::string_view text) {
  return text.find_first_of(" \"*+,/:;<=>?[]|") == std::string_view::npos;
}

std::int64_t unpacked_size(const InstallState& s, const std::string& file) {
  const auto bytes = read_source(s, file);
  if (!bytes) return 0;
  if (!file.ends_with(".PAK")) return static_cast<std::int64_t>(bytes->size());
  std::int64_t total = 0;
  if (const auto members = archive_members(*bytes)) {
    for (const ArchiveMember& m : *members) total += m.size;
  }
  return total;
}

std::optional<std::string> unpack_archive(InstallState& s, const std::string& archive) {
  const auto members = listed_members(s, archive);
  if (!members) return archive + " cannot be read.";
  const auto target = plat::try_host_path(target_path(s));
  if (!target) return archive + " could not be unpacked.";
  const plat::WorkDirectory work(*target, "~INSTALL.");
  if (work.path().empty()) return archive + " could not be unpacked.";
  return unpack_through(s, archive, *members, work.path());
}

}  // namespace install
