// The tables of reports 6, 7 and 8: a row for each listed split with the code subtotals and the
// group totals as rows of their own (reports 6 and 8); a row for each split report 7's block
// prints, and the grand total.
#include <array>
#include <string>

#include "reports/lists.h"

namespace reports {
namespace {

// Reports 6 and 8: each row names the group it is listed in and the account of its split.
struct CodeListRow {
  const char* kind;
  bool income_group;
  std::string_view code;        // the split's code, or the subtotal's code; empty for a total
  std::string_view account;     // of a split
  const ListedSplit* split;     // none for a subtotal or a total
  std::optional<double> total;  // a subtotal's or a total's
};

const std::vector<TableColumn<CodeListRow>>& code_list_columns() {
  using R = CodeListRow;
  static const std::vector<TableColumn<R>> columns = {
      kind_column<R>(),
      text_column<R>("group", "Group",
                     [](const R& r, const IsoDates&) {
                       return Cell::of_text(r.income_group ? "income" : "expense");
                     }),
      text_column<R>(
          "code", "Code",
          [](const R& r, const IsoDates&) { return r.code.empty() ? Cell{} : text_cell(r.code); }),
      text_column<R>("account", "Account",
                     [](const R& r, const IsoDates&) {
                       return r.split ? Cell::of_text(std::string(r.account)) : Cell{};
                     }),
      text_column<R>(
          "date", "Date",
          [](const R& r, const IsoDates& d) { return r.split ? d.cell(r.split->date) : Cell{}; }),
      text_column<R>("number", "Number",
                     [](const R& r, const IsoDates&) {
                       return r.split ? text_cell(r.split->number) : Cell{};
                     }),
      text_column<R>(
          "payee", "Payee",
          [](const R& r, const IsoDates&) { return r.split ? text_cell(r.split->payee) : Cell{}; }),
      amount_column<R>("amount", "Amount",
                       [](const R& r, const IsoDates&) {
                         return Cell::of_amount(r.split ? r.split->amount : *r.total);
                       }),
      text_column<R>("cleared", "C",
                     [](const R& r, const IsoDates&) {
                       return r.split ? Cell::of_flag(r.split->cleared) : Cell{};
                     }),
  };
  return columns;
}

class CodeListTable : public CodeListRows {
 public:
  CodeListTable(const IsoDates& dates, std::string current, std::string second, TableRows& out)
      : rows_(code_list_columns(), dates, out), accounts_{std::move(current), std::move(second)} {}
  bool split(const ListedSplit& s) override {
    rows_.row({"split", s.income_group, s.code, accounts_[s.second_account ? 1 : 0], &s, {}});
    return true;
  }
  bool code_end(const CodeSubtotal& subtotal) override {
    if (subtotal.lines > 1) {
      rows_.row({"subtotal", subtotal.income_group, subtotal.name, {}, nullptr, subtotal.total});
    }
    return true;
  }
  bool group_end(const GroupTotal& total) override {
    if (total.lines > 1) rows_.row({"total", total.income, {}, {}, nullptr, total.total});
    return true;
  }

 private:
  TableOf<CodeListRow> rows_;
  std::array<std::string, 2> accounts_;
};

// Report 7: a row for each split the block prints (the first always), each with the
// transaction's date, number, payee, memo and cleared mark; the amounts as the splits hold them.
struct PayeeListRow {
  const char* kind;
  const PayeeBlock* block;  // none for the grand total
  const PayeeSplit* split;
  double grand_total;
};

const std::vector<TableColumn<PayeeListRow>>& payee_list_columns() {
  using R = PayeeListRow;
  static const std::vector<TableColumn<R>> columns = {
      kind_column<R>(),
      text_column<R>(
          "date", "Date",
          [](const R& r, const IsoDates& d) { return r.block ? d.cell(r.block->date) : Cell{}; }),
      text_column<R>("number", "Number",
                     [](const R& r, const IsoDates&) {
                       return r.block ? text_cell(r.block->number) : Cell{};
                     }),
      text_column<R>(
          "payee", "Payee",
          [](const R& r, const IsoDates&) { return r.block ? text_cell(r.block->payee) : Cell{}; }),
      text_column<R>(
          "memo", "Memo",
          [](const R& r, const IsoDates&) { return r.block ? text_cell(r.block->memo) : Cell{}; }),
      text_column<R>(
          "code", "Code",
          [](const R& r, const IsoDates&) { return r.split ? text_cell(r.split->code) : Cell{}; }),
      amount_column<R>("amount", "Amount",
                       [](const R& r, const IsoDates&) {
                         return r.split ? amount_field_cell(r.split->amount)
                                        : Cell::of_amount(r.grand_total);
                       }),
      text_column<R>("cleared", "C",
                     [](const R& r, const IsoDates&) {
                       return r.block ? Cell::of_flag(r.block->cleared) : Cell{};
                     }),
  };
  return columns;
}

class PayeeListTable : public PayeeRows {
 public:
  PayeeListTable(const IsoDates& dates, TableRows& out) : rows_(payee_list_columns(), dates, out) {}
  bool block(const PayeeBlock& b) override {
    for (int k = 0; k < b.split_slots; ++k) {
      const PayeeSplit& s = b.splits[static_cast<std::size_t>(k)];
      if (k > 0 && !s.used) continue;
      rows_.row({"split", &b, &s, 0});
    }
    return true;
  }
  void total(double grand_total) override { rows_.row({"total", nullptr, nullptr, grand_total}); }

 private:
  TableOf<PayeeListRow> rows_;
};

}  // namespace

void tabulate_code_list(const Run& run, Listing listing, const IsoDates& dates, TableRows& table) {
  CodeListTable rows(dates, file_base(run.account.account_file),
                     file_base(run.accounts.second().second_dta), table);
  code_list_rows(run, listing, rows);
}

void tabulate_payee_list(const Run& run, const IsoDates& dates, TableRows& table) {
  PayeeListTable rows(dates, table);
  payee_rows(run, rows);
}

}  // namespace reports
