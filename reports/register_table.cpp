// The tables of reports 4 and 5: a row for each listed transaction, the register's opening
// balance and the uncleared transactions' totals as rows of their own.
#include "reports/registers.h"

namespace reports {
namespace {

// The kind of a row, then the date, number and payee of its transaction (blank on a row of
// none), as both tables begin.
template <class R>
std::vector<TableColumn<R>> transaction_columns() {
  return {
      kind_column<R>(),
      text_column<R>(
          "date", "Date",
          [](const R& r, const IsoDates& d) { return r.line ? d.cell(r.line->date) : Cell{}; }),
      text_column<R>(
          "number", "Number",
          [](const R& r, const IsoDates&) { return r.line ? text_cell(r.line->number) : Cell{}; }),
      text_column<R>(
          "payee", "Pay to Order of",
          [](const R& r, const IsoDates&) { return r.line ? text_cell(r.line->payee) : Cell{}; }),
  };
}

// Report 4: the amount negative when it takes money out.
struct RegisterRow {
  const char* kind;
  const RegisterLine* line;  // none for the opening balance
  double balance;
};

const std::vector<TableColumn<RegisterRow>>& register_columns() {
  using R = RegisterRow;
  static const std::vector<TableColumn<R>> columns = [] {
    std::vector<TableColumn<R>> c = transaction_columns<R>();
    c.push_back(amount_column<R>("amount", "Amount", [](const R& r, const IsoDates&) {
      if (!r.line) return Cell{};
      return Cell::of_amount(r.line->money_in ? r.line->value : -r.line->value);
    }));
    c.push_back(amount_column<R>("balance", "Balance", [](const R& r, const IsoDates&) {
      return Cell::of_amount(r.balance);
    }));
    c.push_back(text_column<R>("cleared", "C", [](const R& r, const IsoDates&) {
      return r.line ? Cell::of_flag(r.line->cleared) : Cell{};
    }));
    return c;
  }();
  return columns;
}

class RegisterTable : public RegisterRows {
 public:
  RegisterTable(const IsoDates& dates, TableRows& out) : rows_(register_columns(), dates, out) {}
  bool beginning_balance(double balance) override {
    rows_.row({"opening", nullptr, balance});
    return true;
  }
  bool line(const RegisterLine& l) override {
    rows_.row({"transaction", &l, l.balance});
    return true;
  }

 private:
  TableOf<RegisterRow> rows_;
};

// Report 5: checks negative in the check column, deposits in the deposit column.
struct UnclearedRow {
  const char* kind;
  const UnclearedLine* line;      // none for the totals
  const UnclearedTotals* totals;  // the totals' row
};

const std::vector<TableColumn<UnclearedRow>>& uncleared_columns() {
  using R = UnclearedRow;
  static const std::vector<TableColumn<R>> columns = [] {
    std::vector<TableColumn<R>> c = transaction_columns<R>();
    c.push_back(amount_column<R>("check", "Check", [](const R& r, const IsoDates&) {
      if (!r.line) return Cell::of_amount(-r.totals->checks);
      return r.line->deposit ? Cell{} : Cell::of_amount(-r.line->value);
    }));
    c.push_back(amount_column<R>("deposit", "Deposit", [](const R& r, const IsoDates&) {
      if (!r.line) return Cell::of_amount(r.totals->deposits);
      return r.line->deposit ? Cell::of_amount(r.line->value) : Cell{};
    }));
    return c;
  }();
  return columns;
}

class UnclearedTable : public UnclearedRows {
 public:
  UnclearedTable(const IsoDates& dates, TableRows& out) : rows_(uncleared_columns(), dates, out) {}
  bool line(const UnclearedLine& l) override {
    rows_.row({"transaction", &l, nullptr});
    return true;
  }
  void totals(const UnclearedTotals& totals) override { rows_.row({"total", nullptr, &totals}); }

 private:
  TableOf<UnclearedRow> rows_;
};

}  // namespace

std::vector<Column> register_table_columns() { return headings_of(register_columns()); }
std::vector<Column> uncleared_table_columns() { return headings_of(uncleared_columns()); }

void tabulate_register(const Run& run, const IsoDates& dates, TableRows& table) {
  RegisterTable rows(dates, table);
  register_rows(run, rows);
}

void tabulate_uncleared(const Run& run, const IsoDates& dates, TableRows& table) {
  UnclearedTable rows(dates, table);
  uncleared_rows(run, rows);
}

}  // namespace reports
