// The codes of a run's table by name, for the reports that look up the code of every split of
// every record: an open table made once per run, twice the most codes in size, and for each
// code the next one of the same name (a table may hold a name twice).
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "reports/code_table.h"

namespace reports {

class CodeNames {
 public:
  // The table must outlive the names.
  explicit CodeNames(const CodeTable& table);
  // The first code of the table named exactly so; 0 when there is none.
  int first(std::string_view name) const;
  // The code after c in table order named as c; 0 after the last.
  int next(int c) const { return next_[static_cast<std::size_t>(c)]; }

 private:
  // A name's first 16 bytes as two words (blanks past its end), which names of split codes
  // (10 characters) never pass: one comparison of the words finds them.
  struct Key {
    std::uint64_t head = 0, tail = 0;
    bool operator==(const Key&) const = default;
  };
  struct Slot {
    Key key;
    std::string_view name;  // a view of the table's name
    int code = 0;           // the first code of the name; 0: free
  };
  static constexpr std::size_t kSlots = 512;  // a power of two above twice kMaxCodes
  std::array<Slot, kSlots> slots_{};
  std::array<int, formats::kMaxCodes + 1> next_{};

  static Key key_of(std::string_view name);
  // The slot that holds the name, or the free slot where it would go.
  std::size_t slot_of(std::string_view name, const Key& key) const;
};

}  // namespace reports
