// The stand-in main program: `brack2 [ACCOUNT]` opens the account and starts the report
// program with the hand-over; `brack2 HANDOVER` (a hand-over whose report_return is on, as the
// report program passes it back) shows what came back and offers the reports again;
// `brack2 --sample DIR [options]` writes a sample account set (into a directory that holds
// none of its files, unless --replace is given). The platform's options
// (--headless --keys ... --dump-screen ...) may stand anywhere.
//
// The hand-over file lives in a private temporary directory (brack2-XXXXXX under $TMPDIR,
// $XDG_RUNTIME_DIR or /tmp), made afresh for each start from the command line and removed when
// the chain ends, whichever program ends it and however (platform/chain.h).
//
// Started by a name ending in "-sample" (the installed brackenfolio-sample) it is the sample
// writer alone: `brackenfolio-sample DIR [options]`.
//
// Exit codes: 0 done; 2 a bad command line, profile or account, or a sample refused (one line
// on standard error); 127 the report program could not be started; and the platform's
// (platform/program.h).
#pragma once

#include "platform/usage.h"

namespace brack2 {

// What --help says, for the name the program was started by.
const plat::Help& help();

int brack2_main(int argc, char** argv);

}  // namespace brack2
