// The payee question: texts typed one below the other until F10, an empty entry or the
// twentieth, each upper-cased and checked against the keywords.
#include "report/payee_question.h"

#include "report/field_input.h"
#include "report/keys.h"
#include "report/screen.h"

namespace rpt {

namespace {

constexpr int kEntryRow = 24, kEntryColumn = 25, kEntryLength = 32;

FieldResult read_entry(const formats::HandOver& settings) {
  FieldDescription entry;
  entry.row = kEntryRow;
  entry.column = kEntryColumn;
  entry.length = kEntryLength;
  entry.chars = settings.char_sets.letter_chars + settings.char_sets.digit_chars +
                settings.char_sets.symbol_chars + "/, \"";
  return input_field(settings, entry);
}

}  // namespace

std::optional<Payees> ask_payees(const formats::HandOver& settings) {
  clear_screen_filled();
  print_at(" Enter up to 20 Payees to report, then press <F10> to continue ", 0, 25, 9,
           settings.colours.main_menu_highlite_color);
  Payees payees;
  while (static_cast<int>(payees.texts.size()) < kMostPayees) {
    const FieldResult typed = read_entry(settings);
    if (typed.key == settings.keys.esc_key) return std::nullopt;
    if (typed.text.empty()) return payees;
    payees.add(typed.text);
    if (typed.key == settings.keys.f10_key) return payees;
    print_at(payees.texts.back(), 0, static_cast<int>(payees.texts.size()) + 1, kEntryColumn,
             settings.colours.main_menu_highlite_color);
  }
  return payees;
}

}  // namespace rpt
