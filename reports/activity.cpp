// Report 9: the entries of the activity log, read item by item.
#include "reports/activity.h"

#include <cmath>
#include <optional>

#include "platform/files.h"

namespace reports {
namespace {

struct ReadEntry {
  double type = 0;
  std::string number, date, payee, amount;
  std::optional<double> action;  // none when the log ends before it
};

// The next entry; one that the log ends inside keeps the items read so far.
ReadEntry read_entry(plat::TextInput& log) {
  ReadEntry e;
  e.type = log.read_number_item();
  for (std::string* text : {&e.number, &e.date, &e.payee, &e.amount}) {
    if (log.eof()) return e;
    *text = log.read_item();
  }
  if (!log.eof()) e.action = log.read_number_item();
  return e;
}

bool is_value(double item, int value) { return std::nearbyint(item) == value; }

ActivityType type_of(double type, const formats::HandOver::Account& account) {
  if (is_value(type, account.check_type)) return ActivityType::kCheck;
  if (is_value(type, account.deposit_type)) return ActivityType::kDeposit;
  if (is_value(type, account.atm_type)) return ActivityType::kAtm;
  if (is_value(type, account.atm_deposit_type)) return ActivityType::kAtmDeposit;
  return ActivityType::kOther;
}

int action_of(std::optional<double> action) {
  for (int a = 1; a <= 7; ++a) {
    if (action && is_value(*action, a)) return a;
  }
  return 0;
}

}  // namespace

void activity_rows(const Run& run, ActivityRows& rows) {
  plat::TextInput log = plat::TextInput::open(run.account.activity_log_name);
  bool listing = true;
  while (!log.eof()) {
    ReadEntry e = read_entry(log);
    // After a stop the rest of the log is still read, and nothing more listed.
    if (!listing) continue;
    listing = rows.entry({type_of(e.type, run.account), std::move(e.number), std::move(e.date),
                          std::move(e.payee), std::move(e.amount), action_of(e.action)});
  }
  log.close();
}

const char* type_word(ActivityType type) {
  switch (type) {
    case ActivityType::kCheck:
      return "Check   ";
    case ActivityType::kDeposit:
      return "Deposit ";
    case ActivityType::kAtm:
      return "ATM W   ";
    case ActivityType::kAtmDeposit:
      return "ATM Dep ";
    case ActivityType::kOther:
      break;
  }
  return "        ";
}

const char* action_word(int action) {
  static const char* const kWords[] = {"Added     ", "Printed   ", "Voided    ", "Changed   ",
                                       "Cleared   ", "Uncleared ", "Deleted   "};
  return action >= 1 && action <= 7 ? kWords[action - 1] : "          ";
}

}  // namespace reports
