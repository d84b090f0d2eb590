// A report run and its answers. The run is what a report reads: the settings of the hand-over
// (the account's title, the profile's date format and page settings, the code types...) and
// the accounts opened from them; the report program and brack2's command line each build one
// and hand it down. The answers are what the report's questions asked: the date range, the
// payees, the code table with its marks.
#pragma once

#include "formats/handover.h"
#include "reports/accounts.h"
#include "reports/code_table.h"
#include "reports/date_range.h"
#include "reports/payees.h"

namespace reports {

struct Run {
  // The settings must outlive the run.
  explicit Run(const formats::HandOver& handed, Accounts::ShortDefinition short_definition = {})
      : settings(handed), accounts(handed, std::move(short_definition)) {}

  const formats::HandOver& settings;
  Accounts accounts;
};

struct Answers {
  DateRange range;         // reports 1 to 8
  Payees payees;           // reports 7 and 8
  const CodeTable& codes;  // the marks: reports 1, 2, 3, 6 and 8
};

}  // namespace reports
