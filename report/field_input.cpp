// The field editor: typing, insert mode, deleting, the sideways-scrolling window with its "+"
// mark, the full-field state and the keys that end a field.
#include "report/field_input.h"

#include <algorithm>

#include "platform/basic_text.h"
#include "platform/text_screen.h"
#include "report/keys.h"
#include "report/screen.h"

namespace rpt {

namespace {

// The keys that end a calculator entry at once (besides Enter).
constexpr const char* kCalcEndings = "+-*/=cC";

enum class Step { kNext, kEnd };

// One edit of a field: the text being edited (length characters, the value then fill
// characters), the cursor, the window and the key read last.
class FieldEditor {
 public:
  FieldEditor(const formats::HandOver& settings, const FieldDescription& description)
      : settings_(settings), description_(description) {}

  FieldResult run();

 private:
  const formats::HandOver& settings_;
  const FieldDescription& description_;
  int length_ = 0;
  int view_ = 0;
  std::string text_;
  int used_ = 0;         // characters of text that are the value
  int cursor_ = 0;       // index of the character under the cursor, 0 to length
  int view_start_ = 1;   // index (from 1) of the first character shown
  int view_cursor_ = 0;  // the cursor's offset inside the window
  bool insert_mode_ = false;
  Key key_;
  int ending_ = 0;  // the number of the key that ends the field
  int calculator_key_ = 0;

  bool scrolls() const { return length_ > view_; }
  char fill_char() const { return static_cast<char>(settings_.char_sets.space_char); }
  void show() const {
    show_window(settings_.colours, description_.row, description_.column, text_, view_start_,
                view_);
  }

  void normal_cursor_shape() const {
    if (insert_mode_) {
      plat::set_cursor_shape(4, 9);
    } else {
      plat::set_cursor_shape(6, 7);
    }
  }

  void place_cursor(int offset) const {
    locate(description_.row, description_.column + offset, true);
  }

  // The field emptied: all fill characters, cursor and window cursor at the start.
  void empty_field() {
    cursor_ = used_ = view_cursor_ = 0;
    text_.assign(static_cast<std::size_t>(length_), fill_char());
    show();
    place_cursor(0);
  }

  // A text the caller hands in is brought to the field's length (value, then fill).
  void fit_kept_text(const KeptText& kept) {
    text_ = kept.text;
    text_.resize(static_cast<std::size_t>(length_), fill_char());
    used_ = std::clamp(kept.used, 0, length_);
    cursor_ = std::clamp(kept.cursor, 0, used_);
    view_cursor_ = std::clamp(kept.view_cursor, 0, view_);
  }

  // In calculator mode an operator key or Enter ends the entry; its code is kept for the
  // calculator and Enter is handed back.
  bool calculator_ends_entry() {
    if (!description_.calculator || key_.extended()) return false;
    const bool operator_key = std::string_view(kCalcEndings).find(key_.ch) != std::string::npos;
    if (!operator_key && key_.code != settings_.keys.enter_key) return false;
    calculator_key_ = static_cast<unsigned char>(key_.ch);
    ending_ = settings_.keys.enter_key;
    return true;
  }

  void clear_to_end() {
    std::fill(text_.begin() + cursor_, text_.end(), fill_char());
    used_ = cursor_;
    show();
  }

  void type_char(char c) {
    if (insert_mode_) {
      text_.insert(text_.begin() + cursor_, c);
      text_.pop_back();
      show();
      ++cursor_;
      ++view_cursor_;
      if (used_ < length_) ++used_;
    } else {
      print_at(std::string(1, c), 0, description_.row, description_.column + view_cursor_,
               settings_.colours.input_color);
      text_[cursor_] = c;
      ++cursor_;
      ++view_cursor_;
      used_ = std::max(used_, cursor_);
    }
    if (description_.calculator && description_.calculator_echo) {
      description_.calculator_echo(std::string(1, c));
    }
  }

  void backspace() {
    if (cursor_ == 0 || view_cursor_ == 0) {
      error_tone(settings_.options);
      return;
    }
    text_.erase(text_.begin() + cursor_ - 1);
    text_.push_back(fill_char());
    --cursor_;
    used_ = std::max(used_ - 1, 0);
    --view_cursor_;
    show();
  }

  void delete_at_cursor() {
    if (cursor_ == length_) {
      error_tone(settings_.options);
      return;
    }
    text_.erase(text_.begin() + cursor_);
    text_.push_back(fill_char());
    show();
    if (used_ > cursor_) --used_;
  }

  void move_left() {
    if (cursor_ == 0) {
      error_tone(settings_.options);
      return;
    }
    if (view_cursor_ == 0) {
      --view_start_;
      show();
    } else {
      --view_cursor_;
    }
    --cursor_;
    place_cursor(view_cursor_);
  }

  // The window placed so that the cursor stands at the end of the value.
  void place_window_at_end() {
    const int c = used_, v = view_;
    if (c < v) {
      view_cursor_ = c;
      view_start_ = 1;
    } else if (c == length_) {
      view_cursor_ = v;
      view_start_ = c - v + 1;
    } else {
      view_cursor_ = v - 1;
      view_start_ = c - v + 2;
    }
  }

  Step end_with(int key) {
    ending_ = key;
    return Step::kEnd;
  }

  // Ordinary keys that are no typed character.
  Step ordinary_key() {
    const int k = key_.code;
    const bool numeric_blank = description_.numeric && k == ' ';
    if (numeric_blank || k == settings_.keys.clear_to_end_key) {
      clear_to_end();
    } else if (k == settings_.keys.tab_key) {
      return end_with(settings_.keys.down_key);
    } else if (k == settings_.keys.enter_key || k == settings_.keys.esc_key) {
      return end_with(k);
    } else if (k == settings_.keys.backspace_key) {
      backspace();
    } else {
      error_tone(settings_.options);
    }
    return Step::kNext;
  }

  Step extended_key_pressed() {
    const int k = key_.code;
    if (k == settings_.keys.erase_key) {
      view_start_ = 1;
      empty_field();
      insert_mode_ = false;
      plat::set_cursor_shape(6, 7);
    } else if (k == settings_.keys.clear_to_end_key) {
      clear_to_end();
    } else if (k == settings_.keys.right_key) {
      if (cursor_ < length_ && cursor_ < used_) {
        ++cursor_;
        ++view_cursor_;
      } else {
        error_tone(settings_.options);
      }
    } else if (k == settings_.keys.left_key) {
      move_left();
    } else if (k == settings_.keys.end_key) {
      if (cursor_ == used_) return end_with(k);
      cursor_ = used_;
      place_window_at_end();
      show();
    } else if (k == settings_.keys.home_key) {
      if (cursor_ == 0) return end_with(k);
      cursor_ = view_cursor_ = 0;
      view_start_ = 1;
      show();
    } else if (k == settings_.keys.f10_key || k == settings_.keys.pgup_key ||
               k == settings_.keys.pgdn_key || k == settings_.keys.down_key) {
      return end_with(k);
    } else if (k == settings_.keys.up_key || k == settings_.keys.shift_tab_key) {
      return end_with(settings_.keys.up_key);
    } else if (k == settings_.keys.ins_key) {
      insert_mode_ = !insert_mode_;
      normal_cursor_shape();
    } else if (k == settings_.keys.del_key) {
      delete_at_cursor();
    } else {
      error_tone(settings_.options);
    }
    return Step::kNext;
  }

  Step command_key() { return key_.extended() ? extended_key_pressed() : ordinary_key(); }

  // A "." in a numeric field that already holds one, unless it overwrites that ".".
  bool second_point() const {
    if (!description_.numeric || !key_.is('.')) return false;
    const bool has_point = text_.find('.') < static_cast<std::size_t>(used_);
    return has_point && text_[cursor_] != '.';
  }

  // The cursor behind the last character: only command keys are taken.
  Step full_field_round() {
    if (scrolls())
      print_at(" ", 0, description_.row, description_.column + view_,
               settings_.colours.general_color);
    place_cursor(view_);
    plat::set_cursor_shape(1, 3);
    key_ = wait_key();
    if (calculator_ends_entry()) return Step::kEnd;
    if (scrolls())
      print_at("+", 0, description_.row, description_.column + view_,
               settings_.colours.general_color);
    normal_cursor_shape();
    return command_key();
  }

  Step editing_round() {
    if (view_cursor_ == view_) {
      ++view_start_;
      --view_cursor_;
      show();
    }
    place_cursor(view_cursor_);
    key_ = wait_key();
    if (calculator_ends_entry()) return Step::kEnd;
    if (second_point()) {
      error_tone(settings_.options);
      return Step::kNext;
    }
    if (!key_.extended() && description_.chars.find(key_.ch) != std::string::npos) {
      type_char(key_.ch);
      return Step::kNext;
    }
    return command_key();
  }
};

FieldResult FieldEditor::run() {
  plat::set_cursor_visible(true);
  plat::set_cursor_shape(6, 7);
  length_ = std::max(description_.length, 0);
  view_ = description_.view == 0 || description_.view > length_ ? length_ : description_.view;
  if (description_.kept && description_.kept->view_start)
    view_start_ = *description_.kept->view_start;
  if (scrolls())
    print_at("+", 0, description_.row, description_.column + view_,
             settings_.colours.scroll_mark_color);
  if (description_.kept) {
    fit_kept_text(*description_.kept);
  } else {
    empty_field();
  }
  for (;;) {
    const Step step = cursor_ == length_ ? full_field_round() : editing_round();
    if (step == Step::kEnd) break;
  }
  FieldResult result;
  result.text = text_.substr(0, static_cast<std::size_t>(used_));
  if (description_.numeric) result.number = plat::read_number(result.text);
  result.key = ending_;
  result.calculator_key = description_.calculator && calculator_key_ == 0 ? 1 : calculator_key_;
  key_click(settings_.options);
  plat::set_cursor_shape(6, 7);
  return result;
}

}  // namespace

FieldResult input_field(const formats::HandOver& settings, const FieldDescription& description) {
  return FieldEditor(settings, description).run();
}

void show_window(const formats::HandOver::Colours& colours, int row, int column,
                 const std::string& text, int view_start, int view) {
  const std::size_t start = static_cast<std::size_t>(std::max(view_start, 1)) - 1;
  if (start >= text.size() || view <= 0) return;
  print_at(text.substr(start, static_cast<std::size_t>(view)), 0, row, column, colours.input_color);
}

}  // namespace rpt
