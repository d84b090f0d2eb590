// One run of the report program: the hand-over's settings it was started with and the accounts
// opened from them (reports::Run), what it changes and hands back (the session), the output
// of its reports and its hot keys. report_main builds it at start-up and hands it down to the
// menu, the questions and the reports. Building it sets up the key poll and the screen for it
// (the hot keys, the pending keys, the translated keys, the screen's look and the first
// window's shadow); the run must outlive every wait for a key.
#pragma once

#include "formats/handover.h"
#include "report/hot_keys.h"
#include "report/key_poll.h"
#include "report/report_output.h"
#include "report/session.h"
#include "reports/run.h"

namespace rpt {

struct ProgramRun : reports::Run {
  // The settings must outlive the run.
  explicit ProgramRun(const formats::HandOver& handed);
  ~ProgramRun();
  ProgramRun(const ProgramRun&) = delete;
  ProgramRun& operator=(const ProgramRun&) = delete;

  Session session;
  Output out;
  HotKeys hot_keys;

 private:
  HotKeyServer earlier_hot_keys_;  // given back to the key poll when the run ends
};

}  // namespace rpt
