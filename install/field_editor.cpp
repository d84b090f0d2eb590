// The installer's one-line field editor: overtype or insert, Backspace, Del, the cursor keys,
// Home and End; Enter or Esc ends the edit. Filling the last cell parks the cursor behind the
// field, where only editing and cursor keys count.
#include <algorithm>

#include "install/console.h"
#include "platform/keyboard.h"

namespace install {
namespace {

struct Field {
  int row, column, width;
  std::uint8_t attribute;
  std::string& text;
  bool insert = false;
  int pos = 0;
  int length = 0;

  void show() const { put_text(row, column, text, attribute); }

  void type(char ch) {
    if (insert) {
      text.insert(text.begin() + pos, ch);
      text.pop_back();
      length = std::min(length + 1, width);
    } else {
      text[pos] = ch;
    }
    ++pos;
    length = std::max(length, pos);
    show();
  }

  // Handles a key other than a character; true when it ends the edit.
  bool command(int code) {
    switch (code) {
      case plat::key::kEnter:
      case plat::key::kEsc:
        return true;
      case plat::key::kBackspace:
        if (pos > 0) {
          text.erase(text.begin() + pos - 1);
          text.push_back(' ');
          --pos;
          length = std::max(length - 1, 0);
          show();
        }
        break;
      case plat::key::kRight:
        if (pos < length) ++pos;
        break;
      case plat::key::kLeft:
        if (pos > 0) --pos;
        break;
      case plat::key::kHome:
        pos = 0;
        break;
      case plat::key::kEnd:
        pos = length;
        break;
      case plat::key::kIns:
        insert = !insert;
        set_cursor_shape(insert ? cursor_insert : cursor_normal);
        break;
      case plat::key::kDel:
        if (pos < width) {
          text.erase(text.begin() + pos);
          text.push_back(' ');
          if (length > pos) --length;
          show();
        }
        break;
      default:
        break;
    }
    return false;
  }
};

bool is_typed_character(int code) { return code >= 32 && code <= 254; }

}  // namespace

int edit_field(int row, int column, std::string& text, int width, std::uint8_t attribute) {
  if (static_cast<int>(text.size()) > width) text.resize(width);
  Field f{row, column, width, attribute, text};
  f.length = static_cast<int>(text.size());
  text.resize(width, ' ');
  f.show();
  set_cursor(row, column);
  set_cursor_shape(cursor_normal);

  int code = 0;
  for (;;) {
    if (f.pos < width) {
      set_cursor(row, column + f.pos);
      code = get_key();
      if (is_typed_character(code)) {
        f.type(static_cast<char>(code));
        continue;
      }
    } else {
      set_cursor_shape(cursor_end);
      set_cursor(row, column + width);
      code = get_key();
      set_cursor_shape(f.insert ? cursor_insert : cursor_normal);
      if (is_typed_character(code)) continue;
    }
    if (f.command(code)) break;
  }
  set_cursor_shape(cursor_hidden);
  return code;
}

}  // namespace install
