// The budget-code selection list: twenty codes a page in a window, a highlight bar, marking
// one code or whole groups; the marks stay in the code table.
#include "report/code_list.h"

#include <algorithm>
#include <array>
#include <string>

#include "platform/basic_text.h"
#include "report/keys.h"
#include "report/screen.h"

namespace rpt {

namespace {

constexpr int kPageCodes = 20;
constexpr int kLineWidth = 41;
constexpr int kListColumn = 21;

// Rows 3 to 22 hold a page: code 1 and code 21 both fall on row 3, code 20 on row 22.
int list_row(int code) { return (code - 1) % kPageCodes + 3; }

// Pads with blanks or cuts to exactly the width, so a line printed over an older one leaves none
// of its characters behind.
std::string fitted(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

// The 41-character line of code i; blank past the last code.
std::string code_line(const formats::HandOver& settings, const CodeTable& table, int i) {
  // A last page that is not full still prints all its rows, and the blank ones wipe the codes of
  // the page shown before.
  if (i > table.total()) return std::string(kLineWidth, ' ');
  std::string line = fitted(plat::int_text(i), 5);
  line += fitted(table.name[i], 10);
  line += "   ";
  line += table.type[i] == settings.account.expense_type ? "Expense " : "Income  ";
  line += table.mark[i];
  line += ' ';
  return fitted(std::move(line), kLineWidth);
}

// The page of the list shown: its first and last codes and the code under the bar.
struct ListPosition {
  // first and last move together, so last may lie past the end of the table; first is 1, 21, 41
  // and so on.
  int first = 1, last = kPageCodes, current = 0;
};

// Keeps the page's texts so that the bar can move without building them again. The position is
// held by reference: the caller changes it and then calls draw(), which is also needed after a
// change of marks.
class CodePage {
 public:
  CodePage(const formats::HandOver& settings, const CodeTable& table, const ListPosition& pos)
      : settings_(settings), table_(table), pos_(pos) {}
  void draw() {
    for (int i = pos_.first; i <= pos_.last; ++i) {
      lines_[(i - 1) % kPageCodes] = code_line(settings_, table_, i);
      print_at(lines_[(i - 1) % kPageCodes], 0, list_row(i), kListColumn,
               settings_.colours.sub_menu_highlite_color);
    }
    print_at(" <PgUp> <PgDn> <Up> <Down> <Enter> <P>rint ", 0, 23, 20,
             settings_.colours.sub_menu_color);
  }
  // Needs current to be at least 1 and on the page last drawn, as it prints the kept text.
  void show_current(int attribute) const {
    print_at(lines_[(pos_.current - 1) % kPageCodes], 0, list_row(pos_.current), kListColumn,
             attribute);
  }

 private:
  const formats::HandOver& settings_;
  const CodeTable& table_;
  const ListPosition& pos_;
  std::array<std::string, kPageCodes> lines_;
};

// Leaves current alone; the caller must set it to a code of the new page before the bar is shown.
void turn_page(ListPosition& pos, int codes) {
  pos.first += codes;
  pos.last += codes;
}

bool letter_key(const Key& key, char letter, int hand_over_key) {
  // A hand-over key of 0 is left out of the comparison, so it can't match a key whose code is 0.
  return key.is(letter) || (hand_over_key != 0 && key.code == hand_over_key);
}

// Marks every code of the type (any type when type_only is false); other marks stay.
void mark_codes(CodeTable& table, bool type_only, int type) {
  for (int i = 1; i <= table.total(); ++i) {
    if (!type_only || table.type[i] == type) table.mark[i] = formats::kCheckMark;
  }
}

}  // namespace

CodeListEnd select_codes(const formats::HandOver& settings, CodeTable& table, int list_mode) {
  // Sorted before the first draw, as the page and the returned position go by the order in the
  // table.
  if (settings.options.sort_codes && table.total() >= 2) sort_code_list(table);
  draw_window_at(2, 19, 23, 63, settings.colours.sub_menu_color);
  print_at("<Enter>-select  <A>ll  <C>lear  <E>xpense codes  <I>ncome codes   <F10> finish", 0, 25,
           2, settings.colours.general_highlite_color);
  ListPosition pos;
  pos.current = 1;
  CodePage page(settings, table, pos);
  page.draw();
  while (true) {
    if (pos.current < 1) pos.current = 1;
    page.show_current(settings.colours.bar_color);
    hide_cursor();
    const Key key = wait_key_upper();
    if (letter_key(key, 'A', settings.keys.select_all_key)) {
      mark_codes(table, false, 0);
      page.draw();
    } else if (letter_key(key, 'C', settings.keys.clear_key)) {
      for (int i = 1; i <= table.total(); ++i) table.mark[i].clear();
      page.draw();
    } else if (letter_key(key, 'E', settings.keys.expense_key)) {
      mark_codes(table, true, settings.account.expense_type);
      page.draw();
    } else if (letter_key(key, 'I', settings.keys.income_key)) {
      mark_codes(table, true, settings.account.income_type);
      page.draw();
    } else if (key.code == settings.keys.down_key || key.is(' ')) {
      // Takes the bar off the old line first, since a move within the page redraws nothing else.
      page.show_current(settings.colours.sub_menu_highlite_color);
      if (pos.current >= table.total()) {
        // After the last code the bar returns to the top of this page, not of the list: with 45
        // codes, from 45 to 41.
        pos.current = pos.first;
      } else if (pos.current == pos.last) {
        turn_page(pos, kPageCodes);
        pos.current = pos.first;
        page.draw();
      } else {
        ++pos.current;
      }
    } else if (key.code == settings.keys.up_key) {
      page.show_current(settings.colours.sub_menu_highlite_color);
      if (pos.current > pos.first) {
        --pos.current;
      } else if (pos.current > kPageCodes) {
        turn_page(pos, -kPageCodes);
        pos.current = pos.last;
        page.draw();
      }
    } else if (key.code == settings.keys.enter_key) {
      if (pos.current > table.total()) continue;  // an empty table has nothing to choose
      // In any other list mode Enter chooses the code under the bar and ends the list; in the
      // marking mode it switches that code's mark and goes on.
      if (list_mode != settings.options.list_mark_setting) {
        return {key.code, table.name[pos.current], pos.first, pos.current};
      }
      std::string& mark = table.mark[pos.current];
      mark = table.marked(pos.current) ? "" : formats::kCheckMark;
      page.draw();
    } else if (key.code == settings.keys.pgdn_key) {
      // With 40 codes the page 21-40 is the last, as 40 > 40 fails; a 41st code opens another.
      if (table.total() > pos.last) {
        turn_page(pos, kPageCodes);
        pos.current = pos.first;
        page.draw();
      }
    } else if (key.code == settings.keys.pgup_key) {
      if (pos.first > 1) {
        turn_page(pos, -kPageCodes);
        pos.current = pos.first;
        page.draw();
      }
    } else if (key.code == settings.keys.esc_key || key.code == settings.keys.f10_key) {
      // Both keys keep the marks made so far, as these were set in the table itself; the empty
      // name and the 0 say that no code was chosen.
      return {key.code, {}, pos.first, 0};
    }
  }
}

}  // namespace rpt
