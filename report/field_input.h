// The field editor of report: one line of fixed maximum length at a screen position, typed
// characters limited to a set, an optional narrower window that scrolls sideways, insert mode,
// numeric fields, and the navigation keys that end it. Its parameters are the shared field
// block, set by the caller before input_field.
#pragma once

#include <string>

namespace rpt {

struct FieldBlock {
  int row = 1, column = 1;  // screen position of the first character
  int length = 1;           // most characters
  std::string chars;        // characters that may be typed
  std::string text;         // while editing: length characters, the value then fill characters
  int used = 0;             // characters of text that are the value
  int cursor = 0;           // index of the character under the cursor, 0 to length
  int view = 0;             // width of the visible window, 0 = the whole length
  int view_start = 1;       // index (from 1) of the first character shown
  int view_cursor = 0;      // the cursor's offset inside the window
  bool keep_view = false;   // view_start stays as the caller set it
  bool numeric = false;     // a second "." refused, a blank clears to the end, number handed back
  double number = 0.0;      // the value's number when numeric was on
  bool keep = false;        // edit the text the caller put into text
  bool insert_mode = false;
};

extern FieldBlock field;

// The calculator's ending key: while it is 1, the editor is in calculator mode (one of
// "+-*/=cC" or Enter ends the entry at once, its code goes here, and Enter is handed back).
extern int calc_ending_key;
// Shows a key on the calculator's keypad (set by the calculator; nothing when unset).
extern void (*calc_key_echo)(const std::string& label);

// Edits the field of the block. With keep on, the caller has shown its text; on return text
// holds the value (its first used characters) and key_code the key that ended the field.
void input_field();
void show_field();

}  // namespace rpt
