// The stand-in main program: `brack2 [ACCOUNT]` opens the account and starts the report
// program with the hand-over; `brack2 HANDOVER` (a hand-over whose report_return is on, as the
// report program passes it back) shows what came back and offers the reports again;
// `brack2 --sample DIR [options]` writes a sample account set (into a directory that holds
// none of its files, unless --replace is given). The platform's options
// (--headless --keys ... --dump-screen ...) may stand anywhere.
//
// When the report program is this same binary (platform/chain.h), it runs in this process and
// the hand-over stays in memory. Otherwise the hand-over file lives in a private temporary
// directory (brack2-XXXXXX under $TMPDIR, $XDG_RUNTIME_DIR or /tmp), made afresh for each start
// from the command line and removed when the chain ends, whichever program ends it and however
// (platform/chain.h).
//
// Started by a name ending in "-sample" (the installed brackenfolio-sample) it is the sample
// writer alone: `brackenfolio-sample DIR [options]`.
//
// Exit codes: 0 done; 2 a bad command line, profile or account, or a sample refused (one line
// on standard error); 127 the report program could not be started; and the platform's
// (platform/program.h).
#pragma once

#include <any>
#include <optional>
#include <string>
#include <vector>

#include "platform/program.h"
#include "platform/usage.h"

namespace brack2 {

// What --help says, for the name the program was started by.
const plat::Help& help();

// The arguments as the commands read them: "-h" is "--help", and a command written with its
// value ("--report=4", "--journal=CHECKING") is the command and the value.
std::vector<std::string> command_args(std::vector<std::string> args);
// --help (-h) and --version: the program's help, or with --report N that report's; the exit
// code once answered (a report no report has: its message and status), else none.
std::optional<int> answer_help_or_version(const plat::Options& options);

// The program as its binary starts it: --help and --version answered, else brack2_main.
int brack2_program(int argc, char** argv);
// Started again in process by the report program, which hands back the block (a
// formats::HandOver with report_return on) in memory.
int brack2_handed(std::any block);
int brack2_main(int argc, char** argv);

}  // namespace brack2
