// The text of report 9: the action, the type, then the entry's items as read.
#include <string>

#include "reports/activity.h"

namespace reports {
namespace {

class ActivityText : public ActivityRows {
 public:
  explicit ActivityText(Pager& pager) : pager_(pager) {}
  bool entry(const ActivityEntry& e) override {
    return pager_.print_line(std::string(action_word(e.action)) + type_word(e.type) + e.number +
                             " " + e.date + " " + e.payee + " " + e.amount);
  }

 private:
  Pager& pager_;
};

}  // namespace

void print_activity_log(const Run& run, Pager& pager, ReportSteps& steps) {
  begin_pages(pager, steps);
  ActivityText text(pager);
  activity_rows(run, text);
}

}  // namespace reports
