// Report 9 as rows: the activity log the main program keeps for its current run, one entry of
// six items (type, number, date, payee, amount, action) after the other, read as the platform's
// item input reads them and listed as they were read.
#pragma once

#include <string>

#include "reports/pages.h"
#include "reports/report_steps.h"
#include "reports/run.h"
#include "reports/table_columns.h"

namespace reports {

enum class ActivityType { kCheck, kDeposit, kAtm, kAtmDeposit, kOther };

struct ActivityEntry {
  ActivityType type = ActivityType::kOther;  // by the settings' type numbers
  std::string number, date, payee, amount;   // as read (an entry the log ends inside keeps
                                             // the items read so far)
  int action = 0;  // 1 added, 2 printed, 3 voided, 4 changed, 5 cleared, 6 uncleared,
                   // 7 deleted; 0 any other value or none
};
class ActivityRows {
 public:
  virtual ~ActivityRows() = default;
  // false: no more entries are listed (the rest of the log is still read to its end).
  virtual bool entry(const ActivityEntry& entry) = 0;
};
// Reads the log the account names (activity_log_name); raises when it cannot be opened.
void activity_rows(const Run& run, ActivityRows& rows);

// The words of the report's columns: eight characters for a type ("Check   " ... blanks for
// kOther), ten for an action ("Added     " ... blanks for 0).
const char* type_word(ActivityType type);
const char* action_word(int action);

// The report in the catalogue: its pages (activity_text.cpp), its table (activity_table.cpp).
void print_activity_log(const Run& run, Pager& pager, ReportSteps& steps);
void tabulate_activity_log(const Run& run, const IsoDates& dates, TableRows& table);
std::vector<Column> activity_table_columns();

}  // namespace reports
