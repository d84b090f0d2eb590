// The field editor: typing, insert mode, deleting, the sideways-scrolling window with its "+"
// mark, the full-field state and the keys that end a field.
#include "report/field_input.h"

#include <algorithm>

#include "platform/basic_text.h"
#include "platform/text_screen.h"
#include "report/block.h"
#include "report/keys.h"
#include "report/screen.h"

namespace rpt {

FieldBlock field;
int calc_ending_key = 0;
void (*calc_key_echo)(const std::string& label) = nullptr;

namespace {

// The keys that end a calculator entry at once (besides Enter).
constexpr const char* kCalcEndings = "+-*/=cC";

enum class Step { kNext, kEnd };

char fill_char() { return static_cast<char>(block.space_char); }

bool scrolls() { return field.length > field.view; }

void normal_cursor_shape() {
  if (field.insert_mode) {
    plat::set_cursor_shape(4, 9);
  } else {
    plat::set_cursor_shape(6, 7);
  }
}

void place_cursor(int offset) { locate(field.row, field.column + offset, true); }

// The field emptied: all fill characters, cursor and window cursor at the start.
void empty_field() {
  field.cursor = field.used = field.view_cursor = 0;
  field.text.assign(static_cast<std::size_t>(field.length), fill_char());
  show_field();
  place_cursor(0);
}

// A text the caller hands in is brought to the field's length (value, then fill).
void fit_kept_text() {
  field.text.resize(static_cast<std::size_t>(field.length), fill_char());
  field.used = std::clamp(field.used, 0, field.length);
  field.cursor = std::clamp(field.cursor, 0, field.used);
  field.view_cursor = std::clamp(field.view_cursor, 0, field.view);
}

bool calculator_mode() { return calc_ending_key == 1; }

// In calculator mode an operator key or Enter ends the entry; its code is kept for the
// calculator and Enter is handed back.
bool calculator_ends_entry() {
  if (!calculator_mode() || extended_key) return false;
  const bool operator_key = std::string_view(kCalcEndings).find(key_text[0]) != std::string::npos;
  if (!operator_key && key_code != block.enter_key) return false;
  calc_ending_key = static_cast<unsigned char>(key_text[0]);
  key_code = block.enter_key;
  return true;
}

void clear_to_end() {
  std::fill(field.text.begin() + field.cursor, field.text.end(), fill_char());
  field.used = field.cursor;
  show_field();
}

void type_char(char c) {
  if (field.insert_mode) {
    field.text.insert(field.text.begin() + field.cursor, c);
    field.text.pop_back();
    show_field();
    ++field.cursor;
    ++field.view_cursor;
    if (field.used < field.length) ++field.used;
  } else {
    print_at(std::string(1, c), 0, field.row, field.column + field.view_cursor, block.input_color);
    field.text[field.cursor] = c;
    ++field.cursor;
    ++field.view_cursor;
    field.used = std::max(field.used, field.cursor);
  }
  if (calculator_mode() && calc_key_echo != nullptr) calc_key_echo(std::string(1, c));
}

void backspace() {
  if (field.cursor == 0 || field.view_cursor == 0) {
    error_tone();
    return;
  }
  field.text.erase(field.text.begin() + field.cursor - 1);
  field.text.push_back(fill_char());
  --field.cursor;
  field.used = std::max(field.used - 1, 0);
  --field.view_cursor;
  show_field();
}

void delete_at_cursor() {
  if (field.cursor == field.length) {
    error_tone();
    return;
  }
  field.text.erase(field.text.begin() + field.cursor);
  field.text.push_back(fill_char());
  show_field();
  if (field.used > field.cursor) --field.used;
}

void move_left() {
  if (field.cursor == 0) {
    error_tone();
    return;
  }
  if (field.view_cursor == 0) {
    --field.view_start;
    show_field();
  } else {
    --field.view_cursor;
  }
  --field.cursor;
  place_cursor(field.view_cursor);
}

// The window placed so that the cursor stands at the end of the value.
void place_window_at_end() {
  const int c = field.used, v = field.view;
  if (c < v) {
    field.view_cursor = c;
    field.view_start = 1;
  } else if (c == field.length) {
    field.view_cursor = v;
    field.view_start = c - v + 1;
  } else {
    field.view_cursor = v - 1;
    field.view_start = c - v + 2;
  }
}

// Ordinary keys that are no typed character.
Step ordinary_key() {
  const bool numeric_blank = field.numeric && key_code == ' ';
  if (numeric_blank || key_code == block.clear_to_end_key) {
    clear_to_end();
  } else if (key_code == block.tab_key) {
    key_code = block.down_key;
    return Step::kEnd;
  } else if (key_code == block.enter_key || key_code == block.esc_key) {
    return Step::kEnd;
  } else if (key_code == block.backspace_key) {
    backspace();
  } else {
    error_tone();
  }
  return Step::kNext;
}

Step extended_key_pressed() {
  const int k = key_code;
  if (k == block.erase_key) {
    field.view_start = 1;
    empty_field();
    field.insert_mode = false;
    plat::set_cursor_shape(6, 7);
  } else if (k == block.clear_to_end_key) {
    clear_to_end();
  } else if (k == block.right_key) {
    if (field.cursor < field.length && field.cursor < field.used) {
      ++field.cursor;
      ++field.view_cursor;
    } else {
      error_tone();
    }
  } else if (k == block.left_key) {
    move_left();
  } else if (k == block.end_key) {
    if (field.cursor == field.used) return Step::kEnd;
    field.cursor = field.used;
    place_window_at_end();
    show_field();
  } else if (k == block.home_key) {
    if (field.cursor == 0) return Step::kEnd;
    field.cursor = field.view_cursor = 0;
    field.view_start = 1;
    show_field();
  } else if (k == block.f10_key || k == block.pgup_key || k == block.pgdn_key ||
             k == block.down_key) {
    return Step::kEnd;
  } else if (k == block.up_key || k == block.shift_tab_key) {
    key_code = block.up_key;
    return Step::kEnd;
  } else if (k == block.ins_key) {
    field.insert_mode = !field.insert_mode;
    normal_cursor_shape();
  } else if (k == block.del_key) {
    delete_at_cursor();
  } else {
    error_tone();
  }
  return Step::kNext;
}

Step command_key() { return extended_key ? extended_key_pressed() : ordinary_key(); }

// A "." in a numeric field that already holds one, unless it overwrites that ".".
bool second_point() {
  if (!field.numeric || extended_key || key_text != ".") return false;
  const bool has_point = field.text.find('.') < static_cast<std::size_t>(field.used);
  return has_point && field.text[field.cursor] != '.';
}

// The cursor behind the last character: only command keys are taken.
Step full_field_round() {
  if (scrolls()) print_at(" ", 0, field.row, field.column + field.view, block.general_color);
  place_cursor(field.view);
  plat::set_cursor_shape(1, 3);
  wait_key();
  if (calculator_ends_entry()) return Step::kEnd;
  if (scrolls()) print_at("+", 0, field.row, field.column + field.view, block.general_color);
  normal_cursor_shape();
  return command_key();
}

Step editing_round() {
  if (field.view_cursor == field.view) {
    ++field.view_start;
    --field.view_cursor;
    show_field();
  }
  place_cursor(field.view_cursor);
  wait_key();
  if (calculator_ends_entry()) return Step::kEnd;
  if (second_point()) {
    error_tone();
    return Step::kNext;
  }
  if (!extended_key && field.chars.find(key_text[0]) != std::string::npos) {
    type_char(key_text[0]);
    return Step::kNext;
  }
  return command_key();
}

void finish_field() {
  field.text.resize(static_cast<std::size_t>(field.used));
  if (field.numeric) {
    field.number = plat::read_number(field.text);
    field.numeric = false;
  }
  key_click();
  field.view = field.view_cursor = field.cursor = 0;
  plat::set_cursor_shape(6, 7);
  field.keep = false;
}

}  // namespace

void input_field() {
  plat::set_cursor_visible(true);
  plat::set_cursor_shape(6, 7);
  field.insert_mode = false;
  field.length = std::max(field.length, 0);
  if (!field.keep_view) field.view_start = 1;
  if (field.view == 0 || field.view > field.length) field.view = field.length;
  if (scrolls()) {
    print_at("+", 0, field.row, field.column + field.view, block.scroll_mark_color);
  }
  if (field.keep) {
    fit_kept_text();
  } else {
    empty_field();
  }
  for (;;) {
    const Step step = field.cursor == field.length ? full_field_round() : editing_round();
    if (step == Step::kEnd) break;
  }
  finish_field();
}

void show_field() {
  const std::size_t start = static_cast<std::size_t>(std::max(field.view_start, 1)) - 1;
  if (start >= field.text.size() || field.view <= 0) return;
  print_at(field.text.substr(start, static_cast<std::size_t>(field.view)), 0, field.row,
           field.column, block.input_color);
}

}  // namespace rpt
