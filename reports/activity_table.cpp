// The table of report 9: the entries as read, their words without padding.
#include "reports/activity.h"

namespace reports {
namespace {

// Turns the log into table rows: activity_rows reads each entry and passes it to entry, which
// pairs it with the row kind "entry" and gives it to the table, where each column takes its cell
// from the pair. The headings come from the same column list, so a column added there shows up in
// both. The row holds a reference, and activity_rows passes a temporary entry, so the reference
// must not be kept after entry returns.
struct ActivityRow {
  const char* kind;
  const ActivityEntry& entry;
};

const std::vector<TableColumn<ActivityRow>>& activity_columns() {
  using R = ActivityRow;
  static const std::vector<TableColumn<R>> columns = {
      kind_column<R>(),
      text_column<R>(
          "action", "Action",
          [](const R& r, const IsoDates&) { return text_cell(action_word(r.entry.action)); }),
      text_column<R>(
          "type", "Type",
          [](const R& r, const IsoDates&) { return text_cell(type_word(r.entry.type)); }),
      text_column<R>("number", "Number",
                     [](const R& r, const IsoDates&) { return text_cell(r.entry.number); }),
      text_column<R>("date", "Dated",
                     [](const R& r, const IsoDates& d) { return d.cell(r.entry.date); }),
      text_column<R>("payee", "Payee or Source",
                     [](const R& r, const IsoDates&) { return text_cell(r.entry.payee); }),
      amount_column<R>(
          "amount", "Amount",
          [](const R& r, const IsoDates&) { return amount_field_cell(r.entry.amount); }),
  };
  return columns;
}

class ActivityTable : public ActivityRows {
 public:
  ActivityTable(const IsoDates& dates, TableRows& out) : rows_(activity_columns(), dates, out) {}
  bool entry(const ActivityEntry& e) override {
    rows_.row({"entry", e});
    // Listing never stops early here, so each entry up to the log's end becomes a row.
    return true;
  }

 private:
  TableOf<ActivityRow> rows_;
};

}  // namespace

std::vector<Column> activity_table_columns() { return headings_of(activity_columns()); }

void tabulate_activity_log(const Run& run, const IsoDates& dates, TableRows& table) {
  ActivityTable rows(dates, table);
  activity_rows(run, rows);
}

}  // namespace reports
