// What report changes while it runs and gives back to the main program with the hand-over:
// the dates of the range asked last, the budget-code table (its order and marks), the list
// mode and whether the activity log is still open.
// Taken from the hand-over at start-up and put back into it at the hand-back; the run owns it
// and hands it only to the questions and reports that change it.
#pragma once

#include <string>

#include "formats/handover.h"
#include "reports/code_table.h"

namespace rpt {

// The dates of the range asked last, as typed; the next date question offers them.
struct LastDates {
  std::string low, high;
};

struct Session {
  LastDates last_dates;
  reports::CodeTable codes;
  int list_mode = 0;
  bool log_open = false;
};

inline Session session_of(const formats::HandOver& handed) {
  return {{handed.session.last_low_date, handed.session.last_high_date},
          reports::code_table_of(handed),
          handed.session.list_mode,
          handed.session.log_open};
}

inline void put_back(const Session& session, formats::HandOver& back) {
  back.session.last_low_date = session.last_dates.low;
  back.session.last_high_date = session.last_dates.high;
  back.account.code_name = session.codes.name;
  back.account.code_type = session.codes.type;
  back.session.code_mark = session.codes.mark;
  back.session.list_mode = session.list_mode;
  back.session.log_open = session.log_open;
}

}  // namespace rpt
