// The account files every program reads and the main program and the tests write: NAME.DTA
// (fixed-length transaction records in one of two layouts, ended by an end mark among the last
// three records), NAME.SOR (the date-order index, one 16-bit little-endian record number an
// entry) and NAME.DEF (title, subtitle, opening balance, next check number, layout flag); the
// budget codes, NAME.BGT, are budget_codes.h.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"

namespace formats {

constexpr int kShortRecord = 145;
constexpr int kLongRecord = 313;
// Record numbers are 16-bit: no account has more transactions, no index more entries.
constexpr int kMaxTransactions = 32767;
// The first byte of the end mark record.
constexpr char kEndMark = '\\';
// A split code of ten blanks: no split.
constexpr std::string_view kNoSplit = "          ";
// The version mark a definition's first line may begin with.
constexpr std::string_view kVersionMark = "4.";
// The files of an account set NAME.
constexpr std::array<const char*, 4> kAccountExtensions = {".DEF", ".DTA", ".SOR", ".BGT"};

// Where the fields of a layout lie. Field 0 is the kind; the long layout has four text lines
// between the memo and the splits, and five splits where the short one has three.
struct RecordLayout {
  int length;                     // bytes of a record
  int amount_width;               // the amount and every split amount
  int splits;                     // split slots
  int split_start;                // offset of split 1's code
  int cleared_at;                 // offset of the cleared flag
  int cleared_field;              // the cleared flag's field number
  std::vector<int> field_widths;  // field 0 first
};

// Layout 0 is the short one; any other value the long one.
const RecordLayout& record_layout(int layout);

// One record's bytes seen as its fields, each cut out only when asked for; the bytes must
// outlive the view.
class Record {
 public:
  Record(std::string_view bytes, const RecordLayout& layout) : bytes_(bytes), layout_(&layout) {}

  std::string_view bytes() const { return bytes_; }
  std::string_view kind() const { return cut(0, 1); }
  std::string_view number() const { return cut(1, 8); }
  std::string_view date() const { return cut(9, 8); }
  std::string_view payee() const { return cut(17, 32); }
  std::string_view amount() const { return cut(49, layout_->amount_width); }
  std::string_view memo() const { return cut(49 + layout_->amount_width, 32); }
  // Splits from 1 to split_slots().
  std::string_view split_code(int k) const { return cut(split_at(k), 10); }
  std::string_view split_amount(int k) const {
    return cut(split_at(k) + 10, layout_->amount_width);
  }
  std::string_view cleared() const { return cut(layout_->cleared_at, 1); }
  bool is_cleared() const { return cleared() == "Y"; }
  int split_slots() const { return layout_->splits; }
  // The splits in use: the slots less the trailing ones without a code; the first always counts.
  int split_count() const;
  // A kind that sorts at or before "C" (ATM withdrawal, check) takes money out; one at or
  // after "D" (deposit, ATM deposit) puts money in.
  bool takes_money_out() const { return kind() <= "C"; }
  bool puts_money_in() const { return kind() >= "D"; }
  // A voided check: the payee begins with VOID and the amount is zero.
  bool is_void() const;

 private:
  std::string_view cut(int at, int width) const {
    return bytes_.substr(static_cast<std::size_t>(at), static_cast<std::size_t>(width));
  }
  int split_at(int k) const {
    return layout_->split_start + (k - 1) * (10 + layout_->amount_width);
  }

  std::string_view bytes_;
  const RecordLayout* layout_;
};

// The fields of a record to be written; texts are padded with blanks (or cut) to their widths.
struct RecordFields {
  char kind = 'C';
  std::string number, date, payee, amount, memo;
  std::vector<std::pair<std::string, std::string>> splits;  // code and amount; the rest blank
  bool cleared = false;
};
std::string record_bytes(const RecordFields& fields, int layout);
// An index file's bytes for record numbers in date order.
std::string index_bytes(const std::vector<int>& record_numbers);

// The transactions of a transaction file: its whole records up to an end mark among the last
// three.
std::int64_t count_transactions(const plat::RecordFile& dta);
// Entry i (from 1) of an open index file, or of index bytes read at once: two bytes, low first.
constexpr int kIndexEntry = 2;
int index_entry(const plat::RecordFile& sor, std::int64_t i);
inline int index_entry(std::string_view index_bytes, std::size_t i) {
  const std::size_t at = (i - 1) * kIndexEntry;
  return static_cast<std::int16_t>(static_cast<std::uint8_t>(index_bytes[at]) |
                                   static_cast<std::uint8_t>(index_bytes[at + 1]) << 8);
}

// The items of a definition, each present only when the file held it.
struct Definition {
  std::optional<std::string> title;  // the first line, without its version mark
  std::optional<std::string> subtitle;
  std::optional<std::string> opening_balance;  // the item's text
  bool next_check_read = false;                // the four items before the layout were there
  std::optional<int> layout;                   // 0 short, 1 long
};
Definition read_definition(plat::TextInput& def);
std::string without_version_mark(const std::string& line);

// The items of a definition to be written.
struct DefinitionItems {
  std::string title, subtitle;
  std::string opening_balance;  // decimal text
  int next_check = 1001;
  int layout = 0;
  bool version_mark = true;  // definitions of versions before the mark have none
};
// The definition's bytes: the title line (behind the version mark), the subtitle line, and the
// opening balance, next check number and layout flag as the items of one line; CR LF line ends.
std::string definition_bytes(const DefinitionItems& items);

}  // namespace formats
