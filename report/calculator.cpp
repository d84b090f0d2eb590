// The pop-up calculator: its face of box characters, the key highlight, the entry field in
// calculator mode, the left-to-right evaluation and the answer field.
#include "report/calculator.h"

#include <array>
#include <charconv>
#include <cmath>

#include "report/field_input.h"
#include "report/keys.h"
#include "report/screen.h"

namespace rpt {

namespace {

constexpr int kFaceColumn = 12;
constexpr int kAnswerRow = 7, kAnswerColumn = 20, kAnswerWidth = 15;
constexpr double kLargestAnswer = 999999999999.99;
constexpr int kEnterCode = 13;
constexpr int kNoOperator = 0, kOperandSkipped = 1;
constexpr const char* kErrorText = "          ERROR";

// The keys by rows: the row of their faces (the top is above, the bottom below) and their
// labels from left to right; the columns of the three inner characters of each face.
struct KeyRow {
  int row;
  const char* labels;
};
constexpr std::array<KeyRow, 4> kKeyRows{{{9, "789+"}, {12, "456-"}, {15, "123*"}, {18, "0.=/"}}};
constexpr std::array<int, 4> kKeyColumns{13, 19, 25, 32};

// Four parts of a row of keys, as they stand on the face: one blank between the first three,
// two before the fourth.
std::string row_of_keys(const std::array<std::string, 4>& parts) {
  return parts[0] + " " + parts[1] + " " + parts[2] + "  " + parts[3];
}

std::string same_four(const std::string& part) { return row_of_keys({part, part, part, part}); }

void face_line(const formats::HandOver::Colours& colours, const std::string& text, int row) {
  print_at(text, 0, row, kFaceColumn, colours.sub_menu_highlite_color);
}

// The answer rounded to cents, halves away from zero on the number's shortest decimal text
// (so 1.005 shows as 1.01, as typed), right-aligned in the 15 characters of "############.##".
// A negative answer with twelve digits before the point is 16 characters long.
std::string answer_text(double value) {
  // The longest fixed-notation text of a double, that of the smallest denormal, has 326
  // characters.
  char buffer[400];
  char* end =
      std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::fixed).ptr;
  std::string digits(buffer, end);
  std::size_t point = digits.find('.');
  if (point == std::string::npos) {
    point = digits.size();
    digits += '.';
  }
  digits += "000";
  const bool round_up = digits[point + 3] >= '5';
  digits.resize(point + 3);
  if (round_up) {
    std::size_t i = digits.size();
    while (i > 0) {
      char& d = digits[--i];
      if (d == '.') continue;
      if (d != '9') {
        ++d;
        break;
      }
      d = '0';
      if (i == 0) digits.insert(0, 1, '1');
    }
  }
  const bool shows_zero = digits.find_first_not_of("0.") == std::string::npos;
  if (value < 0 && !shows_zero) digits.insert(0, 1, '-');
  if (digits.size() < kAnswerWidth) digits.insert(0, kAnswerWidth - digits.size(), ' ');
  return digits;
}

// Writes the answer field. The blank before it (between "Answer:" and the field) takes the
// minus sign of a 16-character answer and is written blank again by every other answer.
void show_answer(const formats::HandOver::Colours& colours, const std::string& text,
                 int attribute) {
  if (text.size() > kAnswerWidth) {
    print_at(text, 0, kAnswerRow, kAnswerColumn - 1, attribute);
    return;
  }
  print_at(" ", 0, kAnswerRow, kAnswerColumn - 1, colours.sub_menu_color);
  print_at(text, 0, kAnswerRow, kAnswerColumn, attribute);
}

// The running calculation.
struct Calculation {
  const formats::HandOver& settings;
  double accumulator = 0.0;
  int pending = kNoOperator;  // the operator that ended the previous entry

  void clear() {
    accumulator = 0.0;
    pending = kNoOperator;
  }

  void show_error() {
    show_answer(settings.colours, kErrorText, settings.colours.main_menu_highlite_color);
    clear();
  }

  double applied(double number) const {
    switch (pending) {
      case kNoOperator:
        return number;
      case '+':
        return accumulator + number;
      case '-':
        return accumulator - number;
      case '*':
        return accumulator * number;
      case '/':
        return accumulator / number;
      default:  // kOperandSkipped: the entry ended by another key
        return accumulator;
    }
  }

  // One entry ended by the key (an operator code, or kOperandSkipped) with its number.
  void take(int ending, double number) {
    if (ending == 'c' || ending == 'C') {
      clear();
      show_answer(settings.colours, std::string(kAnswerWidth, ' '),
                  settings.colours.sub_menu_color);
      return;
    }
    if (ending == kEnterCode) ending = '=';
    highlight_calc_key(settings, std::string(1, static_cast<char>(ending)));
    if (ending > kOperandSkipped) {
      if (pending == '/' && number == 0) {
        show_error();
        return;
      }
      accumulator = applied(number);
    }
    pending = ending;
    if (!(std::fabs(accumulator) <= kLargestAnswer)) {
      show_error();
      return;
    }
    show_answer(settings.colours, answer_text(accumulator),
                settings.colours.main_menu_highlite_color);
    if (ending == '=') clear();  // the answer stays; the next calculation starts afresh
  }
};

// The entry field: row 5 inside the display box, 12 characters, numeric.
FieldDescription entry_field(const formats::HandOver& settings) {
  FieldDescription description;
  description.row = 5;
  description.column = 13;
  description.length = 12;
  description.chars = "1234567890.-+*/=Cc";
  description.numeric = true;
  description.calculator = true;
  description.calculator_echo = [&settings](const std::string& label) {
    highlight_calc_key(settings, label);
  };
  return description;
}

}  // namespace

void draw_calculator(const formats::HandOver& settings) {
  face_line(settings.colours, "\xDA" + std::string(22, '\xC4') + "\xB7", 4);
  face_line(settings.colours, "\xB3", 5);
  print_at("\xBA", 0, 5, kFaceColumn + 23, settings.colours.sub_menu_highlite_color);
  face_line(settings.colours, "\xD4" + std::string(22, '\xCD') + "\xBC", 6);
  face_line(settings.colours, "Answer:", kAnswerRow);
  for (const KeyRow& keys : kKeyRows) {
    face_line(settings.colours, same_four("\xDA\xC4\xC4\xC4\xB7"), keys.row - 1);
    std::array<std::string, 4> faces;
    for (std::size_t i = 0; i < faces.size(); ++i) {
      faces[i] = std::string("\xB3 ") + keys.labels[i] + " \xBA";
    }
    face_line(settings.colours, row_of_keys(faces), keys.row);
    face_line(settings.colours, same_four("\xD4\xCD\xCD\xCD\xBC"), keys.row + 1);
  }
}

void highlight_calc_key(const formats::HandOver& settings, const std::string& label) {
  if (settings.screen.display_slow) return;
  draw_calculator(settings);
  if (label.size() != 1) return;
  for (const KeyRow& keys : kKeyRows) {
    const std::string_view labels(keys.labels);
    const std::size_t at = labels.find(label[0]);
    if (at == std::string_view::npos) continue;
    print_at(" " + label + " ", 0, keys.row, kKeyColumns[at],
             settings.colours.main_menu_highlite_color);
    return;
  }
}

void run_calculator(const formats::HandOver& settings) {
  const WaitingScreen waiting;
  draw_window_at(3, 10, 20, 37, settings.colours.sub_menu_color);
  draw_calculator(settings);
  Calculation calculation{settings};
  const FieldDescription entry = entry_field(settings);
  for (;;) {
    const FieldResult typed = input_field(settings, entry);
    if (typed.key == settings.keys.esc_key || typed.key == settings.keys.f10_key) break;
    calculation.take(typed.calculator_key, typed.number);
  }
  // The window and its shadow.
  waiting.put_back(3, 10, 21, 38);
}

}  // namespace rpt
