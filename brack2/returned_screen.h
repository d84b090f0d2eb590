// The main program's screen after the report program handed back: what came back (the marked
// codes, the last destination, the last date range, the activity log) and the choice of the
// reports again or leaving.
#pragma once

#include "formats/handover.h"

namespace brack2 {

enum class ReturnChoice { kReportsAgain, kLeave };

void show_returned(const formats::HandOver& block);
// Waits for R (the reports again), Esc or Q (leaving); other keys beep.
ReturnChoice ask_return_choice();

}  // namespace brack2
