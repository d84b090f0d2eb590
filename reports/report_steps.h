// What the front end does while a report runs, at the report's own steps: the report program's
// screen around the pages (the reading window, the clears, "Searching...") and the export that
// the summaries hand each row beside its line. brack2's command line takes the defaults: no
// screen, and no export beside the text (it writes an export from the report's value).
#pragma once

#include "reports/exports.h"
#include "reports/pages.h"

namespace reports {

// Told while the accounts are read before a report prints (the summaries).
class ReadProgress {
 public:
  virtual ~ReadProgress() = default;
  // Before an account's first record; the second account has been loaded by then.
  virtual void account_started() {}
  // Record i (from 1) of the account in date order is about to be read.
  virtual void record_read(int /*i*/) {}
  // The account's records are read, the last of them the count-th.
  virtual void account_read(int /*count*/) {}
};

class ReportSteps : public ReadProgress {
 public:
  // A report that reads its accounts before it prints: the reading begins.
  virtual void reading_begins() {}
  // The pages begin: before the first page header.
  virtual void pages_begin() {}
  // The body's lines begin: after the first page header when the report prints it before its
  // body (reports 4 to 9), before it when the body begins with it (the summaries).
  virtual void lines_begin() {}
  // The report looks for its next line (report 5, whose lines may lie far apart).
  virtual void searching() {}
  // The export that gets the summary's rows beside its text; none for the text alone.
  virtual ExportTarget* export_target() { return nullptr; }
};

// The pages of a report that prints its first page header before its body: the steps around
// the header.
inline void begin_pages(Pager& pager, ReportSteps& steps) {
  steps.pages_begin();
  pager.print_page_header();
  steps.lines_begin();
}

}  // namespace reports
