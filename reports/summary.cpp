// Reports 1, 2 and 3: the marked codes' split amounts added into a code-by-month table in one
// pass over each account, then the totals, the averages or the monthly groups read from it.
#include "reports/summary.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "platform/basic_text.h"
#include "reports/code_names.h"

namespace reports {
namespace {

// Row c = code c of the table (1-201).
using MonthTable = std::array<MonthAmounts, formats::kMaxCodes + 1>;

// The calendar month of a date text; 0 for a date whose month cannot be one.
int record_month(std::string_view date, bool day_first) {
  const std::size_t at = day_first ? 3 : 0;
  if (date.size() < at + 2) return 0;
  const char tens = date[at], ones = date[at + 1];
  if (tens >= '0' && tens <= '9' && ones >= '0' && ones <= '9') {
    const int m = (tens - '0') * 10 + (ones - '0');  // two digits, as most dates are
    return m >= 1 && m <= 12 ? m : 0;
  }
  const double m = plat::read_number(date.substr(at, 2));
  return m >= 1 && m <= 12 ? static_cast<int>(m) : 0;
}

class CodeReading {
 public:
  CodeReading(const Run& run, ReadProgress* progress)
      : run_(run), answers_(run.answers), names_(run.answers.codes), progress_(progress) {}

  // The current account, then the second when combined. The current account's reading
  // window shows before its file is opened (by its count), the second account is loaded (by
  // its count) before its window shows.
  const MonthTable& read() {
    if (progress_) progress_->account_started();
    read_records(Account::kCurrent, run_.accounts.count(Account::kCurrent));
    if (run_.accounts.combined()) {
      const int count = run_.accounts.count(Account::kSecond);
      if (progress_) progress_->account_started();
      read_records(Account::kSecond, count);
    }
    return table_;
  }

 private:
  const Run& run_;
  const Answers& answers_;
  const RecordDates dates_{answers_.range};
  const CodeNames names_;
  ReadProgress* progress_;
  MonthTable table_{};

  void read_records(Account account, int count) {
    for (int i = 1; i <= count; ++i) {
      if (progress_) progress_->record_read(i);
      add_splits(run_.accounts.fetch(account, i));
    }
    if (progress_) progress_->account_read(count);
  }

  // An expense code adds money taken out and subtracts money put in; any other code the other
  // way round.
  void add_splits(const formats::Record& t) {
    if (!dates_.holds(t.date())) return;
    const int m = record_month(t.date(), answers_.range.day_first);
    if (m == 0) return;  // a damaged date belongs to no month
    const bool money_out = t.takes_money_out();
    const bool money_in = t.puts_money_in();
    const int splits = t.split_count();
    for (int k = 1; k <= splits; ++k) {
      // The first code of that name adds, when it is marked.
      const int c = names_.first(t.split_code(k));
      if (c == 0 || !answers_.codes.marked(c)) continue;
      const double amount = plat::read_number(t.split_amount(k));
      const bool expense = answers_.codes.type[c] == run_.account.expense_type;
      const double signed_amount = (expense ? money_out : money_in) ? amount : -amount;
      table_[c][m] += signed_amount;
      table_[c][0] += signed_amount;
    }
  }
};

int step_month(int month, int steps) { return ((month - 1 + steps) % 12 + 12) % 12 + 1; }

}  // namespace

int MonthSpan::month(int offset) const { return step_month(low, offset); }

bool MonthSpan::holds(int m) const { return (m - low + 12) % 12 < month_columns; }

int MonthSpan::block_lines() const {
  return month_columns <= 3 ? 3 : month_columns <= 6 ? 4 : month_columns <= 9 ? 5 : 6;
}

MonthSpan range_months(const DateRange& range) {
  const int month_wrap = range.high_month < range.low_month ? 12 : 0;
  const int month_columns = range.high_month - range.low_month + 1 + month_wrap;
  return {range.low_month, std::clamp(month_columns, 1, 12)};
}

ExportValue export_value(const CodeTotal& code) {
  return code.expense || code.income ? ExportValue(code.shown) : std::nullopt;
}

std::array<ExportValue, 12> export_months(const MonthSpan& span, const MonthAmounts& amounts) {
  std::array<ExportValue, 12> months;
  for (int m = 1; m <= 12; ++m) {
    if (span.holds(m)) months[static_cast<std::size_t>(m - 1)] = amounts[m];
  }
  return months;
}

CodeTotals code_totals(const Run& run, bool averages, ReadProgress* progress) {
  const Answers& answers = run.answers;
  CodeReading reading(run, progress);
  const MonthTable& table = reading.read();
  CodeTotals totals;
  totals.averages = averages;
  totals.months_in_range = answers.range.months_in_range;
  const int months = totals.months_in_range;
  auto shown = [&](double total) { return !averages ? total : months == 0 ? 0.0 : total / months; };
  for (const int c : count_selected_codes(answers.codes)) {
    CodeTotal code;
    code.name = answers.codes.name[c];
    code.expense = answers.codes.type[c] == run.account.expense_type;
    code.income = answers.codes.type[c] == run.account.income_type;
    code.total = table[c][0];
    code.shown = shown(code.total);
    if (code.expense) totals.expense_total += code.total;
    if (code.income) totals.income_total += code.total;
    totals.codes.push_back(std::move(code));
  }
  totals.shown_expense = shown(totals.expense_total);
  totals.shown_income = shown(totals.income_total);
  return totals;
}

MonthlySummary monthly_summary(const Run& run, ReadProgress* progress) {
  const Answers& answers = run.answers;
  CodeReading reading(run, progress);
  const MonthTable& table = reading.read();
  MonthlySummary summary;
  summary.span = range_months(answers.range);
  summary.groups.emplace_back();
  // The marked codes met so far by type: an expense code counts as one, any other as an
  // income code.
  int expense_count = 0, income_count = 0;
  auto close_group = [&] {
    MonthlyGroup& g = summary.groups.back();
    g.totals_shown = g.income ? income_count >= 2 : expense_count >= 2;
  };
  for (const int c : count_selected_codes(answers.codes)) {
    const bool expense = answers.codes.type[c] == run.account.expense_type;
    if (expense) {
      ++expense_count;
    } else {
      ++income_count;
    }
    if (answers.codes.type[c] == run.account.income_type && income_count == 1) {
      // The income group begins: after an expense group of its own, or as the first.
      if (expense_count > 0) {
        close_group();
        summary.groups.emplace_back();
      }
      summary.groups.back().income = true;
    }
    MonthlyGroup& group = summary.groups.back();
    MonthlyCode& code = group.codes.emplace_back();
    code.name = answers.codes.name[c];
    code.expense = expense;
    code.amounts = table[c];
    group.totals[0] += table[c][0];
    for (int offset = 0; offset < summary.span.month_columns; ++offset) {
      const int m = summary.span.month(offset);
      group.totals[m] += table[c][m];
    }
  }
  close_group();
  return summary;
}

}  // namespace reports
