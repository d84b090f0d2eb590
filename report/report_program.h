// The report program as its binary runs it: started by the main program with the path of the
// hand-over file, or, when both are one binary, in the main program's process with the block
// itself (platform/chain.h).
#pragma once

#include <any>

namespace rpt {

// `report [OPTION...] HANDOVER`: --help and --version, the hand-over read (without one report
// ends at once, showing nothing), then the program on the platform. Returns the exit code.
int report_program(int argc, char** argv);
// The program started in process with the block (a formats::HandOver) handed over in memory.
int report_handed(std::any block);

}  // namespace rpt
