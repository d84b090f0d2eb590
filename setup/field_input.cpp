// Keys, text output, beeps and the one-line field input of the editor.
#include "setup/field_input.h"

#include <optional>

#include "platform/basic_text.h"
#include "platform/keyboard.h"
#include "platform/speaker.h"
#include "platform/text_screen.h"

namespace setup {
namespace {

constexpr int kIgnoredChar = 255;

// Insert mode shows as a taller cursor, shape 4 to 9 instead of 6 to 7.
void normal_cursor(bool insert) {
  if (insert) {
    plat::set_cursor_shape(4, 9);
  } else {
    plat::set_cursor_shape(6, 7);
  }
}

// One run of get_field.
class FieldEdit {
 public:
  // The fill character is taken once here, so it stays the same for the whole edit of one field.
  FieldEdit(const formats::Profile& p, const FieldLayout& field, bool number, int page)
      : p_(p), f_(field), number_(number), page_(page), fill_(static_cast<char>(p.space_char)) {}

  // Between keys text_ is exactly f_.width characters long and 0 <= cursor_ <= length_ <=
  // f_.width; every key handler has to keep this, since the cursor positions and the erase and
  // replace calls rely on it.
  FieldResult run(std::string text, bool keep) {
    plat::set_cursor_visible(true);
    normal_cursor(false);
    if (keep) {
      if (text.size() > static_cast<std::size_t>(f_.width)) text.resize(f_.width);
      // The length is taken before the padding, so the fill characters do not count as text.
      // Nothing is drawn on this path because the caller has already shown the text.
      length_ = static_cast<int>(text.size());
      text_ = text;
      text_.resize(f_.width, fill_);
    } else {
      text_.assign(f_.width, fill_);
      show_field();
    }
    for (;;) {
      std::optional<int> end;
      if (cursor_ == f_.width) {
        // Full: the cursor waits behind the field as a thin bar.
        locate(f_.row, f_.col + f_.width);
        plat::set_cursor_shape(1, 3);
        KeyPress k = read_key();
        normal_cursor(insert_);
        end = handle(k);
      } else {
        locate(f_.row, f_.col + cursor_);
        plat::set_cursor_visible(true);
        KeyPress k = read_key();
        // The accepted set is asked before the special keys: where it holds a blank, the space bar
        // types one, and only elsewhere does it reach the clearing in handle. Extended keys are
        // kept out because their numbers could equal a character's code.
        if (!k.extended && f_.accepted.find(static_cast<char>(k.code)) != std::string_view::npos) {
          type(static_cast<char>(k.code));
          continue;
        }
        end = handle(k);
      }
      if (end) return finish(*end);
    }
  }

 private:
  void show_field() const { show_at(p_, f_.row, f_.col, text_, kFieldAttr); }

  // A key that is not typed into the field; gives the ending key when it ends the field.
  std::optional<int> handle(KeyPress k) {
    if (!k.extended) {
      switch (k.code) {
        case plat::key::kSpace:
          if (!number_) break;
          // Clears from the cursor on: with "1234" and the cursor at 2, "12" and two fill
          // characters remain. At the start this empties the field.
          text_.replace(cursor_, std::string::npos, f_.width - cursor_, fill_);
          length_ = cursor_;
          show_field();
          return std::nullopt;
        case plat::key::kTab:
          // Tab and Down share one ending key, so the caller has a single case for both.
          return plat::key::kDown;
        case plat::key::kEnter:
        case plat::key::kEsc:
          return k.code;
        case plat::key::kBackspace:
          backspace();
          return std::nullopt;
      }
      error_beep(p_);
      return std::nullopt;
    }
    switch (k.code) {
      case plat::key::kRight:
        if (cursor_ < f_.width && cursor_ < length_) {
          ++cursor_;
        } else {
          error_beep(p_);
        }
        return std::nullopt;
      case plat::key::kLeft:
        if (cursor_ == 0) {
          error_beep(p_);
        } else {
          --cursor_;
        }
        return std::nullopt;
      case plat::key::kF10:
      case plat::key::kDown:
        return k.code;
      case plat::key::kEnd:
        // The first End goes behind the text; pressed there again, it ends the field. Home does
        // the same at the start.
        if (cursor_ == length_) return k.code;
        cursor_ = length_;
        return std::nullopt;
      case plat::key::kHome:
        if (cursor_ == 0) return k.code;
        cursor_ = 0;
        return std::nullopt;
      case plat::key::kPgUp:
        // Together with the limit on PgDn below, this keeps the caller from being asked for a page
        // before 1 or after 3.
        if (page_ > 1) return k.code;
        break;
      case plat::key::kPgDn:
        if (page_ < 3) return k.code;
        break;
      case plat::key::kIns:
        insert_ = !insert_;
        normal_cursor(insert_);
        return std::nullopt;
      case plat::key::kUp:
      case plat::key::kShiftTab:
        return plat::key::kUp;
      case plat::key::kDel:
        del();
        return std::nullopt;
    }
    error_beep(p_);
    return std::nullopt;
  }

  // Needs cursor_ < f_.width, which run ensures by sending every key to handle once the field is
  // full.
  void type(char c) {
    if (insert_) {
      text_.insert(text_.begin() + cursor_, c);
      // Dropping the last character keeps the width: "ABCD" in a field of 4, with X inserted at 1,
      // becomes "AXBC" and the D is lost.
      text_.pop_back();
      show_field();
      ++cursor_;
      if (length_ < f_.width) ++length_;
    } else {
      text_[cursor_] = c;
      show_at(p_, f_.row, f_.col + cursor_, std::string(1, c), kFieldAttr);
      ++cursor_;
      if (cursor_ > length_) length_ = cursor_;
    }
  }

  void backspace() {
    if (cursor_ == 0) {
      error_beep(p_);
      return;
    }
    // The rest moves left and a fill character enters at the right. A cursor above 0 means length_
    // is at least 1, so it cannot fall below zero.
    text_.erase(cursor_ - 1, 1);
    text_.push_back(fill_);
    --cursor_;
    --length_;
    show_field();
  }

  void del() {
    if (cursor_ == f_.width) {
      error_beep(p_);
      return;
    }
    text_.erase(cursor_, 1);
    text_.push_back(fill_);
    // With the cursor behind the text only a fill character was removed and replaced, so the
    // length stays.
    if (length_ > cursor_) --length_;
    show_field();
  }

  FieldResult finish(int ending_key) {
    FieldResult r;
    // Cut by length_ and not by looking for fill characters, so a typed character that equals the
    // fill character stays in the value.
    r.value = text_.substr(0, length_);
    r.key = ending_key;
    if (number_) r.number = plat::read_number(r.value);
    leave_click(p_);
    normal_cursor(false);
    return r;
  }

  const formats::Profile& p_;
  // The copy's accepted set is still only a view; its characters must outlive the edit.
  FieldLayout f_;
  bool number_;
  int page_;
  char fill_;
  std::string text_;
  int length_ = 0;
  int cursor_ = 0;
  bool insert_ = false;
};

}  // namespace

KeyPress read_key() {
  for (;;) {
    plat::Key k = plat::read_key();
    if (k.ch == kIgnoredChar) continue;
    // A character code of 0 marks an extended key, which is told by its key number instead.
    if (k.ch == 0) return KeyPress{plat::key_number(k), true};
    return KeyPress{k.ch, false};
  }
}

void locate(int row, int col) { plat::set_cursor(row - 1, col - 1); }

void show_text(const formats::Profile& p, std::string_view text, std::uint8_t attr) {
  if (text.empty()) text = " ";
  if (p.display_slow) {
    // The attribute holds the background in its high four bits: 0x70 gives foreground 0 on
    // background 7.
    plat::console_color(attr % 16, attr / 16);
    plat::console_print(text);
    return;
  }
  // Straight into screen memory, running on into the next row as the memory does.
  int at = plat::cursor_row() * plat::kCols + plat::cursor_col();
  for (char c : text) {
    // Text beyond the last cell of the screen is dropped; nothing scrolls.
    if (at >= plat::kRows * plat::kCols) break;
    plat::put_cell(0, at / plat::kCols, at % plat::kCols, static_cast<std::uint8_t>(c), attr);
    ++at;
  }
  // Behind the text; a text that fills its row to the last column leaves the cursor there, as
  // the console does.
  if (at % plat::kCols == 0) {
    // An empty text became one blank above, so at is at least 1 and the row cannot be -1.
    plat::set_cursor(at / plat::kCols - 1, plat::kCols - 1);
  } else {
    plat::set_cursor(at / plat::kCols, at % plat::kCols);
  }
}

void show_at(const formats::Profile& p, int row, int col, std::string_view text,
             std::uint8_t attr) {
  locate(row, col);
  show_text(p, text, attr);
}

void error_beep(const formats::Profile& p) {
  if (!p.sound_on) return;
  plat::tone(700, plat::kClockTickMs);
  plat::tone(400, plat::kClockTickMs);
}

void leave_click(const formats::Profile& p) {
  if (p.sound_on) plat::tone(500, plat::kClockTickMs / 4);
}

FieldResult get_field(const formats::Profile& p, const FieldLayout& field, std::string text,
                      bool keep, bool number, int page) {
  return FieldEdit(p, field, number, page).run(std::move(text), keep);
}

}  // namespace setup
