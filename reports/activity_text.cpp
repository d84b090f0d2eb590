// The text of report 9: the action, the type, then the entry's items as read.
#include <string>

#include "reports/report_text.h"

namespace reports {

bool ActivityText::entry(const ActivityEntry& e) {
  return pager_.print_line(std::string(action_word(e.action)) + type_word(e.type) + e.number + " " +
                           e.date + " " + e.payee + " " + e.amount);
}

}  // namespace reports
