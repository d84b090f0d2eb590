// The budget-code selection list: twenty codes a page in a window, a highlight bar, marking
// one code or whole groups; the marks stay in the hand-over's code table. And the sort of the
// table by type and name that runs before the list is shown.
#include "report/code_list.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include "platform/basic_text.h"
#include "report/block.h"
#include "report/keys.h"
#include "report/screen.h"

namespace rpt {

namespace {

constexpr int kPageCodes = 20;
constexpr int kLineWidth = 41;
constexpr int kListColumn = 21;

int list_row(int code) { return (code - 1) % kPageCodes + 3; }

std::string fitted(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

// The 41-character line of code i; blank past the last code.
std::string code_line(int i) {
  if (i > code_total()) return std::string(kLineWidth, ' ');
  std::string line = fitted(plat::int_text(i), 5);
  line += fitted(block.code_name[i], 10);
  line += "   ";
  line += block.code_type[i] == block.expense_type ? "Expense " : "Income  ";
  line += block.code_mark[i];
  line += ' ';
  return fitted(std::move(line), kLineWidth);
}

// The page of the list shown: its first and last codes and the code under the bar.
struct ListPosition {
  int first = 1, last = kPageCodes, current = 0;
};

class CodePage {
 public:
  explicit CodePage(const ListPosition& pos) : pos_(pos) {}
  void draw() {
    for (int i = pos_.first; i <= pos_.last; ++i) {
      lines_[(i - 1) % kPageCodes] = code_line(i);
      print_at(lines_[(i - 1) % kPageCodes], 0, list_row(i), kListColumn,
               block.sub_menu_highlite_color);
    }
    print_at(" <PgUp> <PgDn> <Up> <Down> <Enter> <P>rint ", 0, 23, 20, block.sub_menu_color);
  }
  void show_current(int attribute) const {
    print_at(lines_[(pos_.current - 1) % kPageCodes], 0, list_row(pos_.current), kListColumn,
             attribute);
  }

 private:
  const ListPosition& pos_;
  std::array<std::string, kPageCodes> lines_;
};

void turn_page(ListPosition& pos, int codes) {
  pos.first += codes;
  pos.last += codes;
}

bool letter_key(const Key& key, char letter, int hand_over_key) {
  return key.is(letter) || (hand_over_key != 0 && key.code == hand_over_key);
}

// Marks every code of the type (any type when type_only is false); other marks stay.
void mark_codes(bool type_only, int type) {
  for (int i = 1; i <= code_total(); ++i) {
    if (!type_only || block.code_type[i] == type) block.code_mark[i] = kCheckMark;
  }
}

// The sort key: the type as the platform writes an integer, then the name.
std::string sort_key(int i) { return plat::int_text(block.code_type[i]) + block.code_name[i]; }

// One pass over the table: codes gap apart swap when out of order; true when any swapped.
bool sort_pass(std::array<std::string, kMaxCodes + 1>& keys, int gap) {
  bool swapped = false;
  for (int i = 1; i <= code_total() - gap; ++i) {
    if (keys[i] <= keys[i + gap]) continue;
    std::swap(keys[i], keys[i + gap]);
    std::swap(block.code_name[i], block.code_name[i + gap]);
    std::swap(block.code_type[i], block.code_type[i + gap]);
    std::swap(block.code_mark[i], block.code_mark[i + gap]);
    swapped = true;
  }
  return swapped;
}

}  // namespace

int code_total() { return std::clamp(block.code_count, 0, kMaxCodes); }

// The gap halves down to 1 with one pass each; at gap 1 the passes repeat until none swaps.
void sort_code_list() {
  std::array<std::string, kMaxCodes + 1> keys;
  for (int i = 1; i <= code_total(); ++i) keys[i] = sort_key(i);
  int gap = code_total();
  while (gap > 1) {
    gap /= 2;
    bool swapped = false;
    do {
      swapped = sort_pass(keys, gap);
    } while (gap == 1 && swapped);
  }
}

CodeListEnd select_codes() {
  if (block.sort_codes && code_total() >= 2) sort_code_list();
  draw_window_at(2, 19, 23, 63, block.sub_menu_color);
  print_at("<Enter>-select  <A>ll  <C>lear  <E>xpense codes  <I>ncome codes   <F10> finish", 0, 25,
           2, block.general_highlite_color);
  ListPosition pos;
  pos.current = 1;
  CodePage page(pos);
  page.draw();
  while (true) {
    if (pos.current < 1) pos.current = 1;
    page.show_current(block.bar_color);
    hide_cursor();
    const Key key = wait_key_upper();
    if (letter_key(key, 'A', block.select_all_key)) {
      mark_codes(false, 0);
      page.draw();
    } else if (letter_key(key, 'C', block.clear_key)) {
      for (int i = 1; i <= code_total(); ++i) block.code_mark[i].clear();
      page.draw();
    } else if (letter_key(key, 'E', block.expense_key)) {
      mark_codes(true, block.expense_type);
      page.draw();
    } else if (letter_key(key, 'I', block.income_key)) {
      mark_codes(true, block.income_type);
      page.draw();
    } else if (key.code == block.down_key || key.is(' ')) {
      page.show_current(block.sub_menu_highlite_color);
      if (pos.current >= code_total()) {
        pos.current = pos.first;
      } else if (pos.current == pos.last) {
        turn_page(pos, kPageCodes);
        pos.current = pos.first;
        page.draw();
      } else {
        ++pos.current;
      }
    } else if (key.code == block.up_key) {
      page.show_current(block.sub_menu_highlite_color);
      if (pos.current > pos.first) {
        --pos.current;
      } else if (pos.current > kPageCodes) {
        turn_page(pos, -kPageCodes);
        pos.current = pos.last;
        page.draw();
      }
    } else if (key.code == block.enter_key) {
      if (pos.current > code_total()) continue;  // an empty table has nothing to choose
      if (block.list_mode != block.list_mark_setting) {
        return {key.code, block.code_name[pos.current], pos.first, pos.current};
      }
      std::string& mark = block.code_mark[pos.current];
      mark = is_marked(pos.current) ? "" : kCheckMark;
      page.draw();
    } else if (key.code == block.pgdn_key) {
      if (code_total() > pos.last) {
        turn_page(pos, kPageCodes);
        pos.current = pos.first;
        page.draw();
      }
    } else if (key.code == block.pgup_key) {
      if (pos.first > 1) {
        turn_page(pos, -kPageCodes);
        pos.current = pos.first;
        page.draw();
      }
    } else if (key.code == block.esc_key || key.code == block.f10_key) {
      return {key.code, {}, pos.first, 0};
    }
  }
}

std::vector<int> count_selected_codes() {
  std::vector<int> codes;
  for (int i = 1; i <= code_total(); ++i) {
    if (is_marked(i)) codes.push_back(i);
  }
  return codes;
}

}  // namespace rpt
