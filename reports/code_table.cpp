// The code table of a run: taken from the hand-over, sorted, and its marked codes.
#include "reports/code_table.h"

#include <utility>

#include "platform/basic_text.h"

namespace reports {
namespace {

// The sort key: the type as the platform writes an integer, then the name.
std::string sort_key(const CodeTable& table, int i) {
  return plat::int_text(table.type[i]) + table.name[i];
}

// One pass over the table: codes gap apart swap when out of order; true when any swapped.
bool sort_pass(CodeTable& table, std::array<std::string, formats::kMaxCodes + 1>& keys, int gap) {
  bool swapped = false;
  for (int i = 1; i <= table.total() - gap; ++i) {
    if (keys[i] <= keys[i + gap]) continue;
    std::swap(keys[i], keys[i + gap]);
    std::swap(table.name[i], table.name[i + gap]);
    std::swap(table.type[i], table.type[i + gap]);
    std::swap(table.mark[i], table.mark[i + gap]);
    swapped = true;
  }
  return swapped;
}

}  // namespace

CodeTable code_table_of(const formats::HandOver& handed) {
  return {handed.account.code_count, handed.account.code_name, handed.account.code_type,
          handed.session.code_mark};
}

// The gap halves down to 1 with one pass each; at gap 1 the passes repeat until none swaps.
void sort_code_list(CodeTable& table) {
  std::array<std::string, formats::kMaxCodes + 1> keys;
  for (int i = 1; i <= table.total(); ++i) keys[i] = sort_key(table, i);
  int gap = table.total();
  while (gap > 1) {
    gap /= 2;
    bool swapped = false;
    do {
      swapped = sort_pass(table, keys, gap);
    } while (gap == 1 && swapped);
  }
}

std::vector<int> count_selected_codes(const CodeTable& table) {
  std::vector<int> codes;
  for (int i = 1; i <= table.total(); ++i) {
    if (table.marked(i)) codes.push_back(i);
  }
  return codes;
}

}  // namespace reports
