// The report program's two ways of starting: from the hand-over file, and in process.
#include "report/report_program.h"

#include <optional>
#include <string>
#include <utility>

#include "formats/handover.h"
#include "platform/chain.h"
#include "platform/program.h"
#include "platform/usage.h"
#include "report/menu.h"

namespace rpt {
namespace {

const plat::Help kHelp = {
    .synopses = {"[OPTION...] HANDOVER"},
    .description =
        "The report program, started by the main program (brack2) with its hand-over\n"
        "file. Started without a hand-over it ends at once, showing nothing.\n",
    .exit_statuses = {{"0", "done, or started without a hand-over"},
                      {"127", "the main program could not be started again"}},
};

}  // namespace

int report_program(int argc, char** argv) {
  const plat::Options options = plat::parse_options(argc, argv);
  if (std::optional<int> code = plat::answer_help_or_version(options, kHelp)) return *code;
  const std::string handover = options.args.empty() ? std::string() : options.args.front();
  // Started without the hand-over: nothing is shown, not even on a terminal.
  std::optional<formats::HandOver> handed = requested_handover(handover);
  if (!handed) return 0;
  plat::remove_handover_at_end(handover);  // unless report hands back to the main program
  return plat::run_program(
      argc, argv, [&](const plat::Options&) { return report_main(handover, std::move(*handed)); });
}

int report_handed(std::any block) {
  formats::HandOver handed = std::any_cast<formats::HandOver>(std::move(block));
  if (!handed.session.report_request) return 0;
  return report_main("", std::move(handed));
}

}  // namespace rpt
