// The field editor of report: one line of fixed maximum length at a screen position, typed
// characters limited to a set, an optional narrower window that scrolls sideways, insert mode,
// numeric fields, and the navigation keys that end it.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "formats/handover.h"

namespace rpt {

// A text handed in to be edited: its first used characters are the value, with the cursor and
// the window where the caller left them.
struct KeptText {
  std::string text;
  int used = 0;
  int cursor = 0;                 // index of the character under the cursor, 0 to the length
  int view_cursor = 0;            // the cursor's offset inside the window
  std::optional<int> view_start;  // index (from 1) of the first character shown; none: 1
};

struct FieldDescription {
  int row = 1, column = 1;  // screen position of the first character
  int length = 1;           // most characters
  std::string chars;        // characters that may be typed
  int view = 0;             // width of the visible window, 0 = the whole length
  bool numeric = false;     // a second "." refused, a blank clears to the end, number handed back
  std::optional<KeptText> kept;  // edit this text (the caller has shown it); none: start empty
  // Calculator mode: one of "+-*/=cC" or Enter ends the entry at once, and every typed
  // character is shown through calculator_echo (when set).
  bool calculator = false;
  std::function<void(const std::string& label)> calculator_echo;
};

struct FieldResult {
  std::string text;  // the value
  // The key that ended the field: Enter, Esc, F10, PgUp, PgDn, Down (also for Tab), Up (also
  // for Shift-Tab), End or Home at the value's end or start; Enter in calculator mode.
  int key = 0;
  double number = 0.0;  // numeric fields: the value's number
  // Calculator mode: the operator character or Enter (13) that ended it; 1 for any other key.
  int calculator_key = 0;
};

// The field with the keys and colours of the settings.
FieldResult input_field(const formats::HandOver& settings, const FieldDescription& description);
// Shows the window of the text that begins at view_start (from 1; below 1 taken as 1) in the
// input colour.
void show_window(const formats::HandOver::Colours& colours, int row, int column,
                 const std::string& text, int view_start, int view);

}  // namespace rpt
