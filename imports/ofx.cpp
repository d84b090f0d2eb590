/*
 * Turns the bytes of an OFX file, in its SGML or its XML form, into statements with their bank
 * items. read_ofx picks the encoding, converts the text to code page 437 and hands it to an
 * OfxReader, which scans it once from front to back. Tags without a value go on a stack of open
 * aggregates; elements with one are filed by the nearest aggregate that matters. The end of a
 * STMTTRN turns its collected values into an item of a statement, or into an error in Problems.
 * Identities are made last, after the scan.
 */
#include "imports/ofx.h"

#include <algorithm>
#include <map>

#include "imports/amount_text.h"
#include "imports/date_format.h"
#include "imports/text_encoding.h"
#include "platform/basic_text.h"
#include "platform/cp437.h"

namespace imports {

namespace {

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && is_space(s.front())) s.remove_prefix(1);
  while (!s.empty() && is_space(s.back())) s.remove_suffix(1);
  return s;
}

// The value of KEY:VALUE in an OFX 1.x header, or of key="value" in an XML declaration.
std::string header_value(std::string_view header, std::string_view key) {
  // Search and result are both in upper case, so callers compare with "UTF-8"; CHARSET:1252 gives
  // "1252". A line break ends the value, so a key with nothing after it gives an empty string.
  const std::string upper = plat::upper_ascii(header);
  const std::size_t at = upper.find(plat::upper_ascii(key));
  if (at == std::string::npos) return {};
  std::size_t start = at + key.size();
  while (start < upper.size() &&
         (upper[start] == ':' || upper[start] == '=' || upper[start] == '"' ||
          upper[start] == '\'' || upper[start] == ' ')) {
    ++start;
  }
  std::size_t end = start;
  while (end < upper.size() && !is_space(upper[end]) && upper[end] != '"' && upper[end] != '\'' &&
         upper[end] != '?' && upper[end] != '<') {
    ++end;
  }
  return upper.substr(start, end - start);
}

Encoding encoding_of(std::string_view bytes) {
  // Without "<OFX" this is npos, the largest size, and the first 4096 bytes serve as the header.
  const std::size_t body = bytes.find("<OFX");
  const std::string_view header =
      bytes.substr(0, std::min(bytes.size(), std::min(body, std::size_t{4096})));
  std::optional<Encoding> named;
  if (header.find("<?xml") != std::string_view::npos) {
    named = encoding_named(header_value(header, "encoding"));
  } else if (header_value(header, "ENCODING") == "UTF-8") {
    named = Encoding::utf8;
  } else {
    named = encoding_named(header_value(header, "CHARSET"));
  }
  if (named) return *named;
  // USASCII with CHARSET NONE, or no header: UTF-8 when the bytes are, else windows-1252.
  return is_utf8(bytes) ? Encoding::utf8 : Encoding::windows1252;
}

// The text with its character references (&amp; &lt; &gt; &quot; &apos; &nbsp; &#N; &#xH;)
// replaced; a reference to a character code page 437 lacks, or none known, stays as it is.
std::string unescaped(std::string_view text) {
  static const std::map<std::string_view, char32_t> kNamed = {{"amp", U'&'},   {"lt", U'<'},
                                                              {"gt", U'>'},    {"quot", U'"'},
                                                              {"apos", U'\''}, {"nbsp", U'\u00A0'}};
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const std::size_t semicolon = text[i] == '&' ? text.find(';', i) : std::string_view::npos;
    if (semicolon != std::string_view::npos && semicolon - i <= 10) {
      const std::string_view name = text.substr(i + 1, semicolon - i - 1);
      std::optional<char32_t> c;
      if (const auto found = kNamed.find(name); found != kNamed.end()) {
        c = found->second;
      } else if (name.size() > 1 && name[0] == '#') {
        const bool hex = name[1] == 'x' || name[1] == 'X';
        const std::string digits(name.substr(hex ? 2 : 1));
        // Checked digits, six at most, keep the value within 0xFFFFFF, so stoul can neither throw
        // nor overflow.
        if (!digits.empty() && digits.size() <= 6 &&
            digits.find_first_not_of(hex ? "0123456789abcdefABCDEF" : "0123456789") ==
                std::string::npos) {
          c = static_cast<char32_t>(std::stoul(digits, nullptr, hex ? 16 : 10));
        }
      }
      if (c) {
        if (const std::optional<std::uint8_t> b = plat::unicode_to_cp437(*c)) {
          out += static_cast<char>(*b);
          // The loop goes on after the semicolon, so what was put out is not read again:
          // "&amp;lt;" becomes "&lt;" and stays so.
          i = semicolon;
          continue;
        }
      }
    }
    out += text[i];
  }
  return out;
}

// The day of an OFX date-time ("20240105", "20240105120000.000[-5:EST]"), when it is one.
std::optional<formats::DateParts> ofx_date(const std::string& text) {
  // Eight digits must be there before std::stoi sees them. The time and zone after them are
  // ignored, so the day is the one written; 20240230 passes here and fails as a calendar date.
  if (text.size() < 8 || text.substr(0, 8).find_first_not_of("0123456789") != std::string::npos) {
    return std::nullopt;
  }
  const formats::DateParts date{std::stoi(text.substr(0, 4)), std::stoi(text.substr(4, 2)),
                                std::stoi(text.substr(6, 2))};
  if (!is_calendar_date(date)) return std::nullopt;
  return date;
}

// One transaction while it is read.
struct Transaction {
  int line = 0;
  std::map<std::string, std::string> values;  // element name to its text
};

// Serves one read: the statements are moved out at its end, and line_ is not set back. The file
// name and the problems are held by reference and must outlive the reader.
class OfxReader {
 public:
  OfxReader(const std::string& file, Problems& problems) : file_(file), problems_(problems) {}

  std::vector<OfxStatement> read(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && !problems_.errors_full()) {
      if (text[i] == '\n') ++line_;
      if (text[i] != '<') {
        ++i;
        continue;
      }
      i = tag(text, i);
    }
    // Runs also when the loop stopped early, so a transaction still open is finished as if its end
    // tag stood here, before the identities are made.
    close_down_to(0);
    make_identities();
    return std::move(statements_);
  }

 private:
  // The tag at i (and the text after it, for an element); the index after them.
  std::size_t tag(std::string_view text, std::size_t i) {
    // The order matters: a comment also begins with "<!" and would otherwise end at the first ">"
    // inside it. A construct without its end takes the rest of the text with it.
    for (const auto& [open, close] : {std::pair{"<!--", "-->"}, {"<?", "?>"}, {"<!", ">"}}) {
      if (text.substr(i).starts_with(open)) {
        const std::size_t end = text.find(close, i);
        const std::size_t next =
            end == std::string_view::npos ? text.size() : end + std::string_view(close).size();
        line_ += static_cast<int>(std::count(text.begin() + static_cast<long>(i),
                                             text.begin() + static_cast<long>(next), '\n'));
        return next;
      }
    }
    const std::size_t end = text.find_first_of("<>", i + 1);
    // Another "<" before any ">" means this one is plain text, so just that character is passed.
    if (end == std::string_view::npos || text[end] == '<') return i + 1;  // no tag
    std::string_view inside = trimmed(text.substr(i + 1, end - i - 1));
    const bool closing = inside.starts_with('/');
    if (closing) inside.remove_prefix(1);
    const std::string name = plat::upper_ascii(
        inside.substr(0, std::min(inside.find_first_of(" \t\r\n/"), inside.size())));
    // Line breaks inside the tag are counted here, those in the value by read, which goes on from
    // end + 1; counting either twice would shift the later line numbers.
    line_ += static_cast<int>(std::count(text.begin() + static_cast<long>(i),
                                         text.begin() + static_cast<long>(end), '\n'));
    if (name.empty()) return end + 1;
    if (closing) {
      close(name);
      return end + 1;
    }
    const std::size_t value_end = std::min(text.find('<', end + 1), text.size());
    const std::string_view value = trimmed(text.substr(end + 1, value_end - end - 1));
    if (inside.ends_with('/')) {
      // <NAME/>: an empty element
    } else if (value.empty()) {
      open(name);
    } else {
      // Unescaped after the value is cut out, so a character reference to "<" cannot start a tag.
      element(name, unescaped(value));
    }
    return end + 1;
  }

  void open(const std::string& name) {
    stack_.push_back(name);
    if (name == "STMTRS" || name == "CCSTMTRS") {
      statements_.push_back({});
      statements_.back().credit_card = name == "CCSTMTRS";
      statements_.back().place = {file_, line_};
      // The depth counts the aggregate itself, so it is at least 1 and 0 can mean that none is
      // open.
      statement_depth_ = stack_.size();
    } else if (name == "STMTTRN") {
      transaction_ = Transaction{line_, {}};
      transaction_depth_ = stack_.size();
    }
  }

  void close(const std::string& name) {
    const auto found = std::find(stack_.rbegin(), stack_.rend(), name);
    if (found == stack_.rend()) return;  // an end tag of an element, or of nothing open
    // With OFX, STMTRS and BANKTRANLIST open, the end of STMTRS is found 2 from rend, so depth 1
    // stays and the two inner ones close, a forgotten end tag included.
    close_down_to(static_cast<std::size_t>(stack_.rend() - found) - 1);
  }

  // Closes the aggregates open from depth `depth` on.
  void close_down_to(std::size_t depth) {
    while (stack_.size() > depth) {
      // Inner before outer: finish_transaction reaches its statement through statement_depth_,
      // which finish_statement clears.
      if (transaction_ && stack_.size() == transaction_depth_) finish_transaction();
      if (statement_depth_ && stack_.size() == statement_depth_) finish_statement();
      stack_.pop_back();
    }
  }

  // The innermost aggregate open of those whose elements are read (or that hold an ACCTID
  // not the statement's); an element left empty in SGML looks like an aggregate, and is
  // passed over so.
  std::string parent() const {
    static constexpr std::string_view kKnown[] = {
        "STMTTRN",   "PAYEE",    "BANKACCTFROM", "CCACCTFROM", "BANKACCTTO", "CCACCTTO",
        "LEDGERBAL", "AVAILBAL", "BANKTRANLIST", "STMTRS",     "CCSTMTRS"};
    // An SGML MEMO left empty sits on the stack above STMTTRN, and a NAME after it still finds
    // STMTTRN here. AVAILBAL is listed so that its BALAMT is not taken for the ledger's.
    for (auto open = stack_.rbegin(); open != stack_.rend(); ++open) {
      if (std::find(std::begin(kKnown), std::end(kKnown), *open) != std::end(kKnown)) return *open;
    }
    return {};
  }

  void element(const std::string& name, std::string value) {
    const std::string parent = this->parent();
    if (transaction_ && (parent == "STMTTRN" || (parent == "PAYEE" && name == "NAME"))) {
      // The first value stays when an element comes twice. The NAME inside a PAYEE is kept under
      // PAYEE so that it does not take the place of the transaction's own NAME.
      transaction_->values.try_emplace(parent == "PAYEE" ? "PAYEE" : name, std::move(value));
    } else if ((parent == "BANKACCTFROM" || parent == "CCACCTFROM") && name == "ACCTID") {
      statement().account_id = std::move(value);
    } else if (parent == "LEDGERBAL" && name == "BALAMT") {
      const AmountReading r = read_amount(value);
      if (r.kind == AmountReading::value) {
        statement().ledger_balance = r.cents;
        statement().ledger_place = {file_, line_};
      }
    } else if (parent == "LEDGERBAL" && name == "DTASOF") {
      statement().ledger_date = ofx_date(value);
    }
  }

  OfxStatement& statement() {
    if (statements_.empty() || !statement_depth_) {
      statements_.push_back({});
      statements_.back().place = {file_, line_};
      statement_depth_ = 0;
    }
    return statements_.back();
  }

  std::string value(const std::string& name) const {
    const auto found = transaction_->values.find(name);
    return found == transaction_->values.end() ? std::string() : found->second;
  }

  void finish_transaction() {
    const Place place{file_, transaction_->line};
    BankItem item;
    item.place = place;
    item.status = ItemStatus::cleared;  // posted by the bank
    const std::string posted = value("DTPOSTED");
    const std::optional<formats::DateParts> date = ofx_date(posted);
    const AmountReading amount = read_amount(value("TRNAMT"));
    // The date is tested first, so a transaction gives one error at most; a bad one is left out
    // and the reading goes on.
    if (!date) {
      problems_.error(place, posted.empty() ? "a transaction without DTPOSTED"
                                            : "DTPOSTED \"" + posted + "\" is no date");
    } else if (amount.kind != AmountReading::value) {
      problems_.error(place, "TRNAMT \"" + value("TRNAMT") + "\" is no amount");
    } else {
      item.date = *date;
      item.cents = amount.cents;
      item.number = value("CHECKNUM");
      item.payee = value("NAME").empty() ? value("PAYEE") : value("NAME");
      item.memo = value("MEMO");
      const std::string type = plat::upper_ascii(value("TRNTYPE"));
      // The sign decides along with the type: an ATM amount of 0 or more is E, and a CHECK that is
      // not negative leaves the item's kind as it was.
      if (type == "ATM") {
        item.kind = item.cents < 0 ? 'A' : 'E';
      } else if (type == "CHECK" && item.cents < 0) {
        item.kind = 'C';
      } else if ((type == "DEP" || type == "DIRECTDEP") && item.cents >= 0) {
        item.kind = 'D';
      }
      item.identity = value("FITID");  // made whole when the statement's account is known
      statement().items.push_back(std::move(item));
    }
    // Reset after an error too, so later elements are not filed under a finished transaction.
    transaction_.reset();
  }

  void finish_statement() { statement_depth_ = 0; }

  // Each item's identity, by its statement's account, once the account is known.
  void make_identities() {
    for (OfxStatement& s : statements_) {
      for (BankItem& item : s.items) {
        // Without a FITID the date, amount and payee make the identity. number_twins runs once all
        // items of the statement have theirs.
        item.identity = item.identity.empty()
                            ? content_identity(item.date, item.cents, item.payee)
                            : ofx_identity(s.account_id, item.identity, item.cents);
      }
      number_twins(s.items);
    }
  }

  const std::string& file_;
  Problems& problems_;
  int line_ = 1;
  std::vector<std::string> stack_;
  std::vector<OfxStatement> statements_;
  std::size_t statement_depth_ = 0;
  std::optional<Transaction> transaction_;
  std::size_t transaction_depth_ = 0;
};

}  // namespace

std::vector<OfxStatement> read_ofx(std::string_view bytes, const std::string& file,
                                   Problems& problems) {
  const std::string text = cp437_text(bytes, encoding_of(bytes), file, problems);
  // Lower case counts too, as tag turns element names to upper case.
  if (plat::upper_ascii(text).find("<OFX") == std::string::npos) {
    problems.error({file, 1}, "no OFX file: it holds no <OFX> element");
    return {};
  }
  return OfxReader(file, problems).read(text);
}

}  // namespace imports
