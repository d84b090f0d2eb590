// The stand-in main program's ways of starting.
#include "brack2/program.h"

#include <sys/stat.h>

#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "brack2/account.h"
#include "brack2/handover_fill.h"
#include "brack2/journal.h"
#include "brack2/returned_screen.h"
#include "brack2/sample.h"
#include "platform/chain.h"
#include "platform/dos_names.h"
#include "platform/program.h"
#include "platform/run_error.h"
#include "report/handover.h"
#include "setup/profile.h"

namespace brack2 {

const char* const kUsage =
    "usage: brack2 [--headless --keys SCRIPT [--dump-screen FILE]] [ACCOUNT]\n"
    "       brack2 --sample DIR [--transactions N] [--codes N] [--layout short|long]\n"
    "              [--date-format mdy|dmy] [--seed N] [--replace]\n"
    "       brack2 --journal ACCOUNT [--second ACCOUNT] [--from DATE] [--to DATE]\n";

namespace {

int fail(const std::string& message) {
  std::fprintf(stderr, "brack2: %s\n", message.c_str());
  return 2;
}

void request_reports(rpt::HandOver& block) {
  block.report_request = true;
  block.report_return = false;
}

// The block written for the report program, or a failure that names the file and what is wrong.
void write_request(const std::string& path, const rpt::HandOver& block) {
  try {
    rpt::write_handover(path, block);
  } catch (const plat::DosError& e) {
    throw std::runtime_error("the hand-over " + path +
                             " cannot be written: " + plat::error_text(e.number()));
  }
}

[[noreturn]] void start_reports(rpt::HandOver& block, const std::string& path) {
  request_reports(block);
  write_request(path, block);
  plat::chain_to("REPORT", {path});
}

int sample(const std::vector<std::string>& args) {
  SampleOptions options;
  std::string error;
  if (!parse_sample_options(args, options, error)) return fail(error + "\n" + kUsage);
  try {
    write_sample(options);
  } catch (const SampleInTheWay& e) {
    return fail(options.directory + " already holds " + e.file +
                ": nothing written (--replace writes the sample over such files)");
  } catch (const plat::DosError& e) {
    return fail("the sample cannot be written into " + options.directory + " (error " +
                std::to_string(e.number()) + ")");
  } catch (const std::exception& e) {
    return fail("the sample cannot be written into " + options.directory + ": " + e.what());
  }
  std::printf("Sample accounts CHECKING and SAVINGS written into %s\n", options.directory.c_str());
  return 0;
}

// The journal of the account (and a second one) on standard output.
int journal(const std::vector<std::string>& args) {
  JournalRequest request;
  std::string error;
  if (!parse_journal_options(args, request, error)) return fail(error + "\n" + kUsage);
  try {
    const std::string text = export_journal(request);
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout)) {
      return fail("the journal cannot be written");
    }
  } catch (const AccountError& e) {
    return fail(e.what());
  }
  return 0;
}

int returned(int argc, char** argv, const std::string& path, rpt::HandOver block) {
  plat::remove_handover_at_end(path);
  return plat::run_program(argc, argv, [&](const plat::Options&) {
    show_returned(block);
    if (ask_return_choice() == ReturnChoice::kLeave) return 0;
    start_reports(block, path);
  });
}

// What stands in BRACK.PRO's place when it is no file ("a directory"); empty for a file, or
// for nothing at all.
std::string profile_kind() {
  const std::optional<std::string> path = plat::try_host_path("BRACK.PRO");
  struct stat st {};
  if (!path || lstat(path->c_str(), &st) != 0) return "";
  if (S_ISLNK(st.st_mode) && stat(path->c_str(), &st) != 0) return "a link that leads nowhere";
  if (S_ISREG(st.st_mode)) return "";
  if (S_ISDIR(st.st_mode)) return "a directory";
  if (S_ISFIFO(st.st_mode)) return "a named pipe";
  if (S_ISSOCK(st.st_mode)) return "a socket";
  return "a device";
}

int fresh_start(int argc, char** argv, const std::vector<std::string>& args) {
  setup::Profile profile;
  setup::color_defaults(profile);
  // A profile that is no file is read as none, as setup reads it; the user is told.
  if (const std::string kind = profile_kind(); !kind.empty()) {
    std::fprintf(stderr, "brack2: %s is %s, not a file: the default settings are used\n",
                 plat::try_host_path("BRACK.PRO").value_or("BRACK.PRO").c_str(), kind.c_str());
  }
  try {
    setup::load_profile(profile);
  } catch (const plat::DosError& e) {
    return fail("BRACK.PRO cannot be read (error " + std::to_string(e.number()) + ")");
  }
  const std::string name = args.empty() ? profile.data_drive + profile.start_account : args[0];
  if (name.empty())
    return fail(std::string("no account given, and BRACK.PRO names none\n") + kUsage);
  rpt::HandOver block;
  try {
    block = build_handover(profile, read_account(account_base(name)));
  } catch (const AccountError& e) {
    return fail(e.what());
  }
  if (plat::find_program("REPORT").empty()) {
    return fail("the report program is neither beside brack2 nor on PATH");
  }
  request_reports(block);
  const std::string path = plat::start_handover(
      [&](const std::string& file) { rpt::write_handover(file, block); },
      [](const std::string& line) { std::fprintf(stderr, "brack2: %s\n", line.c_str()); });
  if (path.empty()) return fail("no temporary directory for the hand-over");
  return plat::run_program(argc, argv,
                           [&](const plat::Options&) -> int { plat::chain_to("REPORT", {path}); });
}

}  // namespace

int brack2_main(int argc, char** argv) {
  const plat::Options options = plat::parse_options(argc, argv);
  const std::vector<std::string>& args = options.args;
  if (!args.empty() && args[0] == "--sample") {
    return sample(std::vector<std::string>(args.begin() + 1, args.end()));
  }
  if (!args.empty() && args[0] == "--journal") {
    return journal(std::vector<std::string>(args.begin() + 1, args.end()));
  }
  if (args.size() > 1 || (!args.empty() && args[0].starts_with("--"))) return fail(kUsage);
  if (args.size() == 1) {
    std::optional<rpt::HandOver> back = rpt::read_handover(args[0]);
    if (back && back->report_return) return returned(argc, argv, args[0], std::move(*back));
  }
  return fresh_start(argc, argv, args);
}

}  // namespace brack2
