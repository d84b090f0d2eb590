// The three pages of the editor: prompts, fields and their processing, drawing.
#include "setup/pages.h"

#include <cmath>

#include "formats/char_sets.h"
#include "platform/basic_text.h"
#include "platform/text_screen.h"
#include "setup/choices.h"

namespace setup {

using formats::Profile;

namespace {

// Prompts here are 34 characters from column 3 and end in column 36. The path field is the
// exception, with its value on a row of its own.
constexpr int kValueCol = 38;      // page 1
constexpr int kWideValueCol = 64;  // pages 2 and 3
constexpr int kPromptCol = 3;

struct Prompt {
  int row;
  std::string text;
};

// Prompts and fields are kept apart and meet only by row number, so moving a prompt also means
// moving its field in first_page, second_page or third_page.
struct PageLayout {
  std::vector<Prompt> prompts;
  int more_row;  // 0: no "-more-"
};

// Takes pages 1 to 3 without a check. The table is built at the first call and copies the three
// prompts from choices.cpp into it.
const PageLayout& layout(int page) {
  static const std::vector<PageLayout> layouts = {
      {{{2, "Drive and/or Path for Accounts   :"},  {4, "Account to Open at startup       :"},
        {5, "Sound on, <Y>es or <N>o          :"},  {6, "<M>ono or <C>olor                :"},
        {7, "Display <F>ast or <S>low         :"},  {8, "Use linefeeds <Y>es or <N>o      :"},
        {9, "Use formfeeds <Y>es or <N>o      :"},  {10, "General color                    :"},
        {11, "General high color               :"}, {12, "Main menu color                  :"},
        {13, "Main menu high color             :"}, {14, "Sub menu color                   :"},
        {15, "Sub menu high color              :"}, {16, "Check color                      :"},
        {17, "Check high color                 :"}, {18, "Deposit color                    :"},
        {19, "Deposit high color               :"}, {20, "Shadow color                     :"},
        {21, "Input color                      :"}, {22, "Title color                      :"},
        {23, "Exit color                       :"}},
       24},
      {{{2, "Maximum Records 1000, 2000, 3000 or 4000...................:"},
        {3, "Connect Check and Deposit numbers.....................(Y/N):"},
        {4, "Return to Check window after each transaction.........(Y/N):"},
        {5, "Length of Page in Lines....................................:"},
        {6, "Lines to be printed on each page...........................:"},
        {7, "Always check disk space...............................(Y/N):"},
        {8, "Snow check............................................(Y/N):"},
        {9, "Help window displayed when entering transactions......(Y/N):"},
        {10, "Spelled length of dollar amounts....................(40-75):"},
        {11, "<L>eft justify or <C>enter written amount.............(L/C):"},
        {12, "Leading asterisks on printed amounts..................(Y/N):"},
        {13, "Automatic sort of Budget codes........................(Y/N):"},
        {14, "Exploding effect on window displays...................(Y/N):"},
        {15, "LPT <1> or <2>........................................(1/2):"}},
       16},
      {{{2, "Reconciliation Name........................................:"},
        {3, "Default Check Budget Code..................................:"},
        {4, "Default Deposit Budget Code................................:"},
        {5, "Default ATM Budget Code....................................:"},
        {6, "Default ATM Deposit Budget Code............................:"},
        {8, "Default Deposit 'Source' field entry.......................:"},
        {9, "Default ATM Deposit 'Source' field entry...................:"},
        {10, "Default ATM 'Used For' field entry.........................:"},
        {12, fill_prompt()},
        {13, clear_prompt()},
        {14, line_style_prompt()},
        {15, "Date format........................(MM-DD-YY) or (DD-MM-YY):"}},
       0},
  };
  return layouts[page - 1];
}

// Static because a field's layout keeps only a view of its accepted characters; a temporary string
// would leave that view dangling. The additions allow a drive, directories and an extension.
const std::string& path_chars() {
  static const std::string set = formats::file_name_chars() + ":\\.";
  return set;
}

// With the blank in the set, the space bar types a blank in these fields instead of clearing the
// rest of the field.
const std::string& free_text_chars() {
  static const std::string set = formats::text_chars() + " ";
  return set;
}

std::string letter(char c) { return std::string(1, c); }

// Builds a field from two functions: text reads the value out of the state for drawing and
// editing, take stores the result of an edit and returns the text to show in its place, which may
// differ from what was typed. The characters behind accepted must live as long as the field, so
// callers pass literals or long-lived strings.
PageField field(int row, int col, int width, std::string_view accepted,
                std::function<std::string(const EditState&)> text,
                std::function<std::string(EditState&, const FieldResult&)> take) {
  return PageField{FieldLayout{row, col, width, accepted}, width, std::move(text), std::move(take)};
}

// A one-letter choice between two states: the letter `match` (either case) gives `on_match`,
// anything else the other state.
PageField letter_flag(int row, int col, std::string_view accepted, char match, char other,
                      bool Profile::*member, bool on_match = true) {
  // Both functions capture copies of the letters and the member pointer, never a profile, so they
  // work on whichever state they are given.
  return field(
      row, col, 1, accepted,
      [=](const EditState& s) { return letter(s.profile.*member == on_match ? match : other); },
      [=](EditState& s, const FieldResult& r) {
        // An emptied field counts as no match: on a Y/N field it stores false and shows N. With
        // on_match false the letters swap their meaning, so a match stores false and anything else
        // true.
        s.profile.*member = plat::upper_ascii(r.value) == letter(match) ? on_match : !on_match;
        return letter(s.profile.*member == on_match ? match : other);
      });
}

PageField yes_no(int row, bool Profile::*member) {
  return letter_flag(row, kWideValueCol, "YyNn", 'Y', 'N', member);
}

// A number of up to two digits, raised to `low` and, when `high` is given, lowered to it.
PageField number_field(int row, int Profile::*member, int low, int high = 0) {
  // With high left at 0 the width of two characters is the only upper limit.
  return field(
      row, kWideValueCol, 2, formats::digit_chars(),
      [=](const EditState& s) { return std::to_string(s.profile.*member); },
      [=](EditState& s, const FieldResult& r) {
        // For the limits 40 and 75, a typed 20 becomes 40 and 99 becomes 75; the corrected number
        // is also what the field then shows.
        double n = std::max(r.number, static_cast<double>(low));
        if (high > 0) n = std::min(n, static_cast<double>(high));
        // Rounded first, since a plain cast would cut a fraction off.
        s.profile.*member = static_cast<int>(std::nearbyint(n));
        return std::to_string(s.profile.*member);
      });
}

PageField text_field(int row, int col, int width, std::string_view accepted,
                     std::string Profile::*member) {
  // The value is stored as typed, even when empty; the assignment's result doubles as the text to
  // show.
  return field(
      row, col, width, accepted, [=](const EditState& s) { return s.profile.*member; },
      [=](EditState& s, const FieldResult& r) { return s.profile.*member = r.value; });
}

// A code or default entry of page 3: upper-cased, and its default when left empty.
PageField entry_field(int row, int width, std::string Profile::*member) {
  return field(
      row, kWideValueCol, width, free_text_chars(),
      [=](const EditState& s) { return s.profile.*member; },
      [=](EditState& s, const FieldResult& r) {
        // The default comes from a freshly made Profile, not from the loaded one, so clearing the
        // field does not bring back the earlier entry. Only a value of no characters counts as
        // empty; one made of blanks is kept.
        std::string text = r.value.empty() ? Profile{}.*member : r.value;
        return s.profile.*member = plat::upper_ascii(text);
      });
}

// The 24 characters from column 38 end in column 61, directly before the panel of available
// colours in column 62.
PageField color_field(int row, std::uint8_t Profile::*member) {
  return field(
      row, kValueCol, 24, formats::color_chars(),
      [=](const EditState& s) { return formats::color_to_text(s.profile.*member); },
      [=](EditState& s, const FieldResult& r) {
        std::uint8_t attr = typed_color(r.value);
        // The exit colour needs its own setter: the editor clears the final screen with
        // exit_foreground and exit_background, which a plain assignment to exit_color would leave
        // as they were.
        if (member == &Profile::exit_color) {
          formats::set_exit_color(s.profile, attr);
        } else {
          s.profile.*member = attr;
        }
        // Shows the stored attribute turned back into text, so the user sees how the typed colour
        // was understood.
        return formats::color_to_text(attr);
      });
}

// The order of the entries is the order in which the editor steps through them, so it should
// follow the rows on the screen. The same holds for the other two pages.
std::vector<PageField> first_page() {
  std::vector<PageField> f;
  // The only value below its prompt instead of beside it: 70 characters from column 5 reach column
  // 74, on row 3, above the colour panel.
  PageField path = field(
      3, 5, 70, path_chars(), [](const EditState& s) { return s.profile.data_drive; },
      [](EditState& s, const FieldResult& r) {
        std::string text = r.value;
        // "C" becomes "C:"; an empty path and longer ones stay as typed.
        if (text.size() == 1) text += ':';  // a bare drive letter
        return s.profile.data_drive = text;
      });
  // Limits only what draw_page shows, to columns 5 to 44; editing still works on all 70
  // characters.
  path.shown_width = 40;
  f.push_back(std::move(path));
  f.push_back(text_field(4, kValueCol, 8, formats::file_name_chars(), &Profile::start_account));
  f.push_back(letter_flag(5, kValueCol, "YyNn", 'Y', 'N', &Profile::sound_on));
  f.push_back(letter_flag(6, kValueCol, "MmCc", 'M', 'C', &Profile::mono));
  // S is the matching letter because the member is true for slow; F or an emptied field stores
  // false, the direct display path.
  f.push_back(letter_flag(7, kValueCol, "SsFf", 'S', 'F', &Profile::display_slow));
  f.push_back(letter_flag(8, kValueCol, "YyNn", 'Y', 'N', &Profile::use_linefeed));
  f.push_back(letter_flag(9, kValueCol, "YyNn", 'Y', 'N', &Profile::use_formfeed));
  int row = 10;
  // The rows count on from 10 without looking at the prompts, so color_settings must list its
  // colours in the order of the prompts on rows 10 to 23, General color first and Exit color last.
  for (const formats::ColorSetting& c : formats::color_settings())
    f.push_back(color_field(row++, c.member));
  return f;
}

std::vector<PageField> second_page() {
  std::vector<PageField> f;
  f.push_back(field(
      2, kWideValueCol, 4, "12340",
      [](const EditState& s) { return std::to_string(s.profile.max_records); },
      [](EditState& s, const FieldResult& r) {
        std::string text = r.value;
        // Without this a short entry such as "400" would turn into 4000 below, as only its first
        // digit is used. After both limits the text is four digits long and starts with 1 to 4.
        if (r.number < 1000) text = "1000";
        if (r.number > 4000) text = "4000";
        // Cuts down, never up: 2344 and 2000 both give 2000.
        text = text.substr(0, 1) + "000";  // whole thousands
        s.profile.max_records = static_cast<int>(plat::read_number(text));
        return text;
      }));
  f.push_back(yes_no(3, &Profile::connected_numbers));
  f.push_back(yes_no(4, &Profile::return_to_check));
  f.push_back(number_field(5, &Profile::page_length, 10));
  f.push_back(number_field(6, &Profile::lines_per_page, 10));
  f.push_back(yes_no(7, &Profile::space_check));
  f.push_back(yes_no(8, &Profile::snow_check));
  f.push_back(yes_no(9, &Profile::help_mode));
  f.push_back(number_field(10, &Profile::spell_length, 40, 75));
  // The member is true for centred text while L is the matching letter, hence the false: L stores
  // false, and C or an emptied field stores true.
  f.push_back(letter_flag(11, kWideValueCol, "LlCc", 'L', 'C', &Profile::center_spell, false));
  f.push_back(yes_no(12, &Profile::leading_stars));
  f.push_back(yes_no(13, &Profile::sort_codes));
  f.push_back(yes_no(14, &Profile::explode_window));
  // Only 1 selects the first printer; any other stored number is shown as 2, and 2 or an emptied
  // field stores 2.
  f.push_back(field(
      15, kWideValueCol, 1, "12",
      [](const EditState& s) { return std::to_string(s.profile.printer_port == 1 ? 1 : 2); },
      [](EditState& s, const FieldResult& r) {
        s.profile.printer_port = r.value == "1" ? 1 : 2;
        return std::to_string(s.profile.printer_port);
      }));
  return f;
}

std::vector<PageField> third_page() {
  std::vector<PageField> f;
  // Unlike the entry fields below, the name keeps its upper and lower case and may stay empty.
  f.push_back(text_field(2, kWideValueCol, 15, free_text_chars(), &Profile::reconcile_name));
  f.push_back(entry_field(3, 10, &Profile::check_code));
  f.push_back(entry_field(4, 10, &Profile::deposit_code));
  f.push_back(entry_field(5, 10, &Profile::atm_code));
  f.push_back(entry_field(6, 10, &Profile::atmd_code));
  f.push_back(entry_field(8, 16, &Profile::deposit_source));
  f.push_back(entry_field(9, 16, &Profile::atmd_source));
  f.push_back(entry_field(10, 16, &Profile::atm_used_for));
  f.push_back(field(
      12, kWideValueCol, 1, "12345678", [](const EditState& s) { return letter(s.fill_digit); },
      [](EditState& s, const FieldResult& r) {
        // An emptied field falls back to 2, the digit that fill_digit also gives for code 0.
        char digit = r.value.empty() ? '2' : r.value[0];
        // Code and digit are set together so that the page shows the character in use: 5 stores
        // code 176. The next field to be entered is already padded with the new character.
        s.profile.space_char = fill_code(digit);
        s.fill_digit = digit;
        return letter(digit);
      }));
  f.push_back(field(
      13, kWideValueCol, 1, "1234",
      [](const EditState& s) { return std::to_string(s.profile.clear_choice); },
      [](EditState& s, const FieldResult& r) {
        // Emptied, this falls back to 4, "none" in the prompt, whereas the frame style below falls
        // back to 1, its first frame.
        std::string text = r.value.empty() ? "4" : r.value;
        s.profile.clear_choice = static_cast<int>(plat::read_number(text));
        return text;
      }));
  f.push_back(field(
      14, kWideValueCol, 1, "1234",
      [](const EditState& s) { return std::to_string(s.profile.line_style); },
      [](EditState& s, const FieldResult& r) {
        std::string text = r.value.empty() ? "1" : r.value;
        s.profile.line_style = static_cast<int>(plat::read_number(text));
        return text;
      }));
  f.push_back(field(
      15, kWideValueCol, 1, "MmDd",
      [](const EditState& s) {
        return letter(s.profile.date_format == formats::DateFormat::kMonthDayYear ? 'M' : 'D');
      },
      [](EditState& s, const FieldResult& r) {
        // D and an emptied field both give day first; only M, in either case, gives month first.
        bool month_first = plat::upper_ascii(r.value) == "M";
        s.profile.date_format =
            month_first ? formats::DateFormat::kMonthDayYear : formats::DateFormat::kDayMonthYear;
        return letter(month_first ? 'M' : 'D');
      }));
  return f;
}

}  // namespace

// Pages 1 to 3, unchecked. The fields are built once and hold no values, only functions on the
// state, so a reload of the profile needs no rebuild, and the reference the editor holds to a
// field stays valid while it edits.
const std::vector<PageField>& page_fields(int page) {
  static const std::vector<std::vector<PageField>> pages = {first_page(), second_page(),
                                                            third_page()};
  return pages[page - 1];
}

// Redraws the whole screen from the state, which also removes a disk error message from row 25. It
// changes nothing in the state, and the caller keeps track of the current page and field.
void draw_page(const EditState& s, int page) {
  const Profile& p = s.profile;
  plat::console_color(7, 0);
  plat::console_clear();
  // 31 blanks on each side of the 18-character title make 80 columns, so the title bar spans the
  // row in the value colour.
  std::string blanks(31, ' ');
  show_at(p, 1, 1, blanks + "Brackenfolio setup" + blanks, kValueAttr);
  const PageLayout& l = layout(page);
  for (const Prompt& prompt : l.prompts) show_at(p, prompt.row, kPromptCol, prompt.text, kTextAttr);
  if (l.more_row > 0) show_at(p, l.more_row, 38, "-more-", kTextAttr);
  show_at(p, 25, 12, "<PgUp>  <PgDn>  <F10> to save settings      <Esc> to cancel", kTextAttr);
  if (page == 1) draw_color_panel(p);
  for (const PageField& f : page_fields(page)) {
    // Cut to shown_width so that a long value from the profile does not run on over what stands to
    // its right.
    show_at(p, f.layout.row, f.layout.col, f.text(s).substr(0, f.shown_width), kValueAttr);
  }
}

}  // namespace setup
