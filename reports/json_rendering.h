// A report as one JSON object: its number and title, the other title lines, the account or
// accounts, the date range (ISO dates; null for a report without one), the codes and payees
// asked (null for a report that asks none), and the rows of its table (report_table.h), one
// object each with a field per column: amounts as numbers, flags as true or false, an empty cell
// as null.
#pragma once

#include <string>

#include "reports/report_table.h"

namespace reports {

std::string json_text(const ReportHeading& heading, const ReportTable& table);

}  // namespace reports
