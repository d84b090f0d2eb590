// Reports 1, 2 and 3: the budget code summary, the monthly budget code summary and the monthly
// averages. The marked codes' split amounts are added into the code-by-month table in one pass
// over each account; the output reads only the table.
#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "formats/money.h"
#include "platform/basic_text.h"
#include "report/accounts.h"
#include "report/code_list.h"
#include "report/dates.h"
#include "report/keys.h"
#include "report/printer_output.h"
#include "report/report_output.h"
#include "report/reports.h"
#include "report/screen.h"
#include "report/settings.h"

namespace rpt {

namespace {

// Row c = code c of the table (1-201), the row after the last code the totals of report 2's
// group, so that a full table's last code has a row of its own; column m = calendar month m,
// column 0 the code's total over the range.
constexpr int kTotalsRow = formats::kMaxCodes + 1;
using MonthTable = std::array<std::array<double, 13>, kTotalsRow + 1>;

// The labels of report 2's month pieces, indexed 1-12 ("   Jan ").
const std::array<std::string, 13> month_label{"",        "   Jan ", "   Feb ", "   Mar ", "   Apr ",
                                              "   May ", "   Jun ", "   Jul ", "   Aug ", "   Sep ",
                                              "   Oct ", "   Nov ", "   Dec "};

bool expense_code(const CodeTable& codes, int c) {
  return codes.type[c] == settings().expense_type;
}

// The month steps months after the given one, counting on from December to January.
int step_month(int month, int steps) { return ((month - 1 + steps) % 12 + 12) % 12 + 1; }

// The months of the date range from the months alone: a range of more than a year folds onto
// twelve columns.
struct MonthSpan {
  int low = 1;
  int month_columns = 1;

  // The month offset months after the low month.
  int month(int offset) const { return step_month(low, offset); }
  // Lines one code takes in report 2, for the page break before it.
  int block_lines() const {
    return month_columns <= 3 ? 3 : month_columns <= 6 ? 4 : month_columns <= 9 ? 5 : 6;
  }
};

MonthSpan range_months(const DateRange& range) {
  const int month_wrap = range.high_month < range.low_month ? 12 : 0;
  const int month_columns = range.high_month - range.low_month + 1 + month_wrap;
  return {range.low_month, std::clamp(month_columns, 1, 12)};
}

// ---- Reading the accounts

// The marked codes by name, made once per run: a split's code is the first code of the
// table named exactly as its field, and adds only when that code is marked. An open table of
// twice the most codes, as every split of every record is looked up.
class MarkedCodes {
 public:
  explicit MarkedCodes(const CodeTable& table) : table_(table) {
    for (int c = 1; c <= table.total(); ++c) {
      Slot& slot = slot_of(table.name[c]);
      if (slot.code < 0) slot = {table.name[c], table.marked(c) ? c : 0};
    }
  }
  const CodeTable& table() const { return table_; }
  // The marked code of that name, 0 when the first code of that name is not marked or there
  // is none.
  int find(std::string_view split_code) const {
    const int code = slot_of(split_code).code;
    return code < 0 ? 0 : code;
  }

 private:
  struct Slot {
    std::string_view name;  // a view of the table's name
    int code = -1;          // -1: free
  };
  const CodeTable& table_;
  static constexpr std::size_t kSlots = 512;  // a power of two above twice kMaxCodes
  std::array<Slot, kSlots> slots_{};

  static std::size_t hash(std::string_view name) {
    std::uint32_t h = 2166136261u;
    for (const char c : name) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    return h;
  }
  // The slot that holds the name, or the free slot where it would go.
  template <class Self>
  static auto& slot_in(Self& self, std::string_view name) {
    std::size_t i = hash(name) & (kSlots - 1);
    while (self.slots_[i].code >= 0 && self.slots_[i].name != name) i = (i + 1) & (kSlots - 1);
    return self.slots_[i];
  }
  Slot& slot_of(std::string_view name) { return slot_in(*this, name); }
  const Slot& slot_of(std::string_view name) const { return slot_in(*this, name); }
};

// The calendar month of a date text; 0 for a date whose month cannot be one.
int record_month(std::string_view date) {
  const std::size_t at = settings().date_format_day_first ? 3 : 0;
  if (date.size() < at + 2) return 0;
  const char tens = date[at], ones = date[at + 1];
  if (tens >= '0' && tens <= '9' && ones >= '0' && ones <= '9') {
    const int m = (tens - '0') * 10 + (ones - '0');  // two digits, as most dates are
    return m >= 1 && m <= 12 ? m : 0;
  }
  const double m = plat::read_number(date.substr(at, 2));
  return m >= 1 && m <= 12 ? static_cast<int>(m) : 0;
}

// Adds the record's splits to the marked codes' rows. An expense code adds money taken out
// and subtracts money put in; an income code the other way round.
void add_splits(MonthTable& month_table, const DateRange& range, const MarkedCodes& codes,
                const formats::Record& t) {
  if (!range.holds(t.date())) return;
  const int m = record_month(t.date());
  if (m == 0) return;  // a damaged date belongs to no month
  const bool money_out = t.takes_money_out();
  const bool money_in = t.puts_money_in();
  const int splits = t.split_count();
  for (int k = 1; k <= splits; ++k) {
    const int c = codes.find(t.split_code(k));
    if (c == 0) continue;
    const double amount = plat::read_number(t.split_amount(k));
    const double signed_amount =
        (expense_code(codes.table(), c) ? money_out : money_in) ? amount : -amount;
    month_table[c][m] += signed_amount;
    month_table[c][0] += signed_amount;
  }
}

void add_account(MonthTable& month_table, const DateRange& range, int account,
                 const MarkedCodes& codes) {
  show_reading_window();
  const int count = transaction_count(account);
  for (int i = 1; i <= count; ++i) {
    print_at(plat::int_text(i), 0, 9, 42, settings().main_menu_highlite_color);
    add_splits(month_table, range, codes, fetch_transaction(account, i));
  }
}

void read_accounts(MonthTable& month_table, const DateRange& range, const CodeTable& table) {
  const MarkedCodes codes(table);
  add_account(month_table, range, 1, codes);
  if (second_account().account_count == 2) {
    load_second_account();
    add_account(month_table, range, 2, codes);
  }
}

// ---- Output

// Reports 1 and 3: one line per marked code with its amount in the column of its type, then
// the rule and the totals on one page.
void print_code_totals(const MonthTable& month_table, const CodeTable& codes, int months_in_range,
                       bool averages, Output& out) {
  const int months = months_in_range;
  auto shown = [&](double total) { return !averages ? total : months == 0 ? 0.0 : total / months; };
  double expense_total = 0, income_total = 0;
  out.print_page_header();
  for (int c = 1; c <= codes.total(); ++c) {
    if (!codes.marked(c)) continue;
    const bool expense = expense_code(codes, c);
    const bool income = codes.type[c] == settings().income_type;
    const double total = month_table[c][0];
    const std::string expense_column =
        expense ? formats::format_amount(shown(total), 12) : std::string(12, ' ');
    const std::string income_column =
        income ? formats::format_amount(shown(total), 12) : std::string(12, ' ');
    if (expense) expense_total += total;
    if (income) income_total += total;
    out.sink->row_start(codes.name[c]);
    out.sink->row_values(std::span(expense ? &expense_column : &income_column, 1));
    if (!out.print_line(std::string(19, ' ') + codes.name[c] + "    " + expense_column + "   " +
                        income_column)) {
      return;
    }
  }
  out.keep_together = true;
  const bool complete = out.print_line(std::string(32, ' ') + "-------------  -------------") &&
                        out.print_line(std::string(25, ' ') + "Total: " +
                                       formats::format_amount(shown(expense_total), 13) + "  " +
                                       formats::format_amount(shown(income_total), 13));
  out.keep_together = false;
  if (complete) out.sink->table_end(ExportShape::kOneValue, out.title_line_1);
}

// Report 2: each marked code's total and its months in newspaper columns, the expense codes
// with their grand totals, then the income codes on a new page with theirs.
class MonthlySummary {
 public:
  MonthlySummary(MonthTable& month_table, const CodeTable& codes, const DateRange& range,
                 Output& out)
      : month_table_(month_table), codes_(codes), span_(range_months(range)), out_(out) {}

  void print() {
    for (int c = 1; c <= codes_.total(); ++c) {
      if (codes_.marked(c) && !print_code(c)) return;
    }
    if (print_grand_totals()) out_.sink->table_end(ExportShape::kTwelveMonths, out_.title_line_1);
  }

 private:
  // The group being printed, the marked codes met so far by type, and the month texts of the
  // code or the group totals being printed (1-12).
  struct State {
    const char* group_word = "Expense";
    int expense_count = 0, income_count = 0;
    std::array<std::string, 13> month_cell;
  };
  MonthTable& month_table_;
  const CodeTable& codes_;
  MonthSpan span_;
  Output& out_;
  State state_;
  std::array<double, 13>& totals_ = month_table_[kTotalsRow];

  bool page_full() const {
    return out_.line_number > settings().lines_per_page - span_.block_lines();
  }

  void start_income_group() {
    state_.group_word = "Income";
    out_.header_line_1 = std::string(17, ' ') + state_.group_word;
  }

  bool print_code(int c) {
    if (expense_code(codes_, c)) {
      ++state_.expense_count;
    } else {
      ++state_.income_count;
    }
    if (codes_.type[c] == settings().income_type && state_.income_count == 1) {
      if (state_.expense_count > 0 && !print_grand_totals()) return false;
      start_income_group();
      if (state_.expense_count > 0) out_.print_page_header();  // the income codes begin a new page
      totals_.fill(0.0);
    }
    totals_[0] += month_table_[c][0];
    if (page_full()) out_.print_page_header();
    out_.sink->row_start(codes_.name[c]);
    if (!out_.print_line("   " + codes_.name[c] + "     " + settings().currency_symbol +
                         formats::format_amount(month_table_[c][0], 13))) {
      return false;
    }
    for (int offset = 0; offset < span_.month_columns; ++offset) {
      totals_[span_.month(offset)] += month_table_[c][span_.month(offset)];
    }
    fill_month_cells(month_table_[c]);
    return print_month_block(false);
  }

  void fill_month_cells(const std::array<double, 13>& row) {
    for (std::string& cell : state_.month_cell) cell.assign(13, ' ');
    for (int offset = 0; offset < span_.month_columns; ++offset) {
      state_.month_cell[span_.month(offset)] = formats::format_amount(row[span_.month(offset)], 13);
    }
  }

  // Up to three months a line; from four months on the line r holds the months r, r + s and
  // r + 2s after the low month, s being the number of lines.
  bool print_month_block(bool grand_totals) {
    const int lines = span_.month_columns < 4 ? 1 : (span_.month_columns + 2) / 3;
    for (int r = 0; r < lines; ++r) {
      std::string text = "   ";
      for (int offset = r; offset < span_.month_columns; offset += lines) {
        const int m = span_.month(offset);
        text += month_label[m] + settings().currency_symbol + "  " + state_.month_cell[m];
      }
      if (!out_.print_line(std::move(text))) return false;
    }
    out_.print_blank_line();
    if (!grand_totals) out_.sink->row_values(std::span(state_.month_cell).subspan(1));
    return true;
  }

  // The group's grand totals; a group of one code has none.
  bool print_grand_totals() {
    if (page_full()) out_.print_page_header();
    const bool expense_group = std::string_view(state_.group_word) == "Expense";
    if (expense_group && state_.expense_count < 2) {
      for (int i = 0; i < 3; ++i) out_.print_blank_line();
      return true;
    }
    if (!expense_group && state_.income_count < 2) return true;
    if (!out_.print_line("   " + std::string(69, '=')) ||
        !out_.print_line("   " + std::string(state_.group_word) + " Grand totals:  " +
                         settings().currency_symbol + formats::format_amount(totals_[0], 13))) {
      return false;
    }
    fill_month_cells(totals_);
    return print_month_block(true);
  }
};

void set_titles(Summary summary, const DateRange& range, Output& out) {
  const bool monthly = summary == Summary::kMonthly;
  out.title_line_1 = summary == Summary::kTotals     ? "Budget Code Summary"
                     : summary == Summary::kAverages ? "Monthly Budget Code Averages"
                                                     : "Monthly Budget Code Summary";
  out.title_line_2 = range.low_date + " to " + range.high_date;
  out.title_line_3 = settings().account_title;
  const SecondAccount& second = second_account();
  if (!second.second_name.empty()) out.title_line_3 += " & " + second.second_description;
  if (monthly) {
    out.header_line_1 = std::string(17, ' ') + "Expense";
    out.header_line_2 = "Budget Code      Amounts";
    out.header_line_3 = std::string(69, '-');
    out.report_indent = 3;
  } else {
    out.header_line_1 = "                Expense         Income";
    out.header_line_2 = "Budget Code      Amount         Amount";
    out.header_line_3 = "-----------   ------------   ------------";
    out.report_indent = 19;
  }
}

}  // namespace

void budget_summary(const Answers& answers, Summary summary, Output& out) {
  const DateRange& range = answers.range;
  const bool monthly = summary == Summary::kMonthly;
  set_titles(summary, range, out);
  out.line_number = 1000;
  MonthTable month_table{};

  clear_screen_filled();
  out.ask_destination();
  if (!out.sink) return;  // left with Esc
  out.sink->table_header(monthly ? ExportShape::kTwelveMonths : ExportShape::kOneValue,
                         static_cast<int>(count_selected_codes(answers.codes).size()));

  clear_screen_filled();
  read_accounts(month_table, range, answers.codes);
  clear_screen_plain();
  locate(24, 1);
  if (monthly) {
    MonthlySummary(month_table, answers.codes, range, out).print();
  } else {
    print_code_totals(month_table, answers.codes, range.months_in_range,
                      summary == Summary::kAverages, out);
  }
  out.end_report();
}

}  // namespace rpt
