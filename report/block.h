// The hand-over block as report holds it while it runs: read at start-up, changed in a few
// values (code marks, last destination, last dates, log_open), handed back at the end.
#pragma once

#include "report/handover.h"

namespace rpt {

extern HandOver block;

inline bool is_marked(int code) { return code_marked(block, code); }

}  // namespace rpt
