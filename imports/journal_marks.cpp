// Writing and reading the journal's marks.
#include "imports/journal_marks.h"

#include <algorithm>
#include <charconv>

namespace imports {
namespace {

// The blank at its end belongs to the mark: a comment that begins "brackenfolios" is an ordinary
// one. The writers and the readers share this text.
constexpr std::string_view kWord = "brackenfolio ";

// "A:B%" becomes "A%3AB%25|". A "|" among the bytes is written as itself, since unescaped() takes
// just the last one off.
std::string escaped(std::string_view bytes) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(bytes.size() + 8);
  for (const char c : bytes) {
    // Without the cast a byte from 0x80 up could be negative, and the shift would then index
    // before kHex.
    const auto b = static_cast<unsigned char>(c);
    if (b >= ' ' && b <= '~' && c != '%' && c != ':' && c != '[' && c != ']') {
      out += c;
    } else {
      out += {'%', kHex[b >> 4], kHex[b & 15]};
    }
  }
  return out + "|";
}

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The bytes of a text written by escaped().
std::optional<std::string> unescaped(std::string_view text) {
  // A text whose end was cut off has lost its "|" and is refused, instead of coming back shorter.
  if (!text.ends_with('|')) return std::nullopt;
  text.remove_suffix(1);
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out += text[i];
      continue;
    }
    // Two digits must follow: with "%4" at the end, i + 2 equals the size. For "%3A" the byte is 3
    // * 16 + 10 = 58, the ":".
    if (i + 2 >= text.size()) return std::nullopt;
    const int high = hex_digit(text[i + 1]), low = hex_digit(text[i + 2]);
    if (high < 0 || low < 0) return std::nullopt;
    out += static_cast<char>(high * 16 + low);
    i += 2;
  }
  return out;
}

// The next word of text (up to a blank), taken off its front.
std::string_view word(std::string_view& text) {
  // Takes one blank off and no more, so bytes that begin with blanks keep them; two blanks between
  // words give an empty word.
  const std::size_t end = std::min(text.find(' '), text.size());
  const std::string_view w = text.substr(0, end);
  text.remove_prefix(std::min(end + 1, text.size()));
  return w;
}

std::optional<int> number(std::string_view text) {
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars takes a minus sign and stops at the first character that is no digit, so "-5" and
  // "12x" are refused here, as are an empty text and a number too big for int.
  if (ec != std::errc{} || end != text.data() + text.size() || value < 0) return std::nullopt;
  return value;
}

// The lines of a file: each CR LF ends a "line" item; bytes behind the last are its "rest".
std::string file_lines(const char* extension, const CarriedFile& file) {
  const std::string head = "; " + std::string(kWord) + extension;
  if (file.absent) return head + " none\n";
  std::string out;
  std::size_t at = 0;
  // The bytes "a", CR LF, "b" give "line a|" and "rest b|". A lone CR or LF stays inside its line
  // as %0D or %0A. A file that exists but is empty gives no mark, and reads back as not absent,
  // with no bytes.
  for (std::size_t end; (end = file.bytes.find("\r\n", at)) != std::string::npos; at = end + 2) {
    out += head + " line " + escaped(std::string_view(file.bytes).substr(at, end - at)) + "\n";
  }
  if (at < file.bytes.size()) {
    out += head + " rest " + escaped(std::string_view(file.bytes).substr(at)) + "\n";
  }
  return out;
}

// One mark of a file: "line TEXT|", "rest TEXT|", "record N TEXT|" (the .DTA) or "none".
bool read_file_mark(std::string_view extension, std::string_view rest, AccountMarks& m,
                    std::string& error) {
  const std::string_view what = word(rest);
  CarriedFile* text_file = extension == ".DEF" ? &m.def : extension == ".BGT" ? &m.bgt : nullptr;
  if (what == "none") {
    if (!rest.empty()) return false;
    *(text_file ? &text_file->absent : extension == ".DTA" ? &m.dta_absent : &m.sor_absent) = true;
    return true;
  }
  std::optional<int> record;
  if (what == "record" && extension == ".DTA") {
    record = number(word(rest));
    if (!record || *record < 1) return false;
  } else if (what != "rest" && !(what == "line" && text_file)) {
    return false;
  }
  std::optional<std::string> bytes = unescaped(rest);
  if (!bytes) {
    // The other failures leave error empty, and read_head_mark fills in its general words.
    error = "the bytes of a file mark are damaged";
    return false;
  }
  if (record) {
    m.dta_records[*record] = std::move(*bytes);
  } else if (text_file) {
    // Puts back the CR LF that file_lines took off. The marks must stand in the file's order, as
    // each is added at the end.
    text_file->bytes += *bytes + (what == "line" ? "\r\n" : "");
  } else {
    (extension == ".DTA" ? m.dta_rest : m.sor_rest) += *bytes;
  }
  return true;
}

// "layout short, dates MM-DD-YY, 400 transactions, 401 records".
bool read_layout_mark(std::string_view rest, AccountMarks& m) {
  // The commas are part of the words. Each call of word() takes the next one off, so the tests
  // must keep this order.
  const std::string_view layout = word(rest);
  if (layout != "short," && layout != "long,") return false;
  if (word(rest) != "dates") return false;
  const std::string_view dates = word(rest);
  if (dates != "MM-DD-YY," && dates != "DD-MM-YY,") return false;
  const std::optional<int> transactions = number(word(rest));
  if (!transactions || word(rest) != "transactions,") return false;
  const std::optional<int> records = number(word(rest));
  if (!records || word(rest) != "records" || !rest.empty()) return false;
  // Set once the whole line has been read: a damaged one changes nothing, and a block with no
  // other layout line keeps -1, which account_from_journal refuses.
  m.layout = layout == "long," ? 1 : 0;
  m.day_first = dates == "DD-MM-YY,";
  m.transactions = *transactions;
  m.records = *records;
  return true;
}

}  // namespace

std::string account_block(const AccountMarks& m) {
  // The account line has to come first: read_head_mark adds the others to the last block begun,
  // and refuses them when there is none.
  std::string out = "; " + std::string(kWord) + "account " + m.asset + "\n";
  out += "; " + std::string(kWord) + "layout " + (m.layout == 0 ? "short" : "long") + ", dates " +
         (m.day_first ? "DD-MM-YY" : "MM-DD-YY") + ", " + std::to_string(m.transactions) +
         " transactions, " + std::to_string(m.records) + " records\n";
  out += file_lines(".DEF", m.def);
  out += file_lines(".BGT", m.bgt);
  const std::string dta = "; " + std::string(kWord) + ".DTA";
  if (m.dta_absent) out += dta + " none\n";
  for (const auto& [record, bytes] : m.dta_records) {
    out += dta + " record " + std::to_string(record) + " " + escaped(bytes) + "\n";
  }
  if (!m.dta_rest.empty()) out += dta + " rest " + escaped(m.dta_rest) + "\n";
  const std::string sor = "; " + std::string(kWord) + ".SOR";
  if (m.sor_absent) out += sor + " none\n";
  if (!m.sor_rest.empty()) out += sor + " rest " + escaped(m.sor_rest) + "\n";
  return out;
}

std::string record_mark_line(const RecordMark& mark) {
  // The kind is one word: a blank in it is written as %20, as every byte outside "!" to "~".
  std::string kind = mark.kind == ' ' ? "%20|" : escaped(std::string(1, mark.kind));
  kind.pop_back();
  std::string line =
      "    ; " + std::string(kWord) + "record " + std::to_string(mark.record) + " " + kind;
  // The bytes come last because they may hold blanks; the reader takes what is left of the line as
  // one text.
  if (mark.bytes) line += " bytes " + mark.digest + " " + escaped(*mark.bytes);
  return line + "\n";
}

std::string opening_mark_line() { return "    ; " + std::string(kWord) + "opening\n"; }

MarkRead read_head_mark(std::string_view text, std::vector<AccountMarks>& blocks,
                        std::string& error) {
  if (!text.starts_with(kWord)) return MarkRead::kNotAMark;
  text.remove_prefix(kWord.size());
  const std::string_view what = word(text);
  if (what == "account") {
    // A name of printable characters: a control character, a carriage return above all,
    // would not come back from the line written of it.
    const bool control = std::any_of(text.begin(), text.end(), [](char c) {
      // Unsigned, so that the UTF-8 bytes of an accented name, from 0x80 up, are not taken for
      // control characters.
      return static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
    });
    if (text.empty() || control) {
      error = text.empty() ? "an account mark without the account's name"
                           : "an account mark whose name holds a control character";
      return MarkRead::kBad;
    }
    // The block's line stays 0 here; Reader::head_comment sees that and fills it in.
    blocks.emplace_back().asset = std::string(text);
    return MarkRead::kRead;
  }
  if (blocks.empty()) {
    error = "a mark of the account's files before the account's own";
    return MarkRead::kBad;
  }
  AccountMarks& m = blocks.back();
  if (what == "layout" && read_layout_mark(text, m)) return MarkRead::kRead;
  if ((what == ".DEF" || what == ".BGT" || what == ".DTA" || what == ".SOR") &&
      read_file_mark(what, text, m, error)) {
    return MarkRead::kRead;
  }
  if (error.empty()) error = "a mark that cannot be read";
  return MarkRead::kBad;
}

MarkRead read_transaction_mark(std::string_view text, TransactionMark& out, std::string& error) {
  if (!text.starts_with(kWord)) return MarkRead::kNotAMark;
  text.remove_prefix(kWord.size());
  const std::string_view what = word(text);
  if (what == "opening" && text.empty()) {
    out.opening = true;
    return MarkRead::kRead;
  }
  // Set ahead for the returns below, and cleared once the mark is whole; out.record is filled just
  // there, so a bad mark leaves it alone.
  error = "a record mark that cannot be read";
  if (what != "record") return MarkRead::kBad;
  RecordMark mark;
  const std::optional<int> record = number(word(text));
  if (!record || *record < 1) return MarkRead::kBad;
  mark.record = *record;
  // "C" is decoded as "C|", and "%20" as a blank; a missing kind comes out empty and is refused by
  // its size.
  const std::optional<std::string> kind = unescaped(std::string(word(text)) + "|");
  if (!kind || kind->size() != 1) return MarkRead::kBad;
  mark.kind = (*kind)[0];
  if (!text.empty()) {
    if (word(text) != "bytes") return MarkRead::kBad;
    mark.digest = std::string(word(text));
    mark.bytes = unescaped(text);
    if (mark.digest.size() != 16 || !mark.bytes) return MarkRead::kBad;
  }
  out.record = std::move(mark);
  error.clear();
  return MarkRead::kRead;
}

}  // namespace imports
