// The profile file BRACK.PRO: the suite's user settings with their defaults, how a line of the
// file is read, how the whole file is written, and the colour texts ("YELLOW ON BLUE").
// setup reads and writes it; the main program reads it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace formats {

enum class DateFormat { kMonthDayYear, kDayMonthYear };  // MM-DD-YY, DD-MM-YY

// The profile's file, in the current directory.
constexpr const char* kProfileFile = "BRACK.PRO";

constexpr std::uint8_t kPoundSign = 156;
constexpr int kDefaultSpaceChar = 95;  // "_"

struct Profile {
  bool sound_on = true;
  bool mono = false;
  bool snow_check = false;
  int max_records = 2000;
  std::string data_drive;
  std::string start_account;
  std::string reconcile_name = "Brackenfolio";
  bool display_slow = false;
  std::string check_code = "MISC CHK";
  std::string deposit_code = "MISC DEP";
  std::string atm_code = "MISC ATM";
  std::string atmd_code = "MISC ATMD";
  std::string atmd_source = "ATM DEPOSIT";
  std::string atm_used_for = "CASH";
  std::string deposit_source = "DEPOSIT";
  bool leading_stars = false;
  bool explode_window = true;
  bool sort_codes = true;
  DateFormat date_format = DateFormat::kMonthDayYear;
  bool connected_numbers = false;
  bool return_to_check = true;
  int space_char = kDefaultSpaceChar;
  std::string currency_symbol = "$";
  int printer_port = 1;  // LPT1 or LPT2
  bool use_linefeed = true;
  bool use_formfeed = false;
  int page_length = 66;
  int lines_per_page = 58;
  int spell_length = 75;
  bool center_spell = false;
  int clear_choice = 4;
  int line_style = 1;
  bool help_mode = true;
  bool space_check = false;

  // Display attributes: background * 16 + foreground.
  std::uint8_t general_color = 0x1F;
  std::uint8_t general_highlite_color = 0x1E;
  std::uint8_t main_menu_color = 0x74;
  std::uint8_t main_menu_highlite_color = 0x70;
  std::uint8_t sub_menu_color = 0x04;
  std::uint8_t sub_menu_highlite_color = 0x0F;
  std::uint8_t check_color = 0x74;
  std::uint8_t check_highlite_color = 0x70;
  std::uint8_t deposit_color = 0x34;
  std::uint8_t deposit_highlite_color = 0x30;
  std::uint8_t shadow_color = 0x08;
  std::uint8_t input_color = 0x0E;
  std::uint8_t title_color = 0x4F;
  std::uint8_t exit_color = 0x17;
  // Derived from exit_color whenever it is set: the colours the screen is left in.
  int exit_foreground = 7;
  int exit_background = 1;
};

// The fourteen colour settings in the order the file is read and the editor shows them.
struct ColorSetting {
  std::string_view key;  // "GENERAL COLOR"
  std::uint8_t Profile::*member;
};
const std::array<ColorSetting, 14>& color_settings();

extern const std::array<std::string_view, 16> color_names;

// Sets exit_color and derives the exit foreground and background from it.
void set_exit_color(Profile& p, std::uint8_t attr);

// The colour fields (and the derived exit colours) to their defaults.
void color_defaults(Profile& p);
// Every other field to its default; the colours stay.
void profile_defaults(Profile& p);

// profile_defaults, then the lines of BRACK.PRO as the file holds them (without line ends),
// then the page-length rule. Any bytes are read without failing.
void load_profile_lines(Profile& p, const std::vector<std::string>& lines);
// Reads BRACK.PRO of the current directory, or the profile of that DOS name (the main program
// reads the one beside the account it opens); a missing file, or one that is not a file (a
// directory, a pipe, a device), leaves the defaults. Other failures of the file (a device
// failure, access refused) raise plat::DosError.
void load_profile(Profile& p, const std::string& dos_name = kProfileFile);

// The bytes of BRACK.PRO for the profile: every line ended by CR LF.
std::string profile_text(const Profile& p);
// Writes BRACK.PRO of the current directory. The earlier file is replaced only once the new
// one is completely written; a failure raises plat::DosError and leaves the earlier file, as
// does a BRACK.PRO that may not be written (70) or is not a file (75).
void save_profile(const Profile& p);

// The text without the blanks at its start and end.
std::string_view trim_blanks(std::string_view s);

// "YELLOW ON BLUE" for 1E hex.
std::string color_to_text(std::uint8_t attr);
// The reverse, on upper-case text: no "ON" gives a black background, an unknown foreground
// is WHITE, an unknown background BLACK (backgrounds are BLACK to WHITE only).
std::uint8_t text_to_color(std::string_view text);

}  // namespace formats
