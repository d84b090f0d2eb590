// Reports 6, 7 and 8: the splits of the marked codes with their subtotals and group totals,
// and the transactions of the payees asked.
#include "reports/lists.h"

#include <array>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/basic_text.h"

namespace reports {
namespace {

// Reports 6 and 8 read the accounts once per marked code. The first pass notes, for each
// marked code, the records that passed the date and payee tests and hold a split of it; no
// record outside those can pass the same tests, so the later passes read just those of
// their code.
class CodeListing {
 public:
  CodeListing(Run& run, const Answers& answers, Listing listing, CodeListRows& rows)
      : run_(run),
        answers_(answers),
        payee_test_(listing == Listing::kPayeesAndCodes && answers.payees.keyword != 1),
        rows_(rows) {}

  void list() {
    const std::vector<int> codes = count_selected_codes(answers_.codes);
    for (int c : codes) codes_named_[answers_.codes.name[c]].push_back(c);
    const bool combined = run_.accounts.combined();
    if (combined) run_.accounts.load_second();
    for (std::size_t n = 0; n < codes.size(); ++n) {
      for (const Account account : {Account::kCurrent, Account::kSecond}) {
        if (account == Account::kSecond && !combined) break;
        const bool listed = n == 0 ? first_pass(codes[n], account) : later_pass(codes[n], account);
        if (!listed) return;
      }
      if (!finish_code(codes[n])) return;
    }
    end_group(true);
  }

 private:
  Run& run_;
  const Answers& answers_;
  const bool payee_test_;
  CodeListRows& rows_;
  std::unordered_map<std::string, std::vector<int>> codes_named_;    // name -> marked codes
  std::array<std::unordered_map<int, std::vector<int>>, 2> booked_;  // account -> code -> records
  // The code being listed and the group (expense, then income): lines and totals.
  int code_lines_ = 0;
  double code_total_ = 0;
  int expense_lines_ = 0, income_lines_ = 0;
  GroupTotal group_;

  static std::size_t slot(Account account) { return account == Account::kSecond ? 1 : 0; }

  bool passes(const formats::Record& t) const {
    return answers_.range.holds(t.date()) && (!payee_test_ || answers_.payees.matches(t.payee()));
  }

  bool books_to(std::string_view split_code, int c) const {
    return split_code != formats::kNoSplit && split_code == answers_.codes.name[c];
  }

  // Every record of the account, noting those that pass under the codes they book to.
  bool first_pass(int c, Account account) {
    const int count = run_.accounts.count(account);
    for (int i = 1; i <= count; ++i) {
      const formats::Record t = run_.accounts.fetch(account, i);
      if (!passes(t)) continue;
      note_booked(t, account, i);
      if (!list_splits(t, account, c)) return false;
    }
    return true;
  }

  void note_booked(const formats::Record& t, Account account, int i) {
    const int splits = t.split_count();
    for (int k = 1; k <= splits; ++k) {
      if (t.split_code(k) == formats::kNoSplit) continue;
      const auto named = codes_named_.find(std::string(t.split_code(k)));
      if (named == codes_named_.end()) continue;
      for (int code : named->second) {
        std::vector<int>& records = booked_[slot(account)][code];
        if (records.empty() || records.back() != i) records.push_back(i);
      }
    }
  }

  bool later_pass(int c, Account account) {
    const auto booked = booked_[slot(account)].find(c);
    if (booked == booked_[slot(account)].end()) return true;
    for (int i : booked->second) {
      if (!list_splits(run_.accounts.fetch(account, i), account, c)) return false;
    }
    return true;
  }

  // The record's splits booked to the code.
  bool list_splits(const formats::Record& t, Account account, int c) {
    const int splits = t.split_count();
    for (int k = 1; k <= splits; ++k) {
      if (books_to(t.split_code(k), c) && !list_split(t, account, c, k)) return false;
    }
    return true;
  }

  // An expense code counts money taken out as positive, an income code money put in.
  double signed_amount(const formats::Record& t, int c, int k) const {
    const double amount = plat::read_number(t.split_amount(k));
    const int type = answers_.codes.type[c];
    const bool negated = (type == run_.settings.expense_type && t.puts_money_in()) ||
                         (type == run_.settings.income_type && t.takes_money_out());
    return negated ? -amount : amount;
  }

  bool list_split(const formats::Record& t, Account account, int c, int k) {
    const double amount = signed_amount(t, c, k);
    if (answers_.codes.type[c] == run_.settings.expense_type) {
      ++expense_lines_;
    } else if (++income_lines_ == 1) {
      // The income codes' splits begin after the expense group's total.
      if (expense_lines_ > 0 && !end_group(false)) return false;
      group_ = GroupTotal{.income = true};
    }
    const ListedSplit split{t.date(),
                            t.number(),
                            t.payee(),
                            t.split_code(k),
                            amount,
                            t.is_cleared(),
                            account == Account::kSecond};
    if (!rows_.split(split)) return false;
    ++code_lines_;
    ++group_.lines;
    code_total_ += amount;
    group_.total += amount;
    return true;
  }

  bool finish_code(int c) {
    const bool listed = rows_.code_end({answers_.codes.name[c], code_lines_, code_total_});
    code_lines_ = 0;
    code_total_ = 0;
    return listed;
  }

  bool end_group(bool last) {
    group_.last = last;
    const bool listed = rows_.group_end(group_);
    group_.lines = 0;
    group_.total = 0;
    return listed;
  }
};

bool kind_named_by_keyword(const formats::Record& t, int keyword) {
  const std::string_view kind = t.kind();
  switch (keyword) {
    case 1:
      return true;
    case 2:
      return kind == "C";
    case 3:
      return kind >= "D";
    case 4:
      return kind == "A";
    case 5:
      return kind == "E";
    default:
      return false;
  }
}

}  // namespace

void code_list_rows(Run& run, const Answers& answers, Listing listing, CodeListRows& rows) {
  CodeListing(run, answers, listing, rows).list();
}

void payee_rows(Run& run, const Answers& answers, PayeeRows& rows) {
  double grand_total = 0;
  const int count = run.accounts.count(Account::kCurrent);
  for (int i = 1; i <= count; ++i) {
    const formats::Record t = run.accounts.fetch(Account::kCurrent, i);
    if (!answers.range.holds(t.date()) || t.is_void()) continue;
    if (!kind_named_by_keyword(t, answers.payees.keyword) && !answers.payees.matches(t.payee())) {
      continue;
    }
    PayeeBlock block{t.date(), t.number(),      t.payee(),      t.memo(),
                     {},       t.split_slots(), t.is_cleared(), plat::read_number(t.amount())};
    for (int k = 1; k <= t.split_slots(); ++k) {
      const std::string_view amount = t.split_amount(k);
      block.splits[k - 1] = {t.split_code(k), amount, plat::read_number(amount) != 0};
    }
    grand_total += block.amount;
    if (!rows.block(block)) return;
  }
  rows.total(grand_total);
}

}  // namespace reports
