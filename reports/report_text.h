// The text of the nine reports as their pages hold it (the DOS renderer): each report's titles
// and headings, and its lines made from its rows or its value, column for column, through a
// Pager. The report program prints them to the screen, the printer or a disk file; the
// command line's dos and txt formats are the disk file's (report_files.h).
#pragma once

#include <string>

#include "reports/activity.h"
#include "reports/exports.h"
#include "reports/lists.h"
#include "reports/pages.h"
#include "reports/registers.h"
#include "reports/run.h"
#include "reports/summary.h"

namespace reports {

// The titles and headings of the report of the number (1-9) over the range.
PageTitles report_titles(int report, const Run& run, const DateRange& range);

// Reports 1 and 3: the first page header, a line per code, the rule and the totals; export
// (when there is one) gets each code's row before its line and the trailer after the totals.
void print_code_totals(const CodeTotals& totals, Pager& pager, ExportTarget* export_target);
// Report 2: each code's total and its months in newspaper columns, a group's grand totals, the
// income group on a new page; export gets each code's row start before its line, its twelve
// month cells after them, and the trailer after the last grand totals.
void print_monthly_summary(const MonthlySummary& summary, const formats::HandOver& settings,
                           Pager& pager, ExportTarget* export_target);

// The row renderers of reports 4 to 9, to be begun by a page header of their titles.
class RegisterText : public RegisterRows {
 public:
  explicit RegisterText(Pager& pager) : pager_(pager) {}
  bool beginning_balance(double balance) override;
  bool line(const RegisterLine& line) override;

 private:
  Pager& pager_;
};

class UnclearedText : public UnclearedRows {
 public:
  explicit UnclearedText(Pager& pager) : pager_(pager) {}
  bool line(const UnclearedLine& line) override;
  void totals(const UnclearedTotals& totals) override;

 private:
  Pager& pager_;
};

class CodeListText : public CodeListRows {
 public:
  CodeListText(const formats::HandOver& settings, Pager& pager);
  bool split(const ListedSplit& split) override;
  bool code_end(const CodeSubtotal& subtotal) override;
  bool group_end(const GroupTotal& total) override;

 private:
  Pager& pager_;
  int amount_width_;  // the split amount field's width in the current account's layout
};

class PayeeListText : public PayeeRows {
 public:
  explicit PayeeListText(Pager& pager) : pager_(pager) {}
  bool block(const PayeeBlock& block) override;
  void total(double grand_total) override;

 private:
  Pager& pager_;
};

class ActivityText : public ActivityRows {
 public:
  explicit ActivityText(Pager& pager) : pager_(pager) {}
  bool entry(const ActivityEntry& entry) override;

 private:
  Pager& pager_;
};

}  // namespace reports
