/*
 * Turns the bytes of a CSV download into bank items. read_csv decodes and splits the text and
 * gives each record a RecordView, which resolves field references and tests the if blocks. An
 * ItemMaker then lays the matching blocks' assignments over the top ones and builds the item,
 * working out its amount and budget codes through postings that have to balance. A record that
 * fails adds an error and no item, and reading goes on until the errors are full. The order of the
 * items is settled last, when all are known.
 */
#include "imports/csv_import.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>
#include <tuple>

#include "imports/amount_text.h"
#include "imports/csv_records.h"
#include "imports/date_format.h"
#include "imports/text_encoding.h"
#include "platform/basic_text.h"

namespace imports {

namespace {

constexpr int kMaxPostings = 99;

bool is_blank(char c) { return c == ' ' || c == '\t'; }

std::string trimmed(std::string_view s) {
  while (!s.empty() && is_blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && is_blank(s.back())) s.remove_suffix(1);
  return std::string(s);
}

char separator_for(const std::string& file, const CsvRules& rules) {
  if (rules.separator) return *rules.separator;
  const std::string upper = plat::upper_ascii(file);
  if (upper.ends_with(".TSV")) return '\t';
  if (upper.ends_with(".SSV")) return ';';
  return ',';
}

// One record seen through the rules.
class RecordView {
 public:
  RecordView(const CsvRecord& record, const CsvRules& rules) : record_(record), rules_(rules) {}

  // The field of a name or number, or nothing.
  std::optional<std::string> field(std::string_view name) const {
    std::size_t index = 0;
    if (!name.empty() && name.find_first_not_of("0123456789") == std::string_view::npos) {
      if (name.size() > 4) return std::nullopt;
      index = static_cast<std::size_t>(std::stoi(std::string(name)));
    } else {
      const auto found = std::find(rules_.fields.begin(), rules_.fields.end(), name);
      if (found == rules_.fields.end()) return std::nullopt;
      index = static_cast<std::size_t>(found - rules_.fields.begin()) + 1;
    }
    if (index < 1 || index > record_.fields.size()) return std::nullopt;
    return trimmed(record_.fields[index - 1]);
  }

  // The value with each %NAME or %N replaced by that field; a reference to no field stays.
  std::string interpolated(std::string_view value) const {
    // A reference runs as far as letters, digits, _ and - go. With field 2 holding ACME, "%2 shop"
    // becomes "ACME shop", while "%2-shop" asks for a field named 2-shop. Inserted text is not
    // scanned again, so a % in the bank's data is plain text.
    std::string out;
    for (std::size_t i = 0; i < value.size();) {
      std::size_t end = i + 1;
      if (value[i] == '%') {
        while (end < value.size() && (std::isalnum(static_cast<unsigned char>(value[end])) ||
                                      value[end] == '_' || value[end] == '-')) {
          ++end;
        }
      }
      if (end > i + 1) {
        const std::string name = lower(value.substr(i + 1, end - i - 1));
        if (const std::optional<std::string> f = field(name)) {
          out += *f;
          i = end;
          continue;
        }
      }
      out.append(value.substr(i, end - i));
      i = end;
    }
    return out;
  }

  bool matches(const Matcher& m) const {
    if (m.field.empty()) {
      // A matcher without a field sees the record joined with commas, whatever the file's
      // separator, with the enclosing quotes gone and the fields untrimmed.
      std::string whole;
      for (std::size_t k = 0; k < record_.fields.size(); ++k) {
        if (k > 0) whole += ',';
        whole += record_.fields[k];
      }
      return m.pattern.found_in(whole);
    }
    const std::optional<std::string> f = field(m.field);
    return f && m.pattern.found_in(*f);
  }

  // Matchers or'ed, those after "&" and'ed with the one before.
  bool matches(const RuleBlock& block) const {
    // group holds the and'ed run in progress and any the finished ones: matchers A, & B, C read as
    // (A and B) or C. group starts true, so a block without matchers matches every record.
    bool any = false, group = true;
    for (std::size_t k = 0; k < block.matchers.size(); ++k) {
      const Matcher& m = block.matchers[k];
      if (k > 0 && !m.and_previous) {
        any = any || group;
        group = true;
      }
      group = group && matches(m);
    }
    return any || group;
  }

  static std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) {
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
  }

 private:
  const CsvRecord& record_;
  const CsvRules& rules_;
};

struct Posting {
  std::string account;
  std::optional<long long> cents;
  bool present = false;
};

std::string formats_cents(long long cents) {
  const long long a = cents < 0 ? -cents : cents;
  return (cents < 0 ? "-" : "") + std::to_string(a / 100) + "." + std::to_string(a % 100 / 10) +
         std::to_string(a % 10);
}

bool date_before(const formats::DateParts& a, const formats::DateParts& b) {
  return std::tie(a.year, a.month, a.day) < std::tie(b.year, b.month, b.day);
}

char kind_named(std::string_view word) {
  const std::string w = plat::upper_ascii(trimmed(word));
  if (w == "A" || w == "ATM" || w == "ATM WITHDRAWAL") return 'A';
  if (w == "C" || w == "CHECK" || w == "CHEQUE") return 'C';
  if (w == "D" || w == "DEPOSIT") return 'D';
  if (w == "E" || w == "ATM DEPOSIT") return 'E';
  return 0;
}

class ItemMaker {
 public:
  // The map is filled from the top assignments first and then from the blocks in the order given,
  // so a later one replaces an earlier one of the same target. It points into rules, which must
  // outlive the maker, as must record.
  ItemMaker(const CsvRules& rules, const RecordView& record, std::vector<const RuleBlock*> blocks,
            const Place& place, int this_year, Problems& problems)
      : rules_(rules), record_(record), place_(place), this_year_(this_year), problems_(problems) {
    for (const Assignment& a : rules.assignments) values_[a.target] = &a;
    for (const RuleBlock* b : blocks) {
      for (const Assignment& a : b->assignments) values_[a.target] = &a;
    }
  }

  std::optional<BankItem> make() {
    BankItem item;
    item.place = place_;
    const std::optional<std::string> date = value("date");
    if (!date || date->empty()) return fail("no date: no field or rule gives one");
    const std::optional<formats::DateParts> parsed =
        read_date(*date, rules_.date_format, this_year_);
    if (!parsed) {
      return fail("\"" + *date + "\" is no date" +
                  (rules_.date_format.empty()
                       ? std::string(" (a date-format rule?)")
                       : " by the date format \"" + rules_.date_format + "\""));
    }
    item.date = *parsed;
    item.payee = value("description").value_or("");
    item.memo = value("comment").value_or("");
    item.number = value("code").value_or("");
    const std::string status = value("status").value_or("");
    if (status == "*") {
      item.status = ItemStatus::cleared;
    } else if (status == "!") {
      item.status = ItemStatus::pending;
    } else if (!status.empty()) {
      return fail("the status \"" + status + "\" is none of \"*\", \"!\" and empty");
    }
    if (const std::optional<std::string> kind = value("kind")) {
      item.kind = kind_named(*kind);
      if (!item.kind) {
        return fail("the kind \"" + *kind + "\" is none of check, deposit, ATM and ATM deposit");
      }
    }
    // balance1 is read after balance and wins when both give an amount. An empty text is passed
    // over, since amount would read it as 0 and make a missing balance a balance of zero.
    for (const char* name : {"balance", "balance1"}) {
      if (const std::optional<std::string> b = value(name); b && !b->empty()) {
        const std::optional<long long> cents = amount(*b, name);
        if (!cents) return std::nullopt;
        item.balance = *cents;
      }
    }
    // Has to come before the identity, which is made from item.cents when there is no id.
    if (!postings(item)) return std::nullopt;
    if (const std::optional<std::string> id = value("id"); id && !id->empty()) {
      item.identity = id_identity(*id);
    } else {
      item.identity = content_identity(item.date, item.cents, item.payee);
    }
    return item;
  }

 private:
  // Nothing means that no rule assigns the target; an empty string means that one does but its
  // value came out blank. posting_amount and postings depend on the difference.
  std::optional<std::string> value(const std::string& target) const {
    const auto found = values_.find(target);
    if (found == values_.end()) return std::nullopt;
    return trimmed(record_.interpolated(found->second->value));
  }

  std::nullopt_t fail(const std::string& message) {
    problems_.error(place_, message);
    return std::nullopt;
  }
  bool refuse(const std::string& message) {
    problems_.error(place_, message);
    return false;
  }

  // The cents of an amount text; an error and nothing when it is no amount. Empty gives 0.
  std::optional<long long> amount(const std::string& text, const std::string& what) {
    const AmountReading r = read_amount(text, rules_.decimal_mark);
    if (r.kind == AmountReading::bad) {
      fail("the " + what + " \"" + text + "\" " + r.problem);
      return std::nullopt;
    }
    return r.cents;
  }

  // The amount of one posting from its fields amountN, or amountN-in and amountN-out (a zero
  // counts as empty): nothing when none gives one; false after an error.
  bool posting_amount(const std::string& base, std::optional<long long>& out, bool& given) {
    // given tells that a rule assigns an amount, even a blank one; out then stays empty, which
    // leaves the posting open. When the base field is assigned, -in and -out are not looked at.
    given = false;
    if (const std::optional<std::string> a = value(base)) {
      given = true;
      if (a->empty()) return true;
      const std::optional<long long> cents = amount(*a, base);
      if (!cents) return false;
      out = *cents;
      return true;
    }
    const std::optional<std::string> in = value(base + "-in"), out_text = value(base + "-out");
    if (!in && !out_text) return true;
    given = true;
    std::optional<long long> in_cents, out_cents;
    if (in && !in->empty()) {
      in_cents = amount(*in, base + "-in");
      if (!in_cents) return false;
    }
    if (out_text && !out_text->empty()) {
      out_cents = amount(*out_text, base + "-out");
      if (!out_cents) return false;
    }
    if (in_cents && out_cents && *in_cents != 0 && *out_cents != 0) {
      return refuse("both " + base + "-in (\"" + *in + "\") and " + base + "-out (\"" + *out_text +
                    "\") have an amount");
    }
    // With in 0.00 and out 12.50 the first test fails, as in is zero and out is there, and the
    // result is -1250. With in 0.00 and a blank out the result is 0, which is an amount and not an
    // open posting.
    if (in_cents && (*in_cents != 0 || !out_cents)) {
      out = *in_cents;
    } else if (out_cents) {
      out = -*out_cents;
    }
    return true;
  }

  // The numbers of the postings that assignments name (1 and 2 always).
  std::vector<int> posting_numbers() const {
    std::vector<int> numbers = {1, 2};
    for (const auto& [target, assignment] : values_) {
      // The first digit ends the base and starts the number: amount3-in gives 3, while balance1 is
      // dropped for its base and plain amount for having no digits.
      const std::size_t digits = target.find_first_of("0123456789");
      if (digits == std::string::npos || digits == 0) continue;
      const std::string base = target.substr(0, digits);
      if (base != "amount" && base != "account") continue;
      const int n = std::atoi(target.c_str() + digits);
      if (n > 2 && n <= kMaxPostings) numbers.push_back(n);
    }
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    return numbers;
  }

  // The postings, posting 1 the item's amount and the others its budget codes; false after
  // an error.
  bool postings(BankItem& item) {
    std::map<int, Posting> postings;
    for (const int n : posting_numbers()) {
      const std::string number = std::to_string(n);
      Posting p;
      bool given = false;
      if (!posting_amount("amount" + number, p.cents, given)) return false;
      // The fallback is decided for each posting by itself, so a numbered amount goes before the
      // plain one. A plain amount of -50.00 gives posting 1 -5000 and posting 2 5000, which
      // balance.
      if (!given && n <= 2) {
        // amount, amount-in and amount-out: posting 1's amount and, negated, posting 2's.
        std::optional<long long> legacy;
        if (!posting_amount("amount", legacy, given)) return false;
        if (legacy) p.cents = n == 1 ? *legacy : -*legacy;
      }
      p.present = given;
      if (const std::optional<std::string> account = value("account" + number)) {
        p.account = *account;
        // A blank account drops the posting unless it has an amount, so an account3 filled from an
        // often empty field does not leave an open posting behind.
        p.present = !account->empty() || (given && p.cents.has_value());
      }
      // Posting 1 is kept even when nothing gives it an amount, because it is the account's own
      // side and is read below.
      if (p.present || n == 1) postings[n] = p;
    }
    int missing = 0;
    long long sum = 0;
    for (const auto& [n, p] : postings) {
      if (p.cents) {
        sum += *p.cents;
      } else {
        ++missing;
      }
    }
    if (missing == static_cast<int>(postings.size())) {
      return refuse("no amount: no field or rule gives one");
    }
    if (missing > 1) return refuse("more than one posting without an amount");
    // The one open posting takes what balances the others. With amount1 -50.00, amount2 20.00 and
    // posting 3 open, sum is -3000 and posting 3 gets 3000; sum then becomes 0 so that the check
    // below passes.
    for (auto& [n, p] : postings) {
      if (!p.cents) {
        p.cents = -sum;
        sum = 0;
      }
    }
    if (sum != 0 && postings.size() > 1) {
      return refuse("the postings do not balance: they leave " + formats_cents(sum));
    }
    item.cents = *postings[1].cents;
    for (const auto& [n, p] : postings) {
      if (n > 1) {
        // The sign is turned to the item's side: an expense posting of 2000 is booked as -2000, so
        // that the codes' amounts add up to item.cents.
        item.codes.push_back({budget_code_of(p.account), -*p.cents, budget_code_type(p.account)});
      }
    }
    return true;
  }

  const CsvRules& rules_;
  const RecordView& record_;
  Place place_;
  int this_year_;
  Problems& problems_;
  std::map<std::string, const Assignment*> values_;
};

}  // namespace

// Only the first colon parts group from name, so Expenses:FOOD:OUT gives FOOD:OUT. Asking for the
// type first makes sure that there is a colon to cut at.
std::string budget_code_of(std::string_view account) {
  if (budget_code_type(account) == 0) return {};
  return trimmed(account.substr(account.find(':') + 1));
}

int budget_code_type(std::string_view account) {
  const std::size_t colon = account.find(':');
  if (colon == std::string_view::npos) return 0;
  const std::string group = plat::upper_ascii(account.substr(0, colon));
  const std::string name = plat::upper_ascii(trimmed(account.substr(colon + 1)));
  if (name.empty() || name == "UNKNOWN") return 0;
  return group == "EXPENSES" ? 1 : group == "INCOME" ? 2 : 0;
}

std::vector<BankItem> read_csv(std::string_view bytes, const std::string& file,
                               const CsvRules& rules, int this_year, Problems& problems) {
  const std::string text =
      cp437_text(bytes, rules.encoding.value_or(Encoding::utf8), file, problems);
  const std::vector<CsvRecord> records =
      csv_records(text, separator_for(file, rules), file, problems);
  std::vector<BankItem> items;
  std::size_t width = 0;
  int skipping = 0;
  // skip counts records as csv_records returns them: blank lines are already gone, and a quoted
  // field over several lines is part of one record.
  for (std::size_t r = static_cast<std::size_t>(std::max(rules.skip, 0)); r < records.size(); ++r) {
    if (problems.errors_full()) break;
    const CsvRecord& record = records[r];
    const Place place{file, record.line};
    if (skipping > 0) {
      --skipping;
      continue;
    }
    const RecordView view(record, rules);
    std::vector<const RuleBlock*> matched;
    bool end = false;
    std::optional<int> skip;
    for (const RuleBlock& block : rules.blocks) {
      if (!view.matches(block)) continue;
      matched.push_back(&block);
      end = end || block.end;
      if (!skip && block.skip) skip = block.skip;
    }
    if (end) break;
    if (skip) {
      // The count includes the matching record: skip 3 drops it and leaves 2 for the records after
      // it. A skip of 0 drops nothing, and the record is read as usual.
      skipping = *skip - 1;
      if (*skip > 0) continue;
    }
    // The width comes from the first record that gets this far, so a heading of another width that
    // skip removes does not set it.
    if (width == 0) width = record.fields.size();
    if (record.fields.size() != width) {
      problems.error(place, "a record of " + std::to_string(record.fields.size()) +
                                " fields where the first has " + std::to_string(width));
      continue;
    }
    if (std::optional<BankItem> item =
            ItemMaker(rules, view, matched, place, this_year, problems).make()) {
      items.push_back(std::move(*item));
    }
  }
  // Without newest-first, only a first date strictly after the last counts as backwards, so a file
  // of a single day keeps its order. The reversal turns the items within a day as well, and it
  // comes before number_twins so that the twins are numbered in the final order.
  const bool backwards = items.size() > 1 &&
                         (rules.newest_first || date_before(items.back().date, items.front().date));
  if (backwards) std::reverse(items.begin(), items.end());
  number_twins(items);
  return items;
}

}  // namespace imports
