// --format print is what the report program sends to the printer for the same answers, byte for
// byte, with each way BRACK.PRO may set the printer: form feeds or blank lines between pages,
// CR LF or CR alone after a line, short and long pages; a payee holding the codes the printer
// port sends as blanks (0 and 2).
#include <gtest/gtest.h>

#include "tests/journal/programs.h"
#include "tests/report_command/report_tables.h"
#include "tests/support/headless_session.h"

namespace {

struct Case {
  const char* name;
  tables::Answers answers;
  bool form_feeds, line_feeds;
  int page_length, lines_per_page;
};

const Case kCases[] = {
    {"register_form_feeds_a4", {.report = 4, .low = "01-01-89"}, true, true, 64, 62},
    {"register_blank_lines_cr_alone", {.report = 4, .low = "01-01-90"}, false, false, 66, 58},
    {"summary_two_accounts_letter",
     {.report = 1, .second = "SAVINGS", .low = "01-01-90", .high = "12-31-90"},
     true,
     true,
     60,
     58},
    {"payees_short_pages",
     {.report = 7, .low = "01-01-90", .payees = {"ALL"}},
     false,
     true,
     20,
     15},
    {"activity_log", {.report = 9}, true, false, 66, 58},
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// BRACK.PRO's lines of the printer: a setting that is off is written with "* " before it.
std::string with_printer(std::string profile, const Case& c) {
  const auto set = [&](const std::string& key, const std::string& line) {
    for (const std::string& form : {"* " + key, key}) {
      const std::size_t at = profile.find("\r\n" + form);
      if (at == std::string::npos) continue;
      const std::size_t end = profile.find("\r\n", at + 2);
      profile.replace(at + 2, end - at - 2, line);
      return;
    }
    ADD_FAILURE() << "no " << key << " in BRACK.PRO";
  };
  set("FORMFEED", c.form_feeds ? "FORMFEED" : "* FORMFEED");
  set("NO LINEFEED", c.line_feeds ? "* NO LINEFEED" : "NO LINEFEED");
  set("LENGTH OF PAGE", "LENGTH OF PAGE " + std::to_string(c.page_length));
  set("LINES PER PAGE", "LINES PER PAGE " + std::to_string(c.lines_per_page));
  return profile;
}

class PrinterStream : public testing::TestWithParam<Case> {};

TEST_P(PrinterStream, IsWhatTheReportProgramPrints) {
  const Case& c = GetParam();
  const std::string dir = programs::sample({"--codes", "6"});
  testing_support::write_file(dir + "/BRACK.PRO",
                              with_printer(testing_support::read_file(dir + "/BRACK.PRO"), c));
  // A payee with the codes 0 and 2, which the printer port sends as blanks.
  std::string dta = testing_support::read_file(dir + "/CHECKING.DTA");
  const std::size_t at = dta.find("PAYROLL");
  ASSERT_NE(at, std::string::npos);
  dta[at + 1] = '\0';
  dta[at + 2] = '\2';
  testing_support::write_file(dir + "/CHECKING.DTA", dta);

  const std::string printed = tables::interactive_printout(dir, c.answers);
  ASSERT_FALSE(printed.empty());
  const programs::Run print = programs::run(dir, tables::command_line(c.answers, "print"));
  ASSERT_EQ(print.exit_code, 0) << print.err;
  EXPECT_TRUE(print.out == printed) << print.out.substr(0, 400) << "\n---\n"
                                    << printed.substr(0, 400);
  EXPECT_EQ(print.out.find('\0'), std::string::npos);
  EXPECT_EQ(print.out.find('\2'), std::string::npos);
  EXPECT_EQ(print.out.find('\f') != std::string::npos, c.form_feeds);
  EXPECT_EQ(print.out.find('\n') != std::string::npos, c.line_feeds);
}

INSTANTIATE_TEST_SUITE_P(Settings, PrinterStream, testing::ValuesIn(kCases),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
