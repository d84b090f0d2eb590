// The profile file BRACK.PRO: defaults, reading line by line, writing the whole file.
#include "formats/profile.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/basic_text.h"
#include "platform/files.h"
#include "platform/run_error.h"
#include "platform/whole_file.h"

namespace formats {
namespace {

// Written in this order: the read order with shadow, title and input moved up.
constexpr std::array<int, 14> kColorWriteOrder = {0, 1, 2, 3, 4, 5, 10, 12, 11, 6, 7, 8, 9, 13};
// The longest key, "MAIN MENU HIGHLITE COLOR", has 24 characters, so the padding leaves at least
// two blanks before the colour text. A key longer than 26 would be cut by the resize in
// profile_text.
constexpr std::size_t kColorKeyWidth = 26;

// Numbers are 16-bit in the file's world; a wild value is held at the nearest limit.
int to_int16(double value) {
  // Clamping comes before the cast because converting a double outside the range of int is
  // undefined; 40000 is held at 32767.
  constexpr double kLow = std::numeric_limits<std::int16_t>::min();
  constexpr double kHigh = std::numeric_limits<std::int16_t>::max();
  return static_cast<int>(std::clamp(value, kLow, kHigh));
}

// One prepared line of the file: leading blanks gone, two blanks added, a-z upper-cased.
class ProfileLine {
 public:
  // Upper-casing lets the tests use upper-case keys only, and it reaches the values too: a text
  // setting read from the file comes out in capitals.
  explicit ProfileLine(std::string_view raw) {
    std::size_t first = raw.find_first_not_of(' ');
    text_ = plat::upper_ascii(first == std::string_view::npos ? "" : raw.substr(first));
    text_ += "  ";
  }
  bool is_comment() const { return text_[0] == '*'; }
  bool starts(std::string_view key) const { return text_.starts_with(key); }
  bool contains(std::string_view key) const { return text_.find(key) != std::string::npos; }
  // The value stands right behind where the key would stand at the start of the line.
  std::string value(std::string_view key, std::size_t most = std::string::npos) const {
    // The min keeps substr from throwing when the line is shorter than the key.
    std::string_view rest = std::string_view(text_).substr(std::min(key.size(), text_.size()));
    // trim_blanks returns a view into text_, so the value is copied before it leaves the object.
    // The cut to "most" characters comes after the leading blanks are gone.
    return std::string(trim_blanks(rest).substr(0, most));
  }
  double raw_number(std::string_view key) const {
    return plat::read_number(std::string_view(text_).substr(std::min(key.size(), text_.size())));
  }
  // Rounds to the nearest whole number before the 16-bit limit applies; RECORDS uses raw_number
  // instead because it rounds down.
  int number(std::string_view key) const { return to_int16(std::nearbyint(raw_number(key))); }

 private:
  std::string text_;
};

// Tests on one line; every one of the first group is tried, of the second the first that
// matches ends the line.
void read_settings(Profile& p, const ProfileLine& line) {
  // Each flag in this function has a test for one state only, so nothing here can set it back. The
  // other state comes from profile_defaults, which has to run before the first line is read.
  if (line.contains("SOUND OFF")) p.sound_on = false;
  // Works on the lines from here on: read_first_match then leaves colours, space character, clear
  // character and line style alone. Colours read before this line stay changed, which is why
  // profile_text writes MONO ahead of them.
  if (line.starts("MONO")) p.mono = true;
  if (line.starts("CONNECTED NUMBERS")) p.connected_numbers = true;
  if (line.starts("MANUAL RETURN TO CHECK")) p.return_to_check = false;
  if (line.starts(std::string(1, static_cast<char>(kPoundSign)))) {
    p.currency_symbol = std::string(1, static_cast<char>(kPoundSign));
  }
  if (line.contains("EXPLODE WINDOW = NO")) p.explode_window = false;
  if (line.starts("FORMFEED")) p.use_formfeed = true;
  if (line.contains("DATA DRIVE")) {
    p.data_drive = line.value("DATA DRIVE");
    // A bare drive such as "C:" stays as it is, while "C:\BOOKS" becomes "C:\BOOKS\" so that a
    // file name can follow directly.
    if (p.data_drive.size() > 2 && p.data_drive.back() != '\\') p.data_drive += '\\';
  }
  if (line.starts("CHECK CODE")) p.check_code = line.value("CHECK CODE", 10);
  if (line.starts("DEPOSIT CODE")) p.deposit_code = line.value("DEPOSIT CODE", 10);
  if (line.starts("ATM CODE")) p.atm_code = line.value("ATM CODE", 10);
  if (line.starts("ATMD CODE")) p.atmd_code = line.value("ATMD CODE", 10);
  if (line.starts("ATMD SOURCE")) p.atmd_source = line.value("ATMD SOURCE", 32);
  if (line.starts("ATM USED FOR")) p.atm_used_for = line.value("ATM USED FOR", 32);
  if (line.starts("DEPOSIT SOURCE")) p.deposit_source = line.value("DEPOSIT SOURCE", 32);
  if (line.starts("DON'T SORT CODES")) p.sort_codes = false;
  if (line.starts("DONT SORT CODES")) p.sort_codes = false;
  if (line.starts("RECONCILE NAME")) p.reconcile_name = line.value("RECONCILE NAME", 15);
  if (line.contains("DISPLAY SLOW")) p.display_slow = true;
  if (line.starts("RECORDS")) {
    // Rounded down, then held to 1000-4000: 2500.7 gives 2500, 500 gives 1000 and 9000 gives 4000.
    p.max_records =
        static_cast<int>(std::clamp(std::floor(line.raw_number("RECORDS")), 1000.0, 4000.0));
  }
  if (line.contains("NO LINEFEED")) p.use_linefeed = false;
  if (line.starts("ACCOUNT")) {
    p.start_account = line.value("ACCOUNT", 8);
    if (p.start_account.starts_with('\\')) p.start_account.erase(0, 1);
  }
}

// Receives every line that is not a comment, even one that read_settings has already used. The
// order of the tests decides which setting a line with several keys changes.
void read_first_match(Profile& p, const ProfileLine& line) {
  // Ports count from 1 here, while printer_port in HandOver::Pages has 0 for LPT1 and 1 for LPT2,
  // so the number cannot be carried over unchanged.
  if (line.contains("LPT1")) {
    p.printer_port = 1;
  } else if (line.contains("LPT2")) {
    p.printer_port = 2;
  } else if (line.contains("HELP MODE OFF")) {
    p.help_mode = false;
  } else if (line.contains("SNOW")) {
    p.snow_check = true;
  } else if (line.contains("CENTER SPELL")) {
    p.center_spell = true;
  } else if (line.contains("SPACE CHECK")) {
    p.space_check = true;
  } else if (line.contains("LEADING STARS")) {
    p.leading_stars = true;
  } else if (line.contains("LENGTH OF PAGE")) {
    p.page_length = line.number("LENGTH OF PAGE");
  } else if (line.contains("LINES PER PAGE")) {
    p.lines_per_page = line.number("LINES PER PAGE");
  } else {
    if (line.contains("SPELL LENGTH")) {
      // A length of 40 to 75 is kept and the line goes on to the tests below; any other, such as
      // 30, becomes 75 and ends the line.
      p.spell_length = line.number("SPELL LENGTH");
      if (p.spell_length < 40 || p.spell_length > 75) {
        p.spell_length = 75;
        return;
      }
    }
    // Only the day-first format has a test; a "MM-DD-YY" line matches nothing and leaves the
    // format at its default.
    if (line.contains("DD-MM-YY") || line.contains("DDMMYY")) {
      p.date_format = DateFormat::kDayMonthYear;
      return;
    }
    // A monochrome profile keeps its colours and characters as they are.
    if (p.mono) return;
    // No colour key is contained in another, so the order of the table does not affect which one
    // matches. A new key should keep to that.
    for (const ColorSetting& c : color_settings()) {
      if (line.contains(c.key)) {
        std::uint8_t attr = text_to_color(line.value(c.key));
        // The exit colour is also held split in two fields, so it has to go through set_exit_color
        // to keep all three in step.
        if (c.member == &Profile::exit_color) {
          set_exit_color(p, attr);
        } else {
          p.*c.member = attr;
        }
        return;
      }
    }
    if (line.contains("SPACE CHARACTER")) {
      std::string text = line.value("SPACE CHARACTER");
      // The cast to an unsigned byte keeps characters above 127 positive; a plain char could turn
      // them negative and fail the range test below. A missing character gives the default.
      int code = text.empty() ? kDefaultSpaceChar : static_cast<std::uint8_t>(text[0]);
      p.space_char = (code < 32 || code > 254) ? kDefaultSpaceChar : code;
    } else if (line.contains("CLEAR CHARACTER")) {
      p.clear_choice = line.number("CLEAR CHARACTER");
    } else if (line.contains("LINE STYLE")) {
      p.line_style = line.number("LINE STYLE");
    }
  }
}

void read_line(Profile& p, std::string_view raw) {
  ProfileLine line(raw);
  if (line.is_comment()) return;
  read_settings(p, line);
  read_first_match(p, line);
}

void finish_reading(Profile& p) {
  // Done after the last line because the two settings may come in either order: a page length of
  // 50 with 58 lines per page ends as 50 and 50.
  if (p.page_length < p.lines_per_page) p.lines_per_page = p.page_length;
}

class Writer {
 public:
  void line(std::string_view text) {
    out_ += text;
    out_ += "\r\n";
  }
  // The bare key in the non-default state, the key as a comment in the default state.
  void flag(std::string_view key, bool set) {
    // read_line skips the commented form, so the default stands on the next load while the key
    // stays visible to someone editing the file.
    line(set ? std::string(key) : "* " + std::string(key));
  }
  void number(std::string_view key, int value) { line(std::string(key) + plat::int_text(value)); }
  // "KEY value", or the commented key with its blank when the value is empty.
  void optional_text(std::string_view key, const std::string& value) {
    line(value.empty() ? "* " + std::string(key) + " " : std::string(key) + " " + value);
  }
  void text(std::string_view key, const std::string& value) {
    line(std::string(key) + " " + value);
  }
  // Moves the text out, so this is the last call on a Writer.
  std::string take() { return std::move(out_); }

 private:
  std::string out_;
};

}  // namespace

// The position of a name is its colour number in an attribute: all 16 serve as foreground, and
// text_to_color accepts the first 8 as background.
const std::array<std::string_view, 16> color_names = {
    "BLACK", "BLUE",    "GREEN",    "CYAN",    "RED",    "MAGENTA",    "BROWN",  "WHITE",
    "GRAY",  "LT BLUE", "LT GREEN", "LT CYAN", "LT RED", "LT MAGENTA", "YELLOW", "LT WHITE"};

// One table drives reading, writing and resetting the colours through member pointers.
// kColorWriteOrder refers to its entries by index, so adding or moving an entry means changing
// that array as well.
const std::array<ColorSetting, 14>& color_settings() {
  static const std::array<ColorSetting, 14> settings = {{
      {"GENERAL COLOR", &Profile::general_color},
      {"GENERAL HIGHLITE COLOR", &Profile::general_highlite_color},
      {"MAIN MENU COLOR", &Profile::main_menu_color},
      {"MAIN MENU HIGHLITE COLOR", &Profile::main_menu_highlite_color},
      {"SUB MENU COLOR", &Profile::sub_menu_color},
      {"SUB MENU HIGHLITE COLOR", &Profile::sub_menu_highlite_color},
      {"CHECK COLOR", &Profile::check_color},
      {"CHECK HIGHLITE COLOR", &Profile::check_highlite_color},
      {"DEPOSIT COLOR", &Profile::deposit_color},
      {"DEPOSIT HIGHLITE COLOR", &Profile::deposit_highlite_color},
      {"SHADOW COLOR", &Profile::shadow_color},
      {"INPUT COLOR", &Profile::input_color},
      {"TITLE COLOR", &Profile::title_color},
      {"EXIT COLOR", &Profile::exit_color},
  }};
  return settings;
}

// The low four bits are the foreground and the high four the background: 0x17 (23) gives 7 and 1.
void set_exit_color(Profile& p, std::uint8_t attr) {
  p.exit_color = attr;
  p.exit_foreground = attr % 16;
  p.exit_background = attr / 16;
}

// Resets the colours and nothing else, the counterpart of profile_defaults.
void color_defaults(Profile& p) {
  const Profile fresh;
  for (const ColorSetting& c : color_settings()) p.*c.member = fresh.*c.member;
  set_exit_color(p, fresh.exit_color);
}

// Resets everything but the colours. A colour the file does not name therefore keeps the value it
// had before loading; a caller that wants default colours calls color_defaults first. The two exit
// parts are copied separately because they are not in the colour table.
void profile_defaults(Profile& p) {
  Profile fresh;
  for (const ColorSetting& c : color_settings()) fresh.*c.member = p.*c.member;
  fresh.exit_foreground = p.exit_foreground;
  fresh.exit_background = p.exit_background;
  p = std::move(fresh);
}

void load_profile_lines(Profile& p, const std::vector<std::string>& lines) {
  profile_defaults(p);
  for (const std::string& line : lines) read_line(p, line);
  finish_reading(p);
}

// Other errors on opening are passed on to the caller, with the settings already reset. When the
// defaults stand, the input was never opened, so the loop is skipped.
void load_profile(Profile& p, const std::string& dos_name) {
  profile_defaults(p);
  plat::TextInput in;
  try {
    in = plat::TextInput::open(dos_name);
  } catch (const plat::DosError& e) {
    // Missing, or not a file (a directory, a pipe, a device): the defaults stand.
    if (e.number() != plat::err::kFileNotFound && e.number() != plat::err::kPathFileAccess) throw;
  }
  while (in.is_open() && !in.eof()) read_line(p, in.read_line());
  finish_reading(p);
}

std::string profile_text(const Profile& p) {
  Writer w;
  w.line("Brackenfolio Profile file");
  w.line("");
  w.line("* General settings");
  w.flag("SOUND OFF", !p.sound_on);
  w.flag("MONO", p.mono);
  w.flag("SNOW", p.snow_check);
  w.number("RECORDS", p.max_records);
  w.optional_text("DATA DRIVE", p.data_drive);
  w.optional_text("ACCOUNT", p.start_account);
  w.text("RECONCILE NAME", p.reconcile_name);
  w.flag("DISPLAY SLOW", p.display_slow);
  w.text("CHECK CODE", p.check_code);
  w.text("DEPOSIT CODE", p.deposit_code);
  w.text("ATM CODE", p.atm_code);
  w.text("ATMD CODE", p.atmd_code);
  w.text("ATMD SOURCE", p.atmd_source);
  w.text("ATM USED FOR", p.atm_used_for);
  w.text("DEPOSIT SOURCE", p.deposit_source);
  w.flag("LEADING STARS", p.leading_stars);
  w.line(p.explode_window ? "EXPLODE WINDOW = YES" : "EXPLODE WINDOW = NO");
  w.flag("DON'T SORT CODES", !p.sort_codes);
  w.line(p.date_format == DateFormat::kMonthDayYear ? "MM-DD-YY" : "DD-MM-YY");
  w.flag("CONNECTED NUMBERS", p.connected_numbers);
  w.flag("MANUAL RETURN TO CHECK", !p.return_to_check);
  w.text("SPACE CHARACTER", std::string(1, static_cast<char>(p.space_char)));
  // The symbol is a line of its own without a key; read_settings recognises it only when it is the
  // pound sign.
  w.line(p.currency_symbol);
  w.line("");
  w.line("*  Default printer port");
  w.line(p.printer_port == 2 ? "LPT2:" : "LPT1:");
  w.flag("NO LINEFEED", !p.use_linefeed);
  w.flag("FORMFEED", p.use_formfeed);
  w.number("LENGTH OF PAGE", p.page_length);
  w.number("LINES PER PAGE", p.lines_per_page);
  // A length of 0 is left out because read_first_match would turn it into 75.
  if (p.spell_length > 0) w.number("SPELL LENGTH", p.spell_length);
  if (p.center_spell) w.line("CENTER SPELL");
  w.number("CLEAR CHARACTER", p.clear_choice);
  w.number("LINE STYLE", p.line_style);
  w.flag("HELP MODE OFF", !p.help_mode);
  if (p.space_check) w.line("SPACE CHECK");
  w.line("");
  for (int index : kColorWriteOrder) {
    const ColorSetting& c = color_settings()[index];
    std::string key(c.key);
    key.resize(kColorKeyWidth, ' ');
    w.line(key + color_to_text(p.*c.member));
  }
  return w.take();
}

// The target is kProfileFile, whatever name load_profile was given.
void save_profile(const Profile& p) {
  plat::SafeReplace file = plat::SafeReplace::begin(kProfileFile);
  file.write(profile_text(p));
  file.commit();
}

// Strips blanks only, not tabs. The result points into the argument's text and is valid only as
// long as that text is.
std::string_view trim_blanks(std::string_view s) {
  std::size_t first = s.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// 0x1E (30) gives 30 % 16 = 14 and 30 / 16 = 1, "YELLOW ON BLUE".
std::string color_to_text(std::uint8_t attr) {
  return std::string(color_names[attr % 16]) + " ON " + std::string(color_names[attr / 16]);
}

// Reverses color_to_text: "YELLOW ON BLUE" gives 1 * 16 + 14 = 30. Names must match in full and in
// capitals. An unknown foreground becomes 7 (WHITE); an unknown or missing background becomes 0
// (BLACK).
std::uint8_t text_to_color(std::string_view text) {
  // No colour name contains "ON", so the first one found is the separator. Without it the whole
  // text is taken as the foreground.
  std::size_t on = text.find("ON");
  std::string_view fore_name = trim_blanks(text.substr(0, on));
  std::string_view back_name =
      on == std::string_view::npos ? "BLACK" : trim_blanks(text.substr(on + 2));
  auto index_of = [](std::string_view name, std::size_t among, int otherwise) {
    auto end = color_names.begin() + static_cast<std::ptrdiff_t>(among);
    auto it = std::find(color_names.begin(), end, name);
    return it == end ? otherwise : static_cast<int>(it - color_names.begin());
  };
  int fore = index_of(fore_name, 16, 7);
  int back = index_of(back_name, 8, 0);
  return static_cast<std::uint8_t>(back * 16 + fore);
}

}  // namespace formats
