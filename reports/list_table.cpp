// The tables of reports 6, 7 and 8: a row for each listed split with the code subtotals and the
// group totals as rows of their own (reports 6 and 8); a row for each split report 7's block
// prints, and the grand total. Every amount is from the account's side, money out negative and
// money in positive, as the register's are, and the totals are the sums of the rows above them
// (the text's are counted for the code, or add every amount whatever its kind).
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
                         return Cell::of_amount(r.split ? r.split->account_amount : *r.total);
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
    code_total_ += s.account_amount;
    group_total_ += s.account_amount;
    return true;
  }
  bool code_end(const CodeSubtotal& subtotal) override {
    if (subtotal.lines > 1) {
      rows_.row({"subtotal", subtotal.income_group, subtotal.name, {}, nullptr, code_total_});
    }
    code_total_ = 0;
    return true;
  }
  bool group_end(const GroupTotal& total) override {
    if (total.lines > 1) rows_.row({"total", total.income, {}, {}, nullptr, group_total_});
    group_total_ = 0;
    return true;
  }

 private:
  TableOf<CodeListRow> rows_;
  std::array<std::string, 2> accounts_;
  double code_total_ = 0, group_total_ = 0;  // from the account's side
};

// Report 7: a row for each split the block prints (the first always), each with the
// transaction's date, number, payee, memo and cleared mark; the splits' amounts.
struct PayeeListRow {
  const char* kind;
  const PayeeBlock* block;  // none for the grand total
  const PayeeSplit* split;
  double total;
};

// A split's amount from the account's side: negative in a transaction that takes money out.
Cell account_side(const PayeeBlock& block, const PayeeSplit& split) {
  Cell cell = amount_field_cell(split.amount);
  if (!block.money_in) cell.amount = -cell.amount;
  return cell;
}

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
                         return r.split ? account_side(*r.block, *r.split)
                                        : Cell::of_amount(r.total);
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
    total_ += b.money_in ? b.amount : -b.amount;
    return true;
  }
  // The transactions' amounts from the account's side: what they changed the balance by.
  void total(double) override { rows_.row({"total", nullptr, nullptr, total_}); }

 private:
  TableOf<PayeeListRow> rows_;
  double total_ = 0;
};

}  // namespace

std::vector<Column> code_list_table_columns() { return headings_of(code_list_columns()); }
std::vector<Column> payee_list_table_columns() { return headings_of(payee_list_columns()); }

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
