// One report's run: what its computation reads. The parts of the hand-over a report takes (the
// account: its titles, layout, opening balance, code and transaction types and activity log;
// the pages: their length, form feeds, currency symbol; the dates: their format and today's),
// the accounts it reads, and the answers to its questions: the date range, the payees, the code
// table with its marks. The report program and brack2's command line each make one for a
// report and hand it down; the report reads through it and changes nothing in it but the
// accounts' place in their files.
#pragma once

#include "formats/handover.h"
#include "reports/accounts.h"
#include "reports/code_table.h"
#include "reports/date_range.h"
#include "reports/payees.h"

namespace reports {

struct Answers {
  DateRange range;         // the reports that ask dates
  Payees payees;           // the reports that ask payees
  const CodeTable& codes;  // the marks: the reports that ask codes
};

// Every part must outlive the run.
struct Run {
  const formats::HandOver::Account& account;
  const formats::HandOver::Pages& pages;
  const formats::HandOver::Dates& dates;
  Accounts& accounts;
  const Answers& answers;
};

inline Run run_of(const formats::HandOver& settings, Accounts& accounts, const Answers& answers) {
  return {settings.account, settings.pages, settings.dates, accounts, answers};
}

}  // namespace reports
