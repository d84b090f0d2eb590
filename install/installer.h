// The installation flow: the start-up check, the menu, the target drive and directory with
// the free-space check, the copying and unpacking of the distribution, the closing screen.
// Every step works on the one InstallState of the run.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace install {

inline constexpr const char* kProductName = "Brackenfolio";
inline constexpr const char* kStartCommand = "BRACK";  // also the default directory name
inline constexpr const char* kProgramDiskLabel = "PROGRAM DISK";

// Free bytes a target must offer at least; more when the files to be installed take more.
constexpr std::int32_t kHardDiskRequirement = 515000;
constexpr std::int32_t kFloppyRequirement = 340000;
// A further diskette receives only the last archive; a blank 360K diskette (362,496 bytes
// free after formatting) passes.
constexpr std::int32_t kFurtherDisketteRequirement = 300000;

// check_target_space modes.
enum class SpaceCheck { kDriveChosen = 0, kFurtherDiskette = 1, kAfterFirstArchives = 2 };

struct InstallState {
  int start_drive = 0;       // 1 = A:
  std::string start_dir;     // "C:\" or "C:\DIST\"
  std::string source_drive;  // "A:" or empty
  std::string source_dir;    // "\DIST\" or empty
  std::string target_drive;  // "C:"
  std::string target_dir;    // "\BRACK\" or "\"
  std::string archiver_command;
  std::string work_text;
};

// The whole run for the program's own path in DOS form (for example A:\INSTALL.EXE). Ends
// the program (exit code 0) through break_keys_restore.
[[noreturn]] void run_installer(const std::string& program_path);

// The steps.
void check_start_directory(InstallState& s, const std::string& program_path);
void show_title();
int main_menu(InstallState& s);
int ask_target(InstallState& s);
int check_target_space(InstallState& s, const std::string& drive_text, SpaceCheck mode);
int await_source_file(InstallState& s, const std::string& file_name, const std::string& label);
int run_installation(InstallState& s);
[[noreturn]] void show_closing(InstallState& s, int result);

// Unpacks an archive of the source into the target directory: the archiver's own messages
// go onto the screen from the cursor; nothing when every member is in place (the user's
// account sets, activity log and profile that the target already holds left as they are),
// else the line that says what failed.
std::optional<std::string> unpack_archive(InstallState& s, const std::string& archive);
// Bytes a file of the source takes once installed: an archive (.PAK) its members unpacked,
// any other file its own size; nothing for a file that is missing or cannot be read.
std::int64_t unpacked_size(const InstallState& s, const std::string& file);
// The text holds none of the characters a DOS name cannot hold: a blank and
// " * + , / : ; < = > ? [ ] |.
bool fits_dos_path(std::string_view text);

// Waiting for a key at a place: the normal cursor there, one key, the cursor hidden again.
int wait_key_at(int row, int column);
int wait_key_upper_at(int row, int column);

}  // namespace install
