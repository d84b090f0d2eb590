// The settings of one run of report: the hand-over it was started with (the account, the
// user's settings, the colours, the key codes, the character sets). report_main owns them for
// the whole run and everything below reads them through this const view. What report changes
// and hands back is held elsewhere: the session (session.h), the output's last destination,
// the key poll's pending keys and the screen's window shadow.
#pragma once

#include "formats/handover.h"

namespace rpt {

// The settings of the scope that installed them; only inside such a scope.
const formats::HandOver& settings();

// Makes handed the settings for the life of the scope, the earlier ones again after it:
// report_main for the run, a test for its case. handed must outlive the scope.
class SettingsScope {
 public:
  explicit SettingsScope(const formats::HandOver& handed);
  ~SettingsScope();
  SettingsScope(const SettingsScope&) = delete;
  SettingsScope& operator=(const SettingsScope&) = delete;

 private:
  const formats::HandOver* earlier_;
};

}  // namespace rpt
