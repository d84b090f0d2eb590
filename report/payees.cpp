// The payee question: texts typed one below the other until F10, an empty entry or the
// twentieth, each upper-cased and checked against the keywords.
#include "report/payees.h"

#include <string_view>

#include "platform/basic_text.h"
#include "report/field_input.h"
#include "report/keys.h"
#include "report/screen.h"
#include "report/settings.h"

namespace rpt {

namespace {

// Texts are typed on one fixed row and listed from row 2 downward; the twentieth would land on row
// 21, clear of the entry row. Each is upper-cased before it is stored or compared, and matching
// upper-cases the payee too, so case does not count.
constexpr int kEntryRow = 24, kEntryColumn = 25, kEntryLength = 32;

struct Keyword {
  std::string_view text;
  int value;
};
// Compared with the whole text: "ATM DEPOSIT" gives 5, not 4, and "CHECK 12" gives 0, no keyword.
constexpr Keyword kKeywords[] = {
    {"ALL", 1}, {"CHECK", 2}, {"CHECKS", 2},      {"DEPOSIT", 3},      {"DEPOSITS", 3},
    {"ATM", 4}, {"ATMS", 4},  {"ATM DEPOSIT", 5}, {"ATM DEPOSITS", 5},
};

int keyword_of(std::string_view text) {
  for (const Keyword& k : kKeywords) {
    if (k.text == text) return k.value;
  }
  return 0;
}

FieldResult read_entry() {
  FieldDescription entry;
  entry.row = kEntryRow;
  entry.column = kEntryColumn;
  entry.length = kEntryLength;
  entry.chars =
      settings().letter_chars + settings().digit_chars + settings().symbol_chars + "/, \"";
  return input_field(entry);
}

}  // namespace

std::optional<Payees> ask_payees() {
  clear_screen_filled();
  print_at(" Enter up to 20 Payees to report, then press <F10> to continue ", 0, 25, 9,
           settings().main_menu_highlite_color);
  Payees payees;
  while (static_cast<int>(payees.texts.size()) < kMostPayees) {
    const FieldResult typed = read_entry();
    const std::string text = plat::upper_ascii(typed.text);
    // Tested before the empty entry, so Esc drops the whole list, while an empty entry keeps what
    // was typed so far.
    if (typed.key == settings().esc_key) return std::nullopt;
    if (text.empty()) return payees;
    payees.texts.push_back(text);
    // A later keyword replaces an earlier one, but an ordinary text leaves it: ATM, then SMITH,
    // still gives 4.
    if (const int keyword = keyword_of(text); keyword != 0) payees.keyword = keyword;
    if (typed.key == settings().f10_key) return payees;
    print_at(text, 0, static_cast<int>(payees.texts.size()) + 1, kEntryColumn,
             settings().main_menu_highlite_color);
  }
  return payees;
}

bool Payees::matches(std::string_view payee) const {
  if (texts.empty()) return true;
  const std::string upper = plat::upper_ascii(payee);
  for (const std::string& text : texts) {
    // A prefix test: "SAFE" matches "Safeway 12" but not "The Safe".
    if (upper.starts_with(text)) return true;
  }
  return false;
}

}  // namespace rpt
