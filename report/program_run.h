// One run of the report program, from its start to the hand-back: the hand-over's settings it
// was started with, the accounts it reads, what it changes and hands back (the session), the
// output of its reports and its hot keys. report_main makes it at start-up and hands it down
// to the menu, the questions and the reports.
//
// What the key poll and the screen keep between two waits for a key is theirs (key_poll.h,
// screen.h); the program's start sets it up from the hand-over (ProgramStart).
#pragma once

#include "formats/handover.h"
#include "report/hot_keys.h"
#include "report/key_poll.h"
#include "report/report_output.h"
#include "report/session.h"
#include "reports/accounts.h"

namespace rpt {

struct ProgramRun {
  // The settings must outlive the run.
  explicit ProgramRun(const formats::HandOver& handed);
  ProgramRun(const ProgramRun&) = delete;
  ProgramRun& operator=(const ProgramRun&) = delete;

  const formats::HandOver& settings;
  reports::Accounts accounts;
  Session session;
  Output out;
  HotKeys hot_keys;
};

// The start of the program for its run: the key poll's translated keys and pending keys and
// the screen's look and first shadow from the hand-over, and the run's hot keys served by the
// key poll. When it ends, the key poll serves the hot keys it served before. It must outlive
// every wait for a key of the run.
class ProgramStart {
 public:
  explicit ProgramStart(ProgramRun& run);
  ~ProgramStart();
  ProgramStart(const ProgramStart&) = delete;
  ProgramStart& operator=(const ProgramStart&) = delete;

 private:
  HotKeyServer earlier_hot_keys_;
};

}  // namespace rpt
