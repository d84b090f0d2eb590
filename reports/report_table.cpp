// Each report's rows as table rows, from the same values and row visitors the text is made of.
#include "reports/report_table.h"

#include <array>
#include <utility>

#include "formats/dates.h"
#include "platform/basic_text.h"
#include "platform/cp437.h"
#include "reports/activity.h"
#include "reports/catalogue.h"
#include "reports/lists.h"
#include "reports/registers.h"
#include "reports/report_text.h"
#include "reports/summary.h"

namespace reports {
namespace {

// A field's text without its padding, in UTF-8.
std::string text_of(std::string_view cp437) {
  // Only blanks count as padding, and those inside the text stay. "  RENT  " has its first other
  // character at 2 and its last at 5, so 5 - 2 + 1 = 4 characters are taken.
  const std::size_t first = cp437.find_first_not_of(' ');
  // An empty or all-blank field ends here; without this, substr would be asked to start at npos
  // and would throw.
  if (first == std::string_view::npos) return {};
  return plat::cp437_to_utf8(cp437.substr(first, cp437.find_last_not_of(' ') - first + 1));
}

Cell text_cell(std::string_view cp437) { return Cell::of_text(text_of(cp437)); }

// The account's file name without directory and extension.
std::string file_base(const std::string& dos_name) {
  // A drive's colon ends the directory part as a slash does, so "C:\BOOKS\HOME.DTA" and
  // "C:HOME.DTA" both leave "HOME.DTA".
  const std::size_t start = dos_name.find_last_of("\\:/");
  std::string base = start == std::string::npos ? dos_name : dos_name.substr(start + 1);
  // Looked for only after the directory is cut off, so a dot in a directory's name does no harm.
  // Only the last extension goes: "A.B.DTA" becomes "A.B", and a name without a dot stays whole.
  const std::size_t dot = base.rfind('.');
  if (dot != std::string::npos) base.resize(dot);
  return plat::cp437_to_utf8(base);
}

// Turns date texts into ISO dates: the two-digit year in its century by this_year.
class Dates {
 public:
  Dates(bool day_first, int this_year) : day_first_(day_first), this_year_(this_year) {}
  // A date text that is no date stays as it stands.
  std::string iso(std::string_view date) const {
    std::optional<formats::DateParts> d = formats::parse_date(date, day_first_);
    // The length is that of the field with its padding. A text of another length is kept as text
    // even when parse_date accepts it, and what is kept is trimmed and converted like other
    // fields.
    if (!d || date.size() != 8) return text_of(date);
    // The century has to be settled before iso_date writes the year out.
    d->year = formats::year_with_century(d->year, this_year_);
    return formats::iso_date(*d);
  }
  Cell cell(std::string_view date) const { return Cell::of_text(iso(date)); }

 private:
  bool day_first_;
  int this_year_;
};

// Counted from 0, so month m of 1 to 12 is kMonths[m - 1]. The texts serve as column names as they
// stand and, with a capital, as labels.
const std::array<const char*, 12> kMonths = {"jan", "feb", "mar", "apr", "may", "jun",
                                             "jul", "aug", "sep", "oct", "nov", "dec"};

// The last value tells the two kinds of column apart: false for text, true for amounts.
Column text_column(const char* name, const char* label) { return {name, label, false}; }
Column amount_column(const char* name, const char* label) { return {name, label, true}; }

// Reports 1 and 3: a code's amount in the column of its type.
void code_totals_rows(const CodeTotals& totals, TableRows& out) {
  // The columns go out before the first row, and every row below must give its five cells in this
  // order, with an empty Cell where it has nothing to say.
  out.columns({text_column("row", "Row"), text_column("code", "Budget Code"),
               text_column("type", "Type"), amount_column("expense", "Expense"),
               amount_column("income", "Income")});
  for (const CodeTotal& c : totals.codes) {
    // The type and the two amounts are decided separately. A code with neither flag gets an empty
    // type and no amount; one with both would be called "expense" and show its amount in both
    // columns.
    out.row({Cell::of_text("code"), text_cell(c.name),
             Cell::of_text(c.expense  ? "expense"
                           : c.income ? "income"
                                      : ""),
             c.expense ? Cell::of_amount(c.shown) : Cell{},
             c.income ? Cell::of_amount(c.shown) : Cell{}});
  }
  // The totals are those code_totals worked out; nothing is added up from the rows here.
  out.row({Cell::of_text("total"), Cell{}, Cell{}, Cell::of_amount(totals.shown_expense),
           Cell::of_amount(totals.shown_income)});
}

// Report 2: each code's total and the months of the range, and a group's grand totals where
// the text prints them.
void monthly_rows(const MonthlySummary& summary, TableRows& out) {
  // Four fixed columns and twelve months make 16, whatever the range is, so the table's shape does
  // not depend on the answers.
  std::vector<Column> columns = {text_column("row", "Row"), text_column("group", "Group"),
                                 text_column("code", "Budget Code"),
                                 amount_column("total", "Total")};
  for (int m = 1; m <= 12; ++m) {
    std::string label = kMonths[m - 1];
    label[0] = plat::upper_ascii(label[0]);
    columns.push_back({kMonths[m - 1], label, true});
  }
  out.columns(columns);
  // Makes the rows of codes and of totals alike. In the amounts, element 0 is the total and 1 to
  // 12 are the months; an empty name leaves the code's cell blank, which is how a total row is
  // asked for.
  const auto row = [&](const char* kind, bool income, std::string_view name,
                       const MonthAmounts& amounts) {
    std::vector<Cell> cells = {Cell::of_text(kind), Cell::of_text(income ? "income" : "expense"),
                               name.empty() ? Cell{} : text_cell(name),
                               Cell::of_amount(amounts[0])};
    for (int m = 1; m <= 12; ++m) {
      // A month outside the range gets a blank cell, not a 0, and still takes its place so that
      // later months stay under their own columns.
      cells.push_back(summary.span.holds(m) ? Cell::of_amount(amounts[m]) : Cell{});
    }
    out.row(cells);
  };
  for (const MonthlyGroup& g : summary.groups) {
    for (const MonthlyCode& c : g.codes) row("code", g.income, c.name, c.amounts);
    if (g.totals_shown) row("total", g.income, "", g.totals);
  }
}

// Report 4: the amount negative when it takes money out.
class RegisterTable : public RegisterRows {
 public:
  // Making the object already sends the columns, so it must be made before register_rows sends its
  // first row. The dates and the sink are kept by reference and must outlive it.
  RegisterTable(const Dates& dates, TableRows& out) : dates_(dates), out_(out) {
    out_.columns({text_column("row", "Row"), text_column("date", "Date"),
                  text_column("number", "Number"), text_column("payee", "Pay to Order of"),
                  amount_column("amount", "Amount"), amount_column("balance", "Balance"),
                  text_column("cleared", "C")});
  }
  bool beginning_balance(double balance) override {
    out_.row({Cell::of_text("opening"), Cell{}, Cell{}, Cell{}, Cell{}, Cell::of_amount(balance),
              Cell{}});
    return true;
  }
  bool line(const RegisterLine& l) override {
    // The value comes without a sign, and money_in decides it: a check of 25 is shown as -25, a
    // deposit of 25 as 25. The balance already carries its own sign.
    out_.row({Cell::of_text("transaction"), dates_.cell(l.date), text_cell(l.number),
              text_cell(l.payee), Cell::of_amount(l.money_in ? l.value : -l.value),
              Cell::of_amount(l.balance), Cell::of_flag(l.cleared)});
    return true;
  }

 private:
  const Dates& dates_;
  TableRows& out_;
};

// Report 5: checks negative in the check column, deposits in the deposit column.
class UnclearedTable : public UnclearedRows {
 public:
  UnclearedTable(const Dates& dates, TableRows& out) : dates_(dates), out_(out) {
    out_.columns({text_column("row", "Row"), text_column("date", "Date"),
                  text_column("number", "Number"), text_column("payee", "Pay to Order of"),
                  amount_column("check", "Check"), amount_column("deposit", "Deposit")});
  }
  bool line(const UnclearedLine& l) override {
    // Exactly one of the last two cells is filled, so a transaction never counts in both columns.
    out_.row({Cell::of_text("transaction"), dates_.cell(l.date), text_cell(l.number),
              text_cell(l.payee), l.deposit ? Cell{} : Cell::of_amount(-l.value),
              l.deposit ? Cell::of_amount(l.value) : Cell{}});
    return true;
  }
  void totals(const UnclearedTotals& totals) override {
    // uncleared_rows adds the checks up as positive numbers, so the total is negated here to agree
    // with the lines above it: checks of 30 and 20 stand as -30 and -20, their total as -50.
    out_.row({Cell::of_text("total"), Cell{}, Cell{}, Cell{}, Cell::of_amount(-totals.checks),
              Cell::of_amount(totals.deposits)});
  }

 private:
  const Dates& dates_;
  TableRows& out_;
};

// Reports 6 and 8: each row as it comes, with the group it is counted in.
class CodeListTable : public CodeListRows {
 public:
  // The order of the names matters: split picks element 0 for the current account and element 1
  // for the second.
  CodeListTable(const Dates& dates, std::string current, std::string second, TableRows& out)
      : dates_(dates), out_(out), accounts_{std::move(current), std::move(second)} {
    out_.columns({text_column("row", "Row"), text_column("group", "Group"),
                  text_column("code", "Code"), text_column("account", "Account"),
                  text_column("date", "Date"), text_column("number", "Number"),
                  text_column("payee", "Payee"), amount_column("amount", "Amount"),
                  text_column("cleared", "C")});
  }
  bool split(const ListedSplit& s) override {
    out_.row({Cell::of_text("split"), group(s.income_group), text_cell(s.code),
              Cell::of_text(accounts_[s.second_account ? 1 : 0]), dates_.cell(s.date),
              text_cell(s.number), text_cell(s.payee), Cell::of_amount(s.amount),
              Cell::of_flag(s.cleared)});
    return true;
  }
  bool code_end(const CodeSubtotal& subtotal) override {
    // A code with a single line gets no subtotal. The answer is true either way, so leaving out
    // the row does not stop the listing.
    if (subtotal.lines > 1) {
      out_.row({Cell::of_text("subtotal"), group(subtotal.income_group), text_cell(subtotal.name),
                Cell{}, Cell{}, Cell{}, Cell{}, Cell::of_amount(subtotal.total), Cell{}});
    }
    return true;
  }
  bool group_end(const GroupTotal& total) override {
    // Held to the same rule as a code's subtotal: the row appears only when more than one line was
    // counted.
    if (total.lines > 1) {
      out_.row({Cell::of_text("total"), group(total.income), Cell{}, Cell{}, Cell{}, Cell{}, Cell{},
                Cell::of_amount(total.total), Cell{}});
    }
    return true;
  }

 private:
  static Cell group(bool income) { return Cell::of_text(income ? "income" : "expense"); }

  const Dates& dates_;
  TableRows& out_;
  std::array<std::string, 2> accounts_;
};

// Report 7: a row for each split the block prints (the first always), each with the
// transaction's date, number, payee, memo and cleared mark; the amounts as the splits hold them.
class PayeeTable : public PayeeRows {
 public:
  PayeeTable(const Dates& dates, TableRows& out) : dates_(dates), out_(out) {
    out_.columns({text_column("row", "Row"), text_column("date", "Date"),
                  text_column("number", "Number"), text_column("payee", "Payee"),
                  text_column("memo", "Memo"), text_column("code", "Code"),
                  amount_column("amount", "Amount"), text_column("cleared", "C")});
  }
  bool block(const PayeeBlock& b) override {
    for (int k = 0; k < b.split_slots; ++k) {
      const PayeeSplit& s = b.splits[static_cast<std::size_t>(k)];
      // An unused slot is passed over, not taken as the end, so a used one after it still gets its
      // row.
      if (k > 0 && !s.used) continue;
      // The transaction's fields are repeated on each split's row, so a row can be read by itself.
      // A blank amount field gives an empty cell; read as a number it would look like an amount of
      // 0.
      out_.row({Cell::of_text("split"), dates_.cell(b.date), text_cell(b.number),
                text_cell(b.payee), text_cell(b.memo), text_cell(s.code),
                text_of(s.amount).empty() ? Cell{} : Cell::of_amount(plat::read_number(s.amount)),
                Cell::of_flag(b.cleared)});
    }
    return true;
  }
  void total(double grand_total) override {
    // The grand total comes from payee_rows and stands in the amount column, the seventh of the
    // eight cells.
    out_.row({Cell::of_text("total"), Cell{}, Cell{}, Cell{}, Cell{}, Cell{},
              Cell::of_amount(grand_total), Cell{}});
  }

 private:
  const Dates& dates_;
  TableRows& out_;
};

// Report 9: the entries as read, their words without padding.
class ActivityTable : public ActivityRows {
 public:
  ActivityTable(const Dates& dates, TableRows& out) : dates_(dates), out_(out) {
    out_.columns({text_column("row", "Row"), text_column("action", "Action"),
                  text_column("type", "Type"), text_column("number", "Number"),
                  text_column("date", "Dated"), text_column("payee", "Payee or Source"),
                  amount_column("amount", "Amount")});
  }
  bool entry(const ActivityEntry& e) override {
    // As in report 7, an amount field of blanks becomes an empty cell and is not read as a number.
    out_.row({Cell::of_text("entry"), text_cell(action_word(e.action)),
              text_cell(type_word(e.type)), text_cell(e.number), dates_.cell(e.date),
              text_cell(e.payee),
              text_of(e.amount).empty() ? Cell{} : Cell::of_amount(plat::read_number(e.amount))});
    return true;
  }

 private:
  const Dates& dates_;
  TableRows& out_;
};

}  // namespace

void report_table(int report, Run& run, const Answers& answers, int this_year, TableRows& out) {
  // Declared ahead of the switch because the table objects below hold a reference to it while
  // their rows are made.
  const Dates dates(run.settings.dates.date_format_day_first, this_year);
  // A number without a case falls through with nothing sent, not even the columns.
  switch (report) {
    case 1:
    case 3:
      // Reports 1 and 3 share their columns and rows; only the flag passed to code_totals differs.
      code_totals_rows(code_totals(run, answers, report == 3), out);
      return;
    case 2:
      monthly_rows(monthly_summary(run, answers), out);
      return;
    case 4: {
      RegisterTable rows(dates, out);
      register_rows(run, answers.range, rows);
      return;
    }
    case 5: {
      UnclearedTable rows(dates, out);
      uncleared_rows(run, answers.range, rows);
      return;
    }
    case 6:
    case 8: {
      // Both file names are handed over whether or not a second account is combined; the second
      // shows only on splits marked as coming from that account.
      CodeListTable rows(dates, file_base(run.settings.account.account_file),
                         file_base(run.accounts.second().second_dta), out);
      code_list_rows(run, answers, report == 6 ? Listing::kCodes : Listing::kPayeesAndCodes, rows);
      return;
    }
    case 7: {
      PayeeTable rows(dates, out);
      payee_rows(run, answers, rows);
      return;
    }
    case 9: {
      ActivityTable rows(dates, out);
      activity_rows(run, rows);
      return;
    }
  }
}

ReportHeading report_heading(int report, const Run& run, const Answers& answers, int this_year) {
  const ReportKind* kind = find_report_kind(report);
  ReportHeading h;
  // An unknown report gives the heading as constructed, with its report number not set, and raises
  // nothing.
  if (!kind) return h;
  h.report = report;
  const PageTitles titles = report_titles(report, run, answers.range);
  h.title = plat::cp437_to_utf8(titles.title_1);
  h.subtitle = plat::cp437_to_utf8(titles.title_2);
  h.account_line = plat::cp437_to_utf8(titles.title_3);
  h.accounts.push_back({file_base(run.settings.account.account_file),
                        plat::cp437_to_utf8(run.settings.account.account_title)});
  // Both must hold: the report is one that combines accounts, and this run has a second one. The
  // current account has been added before, so it stays first in the list.
  if (kind->combines && run.accounts.combined()) {
    h.accounts.push_back({file_base(run.accounts.second().second_dta),
                          plat::cp437_to_utf8(run.accounts.second().second_description)});
  }
  if (kind->asks_dates) {
    const Dates dates(run.settings.dates.date_format_day_first, this_year);
    // The ends of the range go through the same conversion as the rows' dates, so an answer that
    // is no date appears here as typed, trimmed.
    h.from = dates.iso(answers.range.low_date);
    h.to = dates.iso(answers.range.high_date);
  } else {
    // For a report that asks for no dates, the second title set above is dropped, and from and to
    // keep their initial values.
    h.subtitle.clear();
  }
  if (kind->asks_codes) {
    // The list is created before the loop, so a question answered with no codes gives an empty
    // list, distinct from a report that does not ask.
    h.codes.emplace();
    for (const int c : count_selected_codes(answers.codes)) {
      h.codes->push_back(text_of(answers.codes.name[static_cast<std::size_t>(c)]));
    }
  }
  if (kind->asks_payees) {
    h.payees.emplace();
    // Converted but not trimmed, unlike the codes: blanks at either end of a typed text belong to
    // what a payee is compared with.
    for (const std::string& p : answers.payees.texts) h.payees->push_back(plat::cp437_to_utf8(p));
  }
  return h;
}

}  // namespace reports
