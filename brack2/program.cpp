// The stand-in main program's ways of starting.
#include "brack2/program.h"

#include <algorithm>
#include <any>
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "brack2/account.h"
#include "brack2/import_command.h"
#include "brack2/journal.h"
#include "brack2/report_command.h"
#include "brack2/report_request.h"
#include "brack2/returned_screen.h"
#include "brack2/sample.h"
#include "brack2/start_settings.h"
#include "formats/handover.h"
#include "formats/profile.h"
#include "platform/at_end.h"
#include "platform/chain.h"
#include "platform/dos_names.h"
#include "platform/program.h"
#include "platform/run_error.h"
#include "platform/usage.h"

namespace brack2 {

namespace {

// Turns a command line into one of several runs: a sample set, a journal, an import or a report
// written without a screen, or the interactive chain that hands an account to the report program.
// brack2_main picks the way after command_args has normalised the arguments. The interactive ways
// share one formats::HandOver block, whose session flags tell a request going out from a return
// coming back. That block travels in memory when the report program is this binary, otherwise
// through a file whose path is the sole argument. Help has to be answered before brack2_main runs,
// since brack2_main does not look for it.
const std::vector<plat::HelpLine> kSampleOptions = {
    {"--transactions N", "the checking account's transactions, 0 to 32767 (default 400)"},
    {"--codes N", "the budget codes, 1 to 201 (default 30)"},
    {"--layout short|long", "the record layout (default short)"},
    {"--date-format mdy|dmy", "dates stored MM-DD-YY or DD-MM-YY (default mdy)"},
    {"--seed N", "another set of transactions (default 1)"},
    {"--replace", "writes over sample files already in DIR"},
};

plat::Help main_help() {
  plat::Help h;
  h.synopses = {
      "[OPTION...] [ACCOUNT]",
      "--sample DIR [SAMPLE OPTION...]",
      "--journal ACCOUNT [--second ACCOUNT] [--from DATE] [--to DATE] [-b DATE] [-e DATE] "
      "[-p PERIOD]",
      "--import FILE... [ACCOUNT] [--rules RULES] [--dry-run] [--add-codes]",
      "--import FILE.journal --create NAME [--dry-run]",
      "--report N|NAME [ACCOUNT] [--second ACCOUNT] [RANGE OPTION...] [REPORT OPTION...]",
      "--report N|NAME --help"};
  h.description =
      "Opens ACCOUNT (a base name without extension; by default BRACK.PRO's start account under\n"
      "its data drive) with BRACK.PRO of the current directory, or the one beside ACCOUNT when\n"
      "it lies in another directory, and starts the reports on it.\n"
      "Ctrl-Z stops it wherever it waits for a key (fg brings it back). --report writes one of\n"
      "the nine reports without a terminal, asking nothing: without a range the whole account,\n"
      "without --code every code; dates as YYYY-MM-DD or in the date format of BRACK.PRO. An\n"
      "option's value may follow it or an \"=\" (--format=csv). --import adds a journal's new\n"
      "transactions to the account, or those of bank files (a CSV by its rules, OFX, QFX, QIF)\n"
      "that it does not hold, clearing the transactions they match; FILE:LINE for each it\n"
      "refuses, and then nothing written. With --create it makes an account again from its\n"
      "--journal.\n";
  h.options = {{"--sample DIR", "writes the sample accounts into DIR, with the options below"}};
  h.options.insert(h.options.end(), kSampleOptions.begin(), kSampleOptions.end());
  h.options.insert(
      h.options.end(),
      {{"--journal ACCOUNT", "writes the account as a ledger journal to standard output"},
       {"--second ACCOUNT",
        "adds a second account (the journal; reports " + combining_reports() + ")"}});
  // begin() and end() come from two separate calls, so range_options_help and the like must return
  // a reference to one lasting list; returned by value, the two iterators would belong to
  // different vectors.
  h.options.insert(h.options.end(), range_options_help().begin(), range_options_help().end());
  h.options.insert(h.options.end(), import_options().begin(), import_options().end());
  h.options.insert(h.options.end(), report_options().begin(), report_options().end());
  h.options.push_back({"-h", "as --help (with --report N: that report's help)"});
  h.exit_statuses = {{"0", "done"},
                     {"2", "a bad command line, profile or account, or a sample refused"},
                     {"127", "the report program could not be started"}};
  h.exit_statuses.insert(h.exit_statuses.end(), report_statuses().begin(), report_statuses().end());
  h.exit_statuses.insert(h.exit_statuses.end(), import_statuses().begin(), import_statuses().end());
  return h;
}

plat::Help sample_help() {
  plat::Help h;
  h.synopses = {"DIR [OPTION...]"};
  h.description =
      "Writes the sample accounts CHECKING and SAVINGS, a BRACK.PRO and an ACTIVITY.LOG into the\n"
      "directory DIR, which is made when missing.\n";
  h.options = kSampleOptions;
  h.exit_statuses = {{"0", "the sample was written"},
                     {"2", "a bad option, a sample file already in DIR, or a file not written"},
                     {std::to_string(plat::kExitUnexpected),
                      "an unexpected failure (one line on standard error)"}};
  h.screen = false;
  return h;
}

// Started by a name that ends in "-sample" (the installed brackenfolio-sample), the program
// writes the sample: the name is the command.
bool started_as_sample_writer() {
  // A name such as brackenfolio-sample matches and brack2 does not. The answer switches the help
  // text, the splitting in command_args and the dispatch in brack2_main together.
  return std::string_view(plat::program_name()).ends_with("-sample");
}

std::string usage() { return plat::usage_text(plat::program_name(), help()); }

// Gives back the status 2, so a caller can report and leave in one statement: return fail(...).
// The message goes through %s, so a percent sign in a file name is printed as it stands.
int fail(const std::string& message) {
  std::fprintf(stderr, "%s: %s\n", plat::program_name(), message.c_str());
  return 2;
}

// A block that came back still has report_return on, and that flag is how brack2_main and
// brack2_handed recognise a return. It must be off again before the block goes out, or the request
// would read as a return.
void request_reports(formats::HandOver& block) {
  block.session.report_request = true;
  block.session.report_return = false;
}

// The block written for the report program, or a failure that names the file and what is wrong.
void write_request(const std::string& path, const formats::HandOver& block) {
  try {
    formats::write_handover(path, block);
  } catch (const plat::DosError& e) {
    throw std::runtime_error("the hand-over " + path +
                             " cannot be written: " + plat::error_text(e.number()));
  }
}

// The report program started with the block: in this process when it is this binary,
// otherwise through the hand-over file at path (a new one when path is empty).
[[noreturn]] void start_reports(formats::HandOver& block, const std::string& path) {
  // The flags are set before the block is moved into the hand-over, so both the copy in memory and
  // the file carry them.
  request_reports(block);
  // The block reaches this callback inside a std::any, and the cast must name exactly
  // formats::HandOver; another type would throw std::bad_any_cast.
  const auto write = [](const std::string& file, const std::any& held) {
    write_request(file, std::any_cast<const formats::HandOver&>(held));
  };
  // The caller's block is moved from here. That does no harm because control does not come back to
  // the caller.
  plat::hand_over("REPORT", std::move(block), write, path);
}

int sample(const std::vector<std::string>& args) {
  SampleOptions options;
  std::string error;
  if (!parse_sample_options(args, options, error)) return fail(error + "\n" + usage());
  try {
    write_sample(options);
  } catch (const SampleInTheWay& e) {
    // The handlers run from the particular to the general: std::exception stands last so that it
    // cannot take a failure that has its own message. Failures caught here end with status 2 and
    // do not reach the handler in without_screen.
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
  if (!parse_journal_options(args, request, error)) return fail(error + "\n" + usage());
  try {
    // The whole text is made before the first byte is written, so an AccountError leaves standard
    // output empty instead of holding half a journal.
    const std::string text = export_journal(request);
    // fwrite may only fill the stdio buffer, so a full disk can first show at the flush; both
    // results are checked before success is reported.
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout)) {
      return fail("the journal cannot be written");
    }
  } catch (const AccountError& e) {
    return fail(e.what());
  }
  return 0;
}

// A way of starting that opens no screen: the screen program's options are refused, and an
// exception that reaches it is one line and the status for internal errors.
int without_screen(const plat::Options& options, const std::string& what,
                   int (*command)(const std::vector<std::string>&),
                   const std::vector<std::string>& args) {
  if (!options.screen_option.empty()) {
    return fail(options.screen_option + " is an option of the screen program: " + what +
                " opens no screen");
  }
  return plat::run_without_screen([&] { return command(args); });
}

// What came back from the reports, and the choice of the reports again or leaving.
int show_what_came_back(formats::HandOver& block, const std::string& path) {
  show_returned(block);
  // Leaving ends with 0. Otherwise start_reports does not return, which is why no return statement
  // follows it. An empty path, as brack2_handed passes, asks for a new file should one be needed;
  // returned passes the file the block came in.
  if (ask_return_choice() == ReturnChoice::kLeave) return 0;
  start_reports(block, path);
}

// Takes the block by value, so it lives in this frame for as long as the callback that refers to
// it can run. Removal of the file is arranged before the program runs, so it is already in place
// however the run goes.
int returned(int argc, char** argv, const std::string& path, formats::HandOver block) {
  plat::remove_handover_at_end(path);
  return plat::run_program(argc, argv,
                           [&](const plat::Options&) { return show_what_came_back(block, path); });
}

// Profile, account name, settings and the report program are all checked before run_program is
// called, so each of these failures is a plain message and status 2. The order matters: the name
// may come from the profile, and the settings need both.
int fresh_start(int argc, char** argv, const std::vector<std::string>& args) {
  const std::string given = args.empty() ? "" : args[0];
  formats::Profile profile;
  try {
    profile = read_start_profile(given).profile;
  } catch (const ProfileError& e) {
    return fail(e.what());
  }
  const std::string name = start_account_name(profile, given);
  if (name.empty()) {
    // The wording depends on whether BRACK.PRO is in the current directory: one that names no
    // account is told apart from one that is not there.
    return fail(std::string(plat::exists("BRACK.PRO")
                                ? "no account given, and BRACK.PRO names none"
                                : "no account given, and no BRACK.PRO here to name one") +
                "\n" + usage());
  }
  formats::HandOver block;
  try {
    block = start_settings(profile, name);
  } catch (const AccountError& e) {
    return fail(e.what());
  }
  if (plat::find_program("REPORT").empty()) {
    return fail("the report program is neither beside brack2 nor on PATH");
  }
  if (plat::runs_in_process("REPORT")) {
    // The lambda needs its written return type: its body only calls a function that never returns,
    // so the type would otherwise be deduced as void.
    return plat::run_program(argc, argv,
                             [&](const plat::Options&) -> int { start_reports(block, ""); });
  }
  // This path does not go through start_reports, so the flags are set here, before the callback
  // below writes the block to the file.
  request_reports(block);
  const std::string path =
      plat::start_handover([&](const std::string& file) { formats::write_handover(file, block); },
                           [](const std::string& line) {
                             std::fprintf(stderr, "%s: %s\n", plat::program_name(), line.c_str());
                           });
  if (path.empty()) return fail("no temporary directory for the hand-over");
  return plat::run_program(argc, argv,
                           [&](const plat::Options&) -> int { plat::chain_to("REPORT", {path}); });
}

}  // namespace

const plat::Help& help() {
  // Built at the first call and kept, so the reference stays valid and usage() and the help answer
  // share one text.
  static const plat::Help h = started_as_sample_writer() ? sample_help() : main_help();
  return h;
}

std::vector<std::string> command_args(std::vector<std::string> args) {
  // Only an argument that is exactly -h is changed, but at any position, so later code need look
  // for --help alone.
  std::replace(args.begin(), args.end(), std::string("-h"), std::string("--help"));
  if (!args.empty() && !started_as_sample_writer()) {
    for (const char* command : {"--sample", "--journal", "--import", "--report"}) {
      const std::string with_value = std::string(command) + "=";
      if (args[0].starts_with(with_value)) {
        // The value is copied out before args[0] is overwritten. "--report=4" becomes "--report",
        // "4"; "--journal=" gives an empty value. The shortened args[0] holds no "=", so the
        // remaining turns of the loop cannot match it again.
        const std::string value = args[0].substr(with_value.size());
        args[0] = command;
        args.insert(args.begin() + 1, value);
      }
    }
  }
  return args;
}

std::optional<int> answer_help_or_version(const plat::Options& given) {
  plat::Options options = given;
  options.args = command_args(options.args);
  const std::vector<std::string>& args = options.args;
  // "--report 4 --help" asks for that report's help, and so does "--report=4 -h" once normalised.
  // "--report --help" names no report and gets the general help.
  const bool report_help_asked = !started_as_sample_writer() && args.size() > 1 &&
                                 args[0] == "--report" && args[1] != "--help" &&
                                 std::find(args.begin(), args.end(), "--help") != args.end();
  if (!report_help_asked) {
    if (!plat::asks_help_or_version(options)) return std::nullopt;
    return plat::answer_help_or_version(options, help());
  }
  try {
    const std::string text = report_help(named_report(args[1]));
    std::fwrite(text.data(), 1, text.size(), stdout);
  } catch (const ReportFailure& f) {
    std::fprintf(stderr, "%s: %s\n", plat::program_name(), f.what());
    return static_cast<int>(f.status);
  }
  // ferror catches an earlier failed write that a successful flush would hide; either failure
  // gives 1.
  return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
}

int brack2_program(int argc, char** argv) {
  const plat::Options options = plat::parse_options(argc, argv);
  if (std::optional<int> code = answer_help_or_version(options)) return *code;
  return brack2_main(argc, argv);
}

int brack2_handed(std::any block) {
  formats::HandOver back = std::any_cast<formats::HandOver>(std::move(block));
  // A block without report_return is no return from the reports: it ends with 0 and nothing is
  // shown.
  if (!back.session.report_return) return 0;
  return show_what_came_back(back, "");
}

int brack2_main(int argc, char** argv) {
  const plat::Options options = plat::parse_options(argc, argv);
  const std::vector<std::string> args = command_args(options.args);
  if (started_as_sample_writer()) return without_screen(options, "the sample", sample, args);
  using Command = int (*)(const std::vector<std::string>&);
  for (const auto& [option, command] : {std::pair<const char*, Command>{"--sample", sample},
                                        {"--journal", journal},
                                        {"--import", import_command},
                                        {"--report", report_command}}) {
    // A command counts only as the first argument; the arguments after it are passed on without
    // it.
    if (!args.empty() && args[0] == option) {
      return without_screen(options, option, command,
                            std::vector<std::string>(args.begin() + 1, args.end()));
    }
  }
  // What is left must be one account or hand-over, or nothing. Two arguments, or an unknown word
  // beginning with "--", get the usage and status 2.
  if (args.size() > 1 || (!args.empty() && args[0].starts_with("--"))) return fail(usage());
  if (args.size() == 1) {
    // A single argument is tried as a hand-over file first. If it does not read as one, or its
    // report_return is off, it is taken as an account name by fresh_start.
    std::optional<formats::HandOver> back = formats::read_handover(args[0]);
    if (back && back->session.report_return) return returned(argc, argv, args[0], std::move(*back));
  }
  return fresh_start(argc, argv, args);
}

}  // namespace brack2
