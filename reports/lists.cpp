// Reports 6, 7 and 8: the splits of the marked codes with their subtotals and group totals,
// and the transactions of the payees asked.
#include "reports/lists.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "platform/basic_text.h"
#include "reports/code_names.h"

namespace reports {
namespace {

// Reports 6 and 8 list the marked codes one after the other, each with the splits booked to
// it from both accounts in date order. The accounts are read once: the few fields a listed
// split shows are kept once for each record that has a split to list, and the splits of every
// marked code, each with its record's place and its amount, as they are found; they are listed
// code by code afterwards.
class CodeListing {
 public:
  CodeListing(const Run& run, Listing listing, CodeListRows& rows)
      : run_(run),
        answers_(run.answers),
        payee_test_(listing == Listing::kPayeesAndCodes && run.answers.payees.keyword != 1),
        rows_(rows),
        names_(run.answers.codes),
        booked_(formats::kMaxCodes + 1) {}

  void list() {
    // Both accounts are counted (opened) before either is read, a second account first.
    const int second_count = run_.accounts.combined() ? run_.accounts.count(Account::kSecond) : 0;
    const int current_count = run_.accounts.count(Account::kCurrent);
    read_account(Account::kCurrent, current_count);
    read_account(Account::kSecond, second_count);
    for (const int c : count_selected_codes(answers_.codes)) {
      for (const Booked& b : booked_[static_cast<std::size_t>(c)]) {
        if (!list_split(b, c)) return;
      }
      if (!finish_code(c)) return;
    }
    end_group(true);
  }

 private:
  // A record with a split to list: its number, date and payee, the direction of its money,
  // and its marks.
  struct Kept {
    std::array<char, 48> fields;  // number (8), date (8), payee (32)
    bool money_in, money_out;
    bool cleared;
    bool second_account;
  };
  // A split booked to a marked code: its record among the kept ones, the amount it holds.
  struct Booked {
    std::size_t record;
    double stored;
  };

  const Run& run_;
  const Answers& answers_;
  const bool payee_test_;
  const RecordDates dates_{answers_.range};
  CodeListRows& rows_;
  const CodeNames names_;
  std::vector<Kept> kept_;
  std::vector<std::vector<Booked>> booked_;  // by code
  // The code being listed and the group (expense, then income): lines and totals.
  int code_lines_ = 0;
  double code_total_ = 0;
  int expense_lines_ = 0, income_lines_ = 0;
  GroupTotal group_;

  bool passes(const formats::Record& t) const {
    return dates_.holds(t.date()) && (!payee_test_ || answers_.payees.matches(t.payee()));
  }

  void read_account(Account account, int count) {
    for (int i = 1; i <= count; ++i) {
      const formats::Record t = run_.accounts.fetch(account, i);
      if (passes(t)) keep_splits(t, account);
    }
  }

  // Every split of the record under each marked code of its name; a blank code is none.
  void keep_splits(const formats::Record& t, Account account) {
    const int splits = t.split_count();
    bool record_kept = false;
    for (int k = 1; k <= splits; ++k) {
      const std::string_view code = t.split_code(k);
      if (code == formats::kNoSplit) continue;
      for (int c = names_.first(code); c != 0; c = names_.next(c)) {
        if (!answers_.codes.marked(c)) continue;
        if (!record_kept) {
          Kept& r = kept_.emplace_back();
          put<8>(r.fields, 0, t.number());
          put<8>(r.fields, 8, t.date());
          put<32>(r.fields, 16, t.payee());
          r.money_in = t.puts_money_in();
          r.money_out = t.takes_money_out();
          r.cleared = t.is_cleared();
          r.second_account = account == Account::kSecond;
          record_kept = true;
        }
        booked_[static_cast<std::size_t>(c)].push_back(
            {kept_.size() - 1, plat::read_number(t.split_amount(k))});
      }
    }
  }

  // A record's field of kWidth characters, copied as a block of that size.
  template <std::size_t kWidth>
  static void put(std::array<char, 48>& fields, std::size_t at, std::string_view text) {
    if (text.size() >= kWidth) {
      std::memcpy(fields.data() + at, text.data(), kWidth);
    } else {
      std::memcpy(fields.data() + at, text.data(), text.size());
    }
  }

  // An expense code counts money taken out as positive, an income code money put in.
  double signed_amount(const Kept& r, int c, double amount) const {
    const int type = answers_.codes.type[c];
    const bool negated = (type == run_.account.expense_type && r.money_in) ||
                         (type == run_.account.income_type && r.money_out);
    return negated ? -amount : amount;
  }

  bool list_split(const Booked& b, int c) {
    if (answers_.codes.type[c] == run_.account.expense_type) {
      ++expense_lines_;
    } else if (++income_lines_ == 1) {
      // The income codes' splits begin after the expense group's total.
      if (expense_lines_ > 0 && !end_group(false)) return false;
      group_ = GroupTotal{.income = true};
    }
    const Kept& r = kept_[b.record];
    const std::string_view fields(r.fields.data(), r.fields.size());
    const double amount = signed_amount(r, c, b.stored);
    const ListedSplit split{fields.substr(8, 8),
                            fields.substr(0, 8),
                            fields.substr(16, 32),
                            answers_.codes.name[c],
                            amount,
                            r.money_in ? b.stored : -b.stored,
                            r.cleared,
                            r.second_account,
                            group_.income};
    if (!rows_.split(split)) return false;
    ++code_lines_;
    ++group_.lines;
    code_total_ += amount;
    group_.total += amount;
    return true;
  }

  bool finish_code(int c) {
    const bool listed =
        rows_.code_end({answers_.codes.name[c], code_lines_, code_total_, group_.income});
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

void code_list_rows(const Run& run, Listing listing, CodeListRows& rows) {
  CodeListing(run, listing, rows).list();
}

void payee_rows(const Run& run, PayeeRows& rows) {
  const Answers& answers = run.answers;
  const RecordDates dates(answers.range);
  double grand_total = 0;
  const int count = run.accounts.count(Account::kCurrent);
  for (int i = 1; i <= count; ++i) {
    const formats::Record t = run.accounts.fetch(Account::kCurrent, i);
    if (!dates.holds(t.date()) || t.is_void()) continue;
    if (!kind_named_by_keyword(t, answers.payees.keyword) && !answers.payees.matches(t.payee())) {
      continue;
    }
    PayeeBlock block{t.date(),
                     t.number(),
                     t.payee(),
                     t.memo(),
                     {},
                     t.split_slots(),
                     t.is_cleared(),
                     t.puts_money_in(),
                     plat::read_number(t.amount())};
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
