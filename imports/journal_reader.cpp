// Reading a journal line by line: the head's comments and directives, transactions with their
// comments and postings, amounts with their commodities.
#include "imports/journal_reader.h"

#include <algorithm>
#include <array>

#include "platform/cp437.h"

namespace imports {
namespace {

constexpr int kMostIntegerDigits = 13;  // far past any account's amounts, far from overflow

bool blank(char c) { return c == ' ' || c == '\t'; }
bool digit(char c) { return c >= '0' && c <= '9'; }

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

bool leap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int days_in(int year, int month) {
  static constexpr std::array<int, 12> kDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && leap(year) ? 29 : kDays[static_cast<std::size_t>(month - 1)];
}

struct Date {
  int year = 0, month = 0, day = 0;
};

// YYYY-MM-DD, with "/" or "." in place of "-" (one kind in a date).
std::optional<Date> parse_date(std::string_view text, std::string& error) {
  int parts[3] = {0, 0, 0};
  int count = 0;
  char separator = 0;
  std::size_t digits = 0;
  for (const char c : text) {
    if (digit(c)) {
      if (++digits > 4) return std::nullopt;
      parts[count] = parts[count] * 10 + (c - '0');
      continue;
    }
    // A separator needs digits before it, may come twice, and must be the same both times:
    // "2024-03/05" and "2024--05" are refused.
    if ((c != '-' && c != '/' && c != '.') || digits == 0 || count == 2 ||
        (separator && c != separator)) {
      return std::nullopt;
    }
    separator = c;
    ++count;
    digits = 0;
  }
  if (digits == 0) return std::nullopt;
  // One separator, as in "03/05", gets words of its own. The returns that leave error empty let
  // header() say that the line begins with no date.
  if (count == 1) {
    error = "the date " + std::string(text) + " has no year";
    return std::nullopt;
  }
  if (count != 2) return std::nullopt;
  const Date d{parts[0], parts[1], parts[2]};
  // days_in comes last, when the month is known to be in range, as it uses the month as an index.
  // The parts are read as year, month, day, so "05-03-2024" is day 2024 of year 5 and is refused.
  if (d.year < 1 || d.month < 1 || d.month > 12 || d.day < 1 || d.day > days_in(d.year, d.month)) {
    error = "the date " + std::string(text) + " is no date";
    return std::nullopt;
  }
  return d;
}

// Leaves out characters that begin or end the other parts of an amount. Bytes from 0x80 up are let
// through, so a euro sign in UTF-8 is taken whole.
bool commodity_char(char c) {
  return !digit(c) && !blank(c) && c != '-' && c != '+' && c != '.' && c != ',' && c != ';' &&
         c != '@' && c != '=' && c != '"' && c != '*' && c != '/' && c != '(' && c != ')';
}

// A commodity at the front of text, quoted or as symbol characters; taken off.
std::string take_commodity(std::string_view& text) {
  if (text.starts_with('"')) {
    const std::size_t end = text.find('"', 1);
    if (end == std::string_view::npos) return {};
    const std::string c(text.substr(1, end - 1));
    text.remove_prefix(end + 1);
    return c;
  }
  std::size_t n = 0;
  while (n < text.size() && commodity_char(text[n])) ++n;
  const std::string c(text.substr(0, n));
  text.remove_prefix(n);
  return c;
}

// Digits with "," between groups of three and "." before the decimals, in whole cents.
std::optional<long long> parse_number(std::string_view text, std::string& error) {
  const std::size_t point = text.find('.');
  std::string_view whole = text.substr(0, point), fraction;
  if (point != std::string_view::npos) fraction = text.substr(point + 1);
  // Either side of the point may be missing, but not both: ".5" is 50 cents and "5." is 500.
  if (whole.empty() && fraction.empty()) return std::nullopt;
  long long cents = 0;
  int digits = 0;
  std::size_t group = 0;
  bool grouped = false;
  for (std::size_t i = 0; i < whole.size(); ++i) {
    const char c = whole[i];
    if (c == ',') {
      // A group is checked at the comma that ends it, and the last one after the loop. The length
      // of the digits before the first comma is not checked: "12,345" passes, "1,23" fails below.
      if (i == 0 || (grouped && group != 3)) return std::nullopt;
      grouped = true;
      group = 0;
      continue;
    }
    if (!digit(c) || ++digits > kMostIntegerDigits) return std::nullopt;
    ++group;
    cents = cents * 10 + (c - '0');
  }
  if (grouped && group != 3) return std::nullopt;
  cents *= 100;
  for (std::size_t i = 0; i < fraction.size(); ++i) {
    const char c = fraction[i];
    if (!digit(c)) return std::nullopt;
    if (i < 2) {
      // "12.5" is 1200, then 5 * 10 more, so 1250. Further decimals may be zeros: "12.500" passes,
      // while "12.505" is refused, not rounded.
      cents += (c - '0') * (i == 0 ? 10 : 1);
    } else if (c != '0') {
      error = "the amount " + std::string(text) + " holds a fraction of a cent";
      return std::nullopt;
    }
  }
  return cents;
}

// [-]SYMBOL[-]NUMBER, [-]NUMBER [SYMBOL], or a commodity in double quotes in either place.
bool parse_amount(std::string_view text, JournalPosting& p, std::string& error) {
  text = trimmed(text);
  bool negative = false;
  const auto sign = [&] {
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
      negative = text.front() == '-';
      text = trimmed(text.substr(1));
      return true;
    }
    return false;
  };
  bool signed_once = sign();
  std::string before = take_commodity(text);
  text = trimmed(text);
  // One sign, before or after the symbol: "-$5" and "$-5" are both -500, and "-$-5" is refused.
  // sign() stands first so that it runs even when no sign came before.
  if (sign() && signed_once) return false;
  std::size_t n = 0;
  while (n < text.size() && (digit(text[n]) || text[n] == ',' || text[n] == '.')) ++n;
  const std::optional<long long> cents = parse_number(text.substr(0, n), error);
  if (!cents) return false;
  text = trimmed(text.substr(n));
  const std::string after = take_commodity(text);
  // Text left over, or a commodity on both sides as in "$5 USD", makes the amount unreadable. p is
  // written after this test, so a refused amount leaves it as it was.
  if (!trimmed(text).empty() || (!before.empty() && !after.empty())) return false;
  p.cents = negative ? -*cents : *cents;
  p.commodity = before.empty() ? after : before;
  return true;
}

bool well_formed(std::string_view line) { return plat::well_formed_utf8(line) == line; }

// Takes the text line by line, with block_ telling what an indented line belongs to. A transaction
// is built up in transaction_ and handed to journal_ by end_block(). A problem is noted with its
// line and does not stop the reading, so one run can report several.
class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

  Journal read() {
    // Left in place, it would make the first line look like a directive.
    if (text_.starts_with("\xEF\xBB\xBF")) text_.remove_prefix(3);  // a byte-order mark
    for (std::size_t at = 0; at < text_.size();) {
      std::size_t end = text_.find('\n', at);
      if (end == std::string_view::npos) end = text_.size();
      std::string_view line = text_.substr(at, end - at);
      if (line.ends_with('\r')) line.remove_suffix(1);
      at = end + 1;
      ++line_number_;
      if (!well_formed(line)) {
        problem("the line is not UTF-8 text");
        end_block();
        continue;
      }
      take(line);
    }
    end_block();
    return std::move(journal_);
  }

 private:
  // kDirective and kBadTransaction swallow their indented lines without a word; kCommentBlock runs
  // until its end line, over blank lines too.
  enum class Block { kNone, kTransaction, kDirective, kCommentBlock, kBadTransaction };

  void problem(std::string message) {
    journal_.problems.push_back({line_number_, std::move(message)});
  }

  void end_block() {
    // A transaction refused on the way has become kBadTransaction and is dropped here. The reset
    // gives the next one empty comments and postings.
    if (block_ == Block::kTransaction) journal_.transactions.push_back(std::move(transaction_));
    transaction_ = JournalTransaction{};
    block_ = Block::kNone;
  }

  void take(std::string_view line) {
    // Comes first, as blank lines and lines that look like transactions may stand inside the
    // block.
    if (block_ == Block::kCommentBlock) {
      if (trimmed(line) == end_comment_) block_ = Block::kNone;
      return;
    }
    if (trimmed(line).empty()) {
      end_block();
      return;
    }
    if (blank(line.front())) {
      indented(trimmed(line));
      return;
    }
    end_block();
    const char first = line.front();
    if (first == ';' || first == '#' || first == '*' || first == '%' || first == '|') {
      if (first == ';') head_comment(trimmed(line.substr(1)));
      return;
    }
    if (digit(first)) {
      header(line);
      return;
    }
    directive(line);
  }

  void head_comment(std::string_view text) {
    std::string error;
    if (read_head_mark(text, journal_.accounts, error) == MarkRead::kBad) problem(error);
    if (!journal_.accounts.empty() && journal_.accounts.back().line == 0) {
      journal_.accounts.back().line = line_number_;
    }
  }

  void directive(std::string_view line) {
    const std::string_view name = line.substr(0, std::min(line.find_first_of(" \t"), line.size()));
    static const std::array<std::string_view, 7> kPassedOver = {
        "account", "commodity", "payee", "tag", "P", "D", "N"};
    if (std::find(kPassedOver.begin(), kPassedOver.end(), name) != kPassedOver.end()) {
      block_ = Block::kDirective;
      return;
    }
    // The point is what parse_number takes before the decimals. With a "," the line falls through
    // to the refusal below, as amounts would be misread.
    if (name == "decimal-mark" && trimmed(line.substr(name.size())) == ".") return;
    if (name == "comment" || name == "test") {
      block_ = Block::kCommentBlock;
      end_comment_ = "end " + std::string(name);
      return;
    }
    if (name == "~") {
      block_ = Block::kDirective;  // a periodic transaction: a budget, not a transaction
      return;
    }
    if (line.front() == '=') {
      problem("automated postings are not taken (they change other transactions)");
      block_ = Block::kDirective;
      return;
    }
    // What is not listed above is refused, not skipped: an "include", for one, would bring
    // transactions that are not read here.
    problem("the directive \"" + std::string(name) +
            "\" is not taken (it changes what the lines mean)");
    block_ = Block::kDirective;
  }

  void header(std::string_view line) {
    block_ = Block::kTransaction;
    transaction_.line = line_number_;
    std::size_t n = 0;
    while (n < line.size() && !blank(line[n]) && line[n] != ';') ++n;
    std::string_view date = line.substr(0, n);
    date = date.substr(0, std::min(date.find('='), date.size()));  // a second date is passed over
    std::string error;
    const std::optional<Date> d = parse_date(date, error);
    if (!d) {
      problem(error.empty() ? "the line begins with no date" : error);
      block_ = Block::kBadTransaction;
      return;
    }
    transaction_.year = d->year;
    transaction_.month = d->month;
    transaction_.day = d->day;
    std::string_view rest = line.substr(n);
    const std::size_t semicolon = rest.find(';');
    if (semicolon != std::string_view::npos) {
      comment(trimmed(rest.substr(semicolon + 1)));
      rest = rest.substr(0, semicolon);
    }
    rest = trimmed(rest);
    if (rest.starts_with('*') || rest.starts_with('!')) {
      (rest.front() == '*' ? transaction_.cleared : transaction_.pending) = true;
      rest = trimmed(rest.substr(1));
    }
    if (rest.starts_with('(')) {
      const std::size_t close = rest.find(')');
      if (close == std::string_view::npos) {
        problem("the code in parentheses is not closed");
        block_ = Block::kBadTransaction;
        return;
      }
      // "()" gives an empty code, which the digest tells from no code at all.
      transaction_.code = std::string(rest.substr(1, close - 1));
      rest = trimmed(rest.substr(close + 1));
    }
    transaction_.description = std::string(rest);
  }

  // A comment of the transaction: a mark, or one of its own comments while no posting came yet.
  void comment(std::string_view text) {
    std::string error;
    // A record's mark is kept out of the comments and so out of the digest, which is itself
    // written inside that mark.
    switch (read_transaction_mark(text, transaction_.mark, error)) {
      case MarkRead::kBad:
        problem(error);
        block_ = Block::kBadTransaction;
        return;
      case MarkRead::kRead:
        return;
      case MarkRead::kNotAMark:
        if (transaction_.postings.empty()) transaction_.comments.emplace_back(text);
    }
  }

  void indented(std::string_view body) {
    if (block_ == Block::kDirective || block_ == Block::kBadTransaction) return;
    if (body.starts_with(';') || body.starts_with('#')) {
      if (block_ == Block::kTransaction && body.front() == ';') comment(trimmed(body.substr(1)));
      return;
    }
    if (block_ != Block::kTransaction) {
      problem("an indented line outside a transaction");
      return;
    }
    posting(body);
  }

  void posting(std::string_view body) {
    JournalPosting p;
    p.line = line_number_;
    if (body.size() > 1 && (body[0] == '*' || body[0] == '!') && blank(body[1])) {
      body = trimmed(body.substr(1));
    }
    if (body.starts_with('(') || body.starts_with('[')) {
      refuse_transaction("a virtual posting (an account in parentheses or brackets)");
      return;
    }
    std::size_t end = 0;
    // Account names may hold single blanks; a tab, two blanks or a ";" ends them. "Assets:Bank
    // One", two blanks and "$5.00" split as meant, but after a single blank the amount would
    // become part of the name.
    while (end < body.size() && body[end] != '\t' && body[end] != ';' &&
           !(body[end] == ' ' && end + 1 < body.size() && body[end + 1] == ' ')) {
      ++end;
    }
    p.account = std::string(trimmed(body.substr(0, end)));
    std::string_view rest = body.substr(end);
    const std::size_t semicolon = rest.find(';');
    if (semicolon != std::string_view::npos) {
      comment(trimmed(rest.substr(semicolon + 1)));
      if (block_ != Block::kTransaction) return;
      rest = rest.substr(0, semicolon);
    }
    // Looked for once the comment is cut off, since an "@" in a comment is no price.
    if (rest.find('@') != std::string_view::npos) {
      refuse_transaction("an amount with a price (@)");
      return;
    }
    // "$5 = $500" is read as $5; with just "= $500" the rest is empty and the posting is kept
    // without an amount.
    rest = trimmed(rest.substr(0, std::min(rest.find('='), rest.size())));  // an assertion
    std::string error;
    if (!rest.empty() && !parse_amount(rest, p, error)) {
      refuse_transaction(error.empty() ? "the amount " + std::string(rest) + " cannot be read"
                                       : error);
      return;
    }
    transaction_.postings.push_back(std::move(p));
  }

  void refuse_transaction(std::string message) {
    problem(std::move(message));
    // The transaction's other indented lines are then passed over, so they add no further
    // problems.
    block_ = Block::kBadTransaction;
  }

  std::string_view text_;
  int line_number_ = 0;
  Journal journal_;
  Block block_ = Block::kNone;
  JournalTransaction transaction_;
  std::string end_comment_;
};

}  // namespace

Journal read_journal(std::string_view text) { return Reader(text).read(); }

// Digests stand in journals already written and are compared with this one, so a change in what is
// added, or in its order, would make their transactions look changed. Line numbers are left out: a
// transaction may be moved.
std::string transaction_digest(const JournalTransaction& t) {
  std::uint64_t h = 14695981039346656037ULL;  // FNV-1a
  const auto add = [&](std::string_view s) {
    for (const char c : s) {
      h ^= static_cast<unsigned char>(c);
      h *= 1099511628211ULL;
    }
    // Closes each text, so that "ab" and "c" differ from "a" and "bc".
    h ^= 0x1F;
    h *= 1099511628211ULL;
  };
  // Made from the numbers, so "2024/03/05" and "2024-3-5" digest alike.
  add(std::to_string(t.year) + "-" + std::to_string(t.month) + "-" + std::to_string(t.day));
  add(t.cleared ? "*" : t.pending ? "!" : "");
  add(t.code ? "(" + *t.code + ")" : "");
  add(t.description);
  for (const std::string& c : t.comments) add(c);
  add(t.mark.opening ? "opening" : "");
  for (const JournalPosting& p : t.postings) {
    add(p.account);
    // In cents, so "$1,250.00" and "$1250" are alike, while a posting without an amount differs
    // from one of 0.
    add(p.cents ? std::to_string(*p.cents) : "none");
    add(p.commodity);
  }
  static const char kHex[] = "0123456789abcdef";
  std::string out(16, '0');
  // The lowest four bits go to the last place. Leading zeros are kept, so the text has the 16
  // digits that read_transaction_mark asks for.
  for (int i = 15; i >= 0; --i, h >>= 4) out[static_cast<std::size_t>(i)] = kHex[h & 15];
  return out;
}

}  // namespace imports
