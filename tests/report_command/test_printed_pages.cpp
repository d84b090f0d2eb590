// The printer stream printed: the register of the sample account (`--format print | lp`, with
// the README's options and BRACK.PRO set for the paper) through a cups-pdf queue of a CUPS
// scheduler of the test's own, on A4 and on Letter, gives one PDF page for each report page
// (counted with pdfinfo). Skipped, with the reason, where no such scheduler can be started: it
// needs root (cups-pdf's backend runs as root) and Debian's cups, cups-client,
// printer-driver-cups-pdf and poppler-utils.
#include <gtest/gtest.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <thread>

#include "tests/journal/programs.h"
#include "tests/support/headless_session.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kCupsd = "/usr/sbin/cupsd";
constexpr const char* kLpadmin = "/usr/sbin/lpadmin";
constexpr const char* kBackend = "/usr/lib/cups/backend/cups-pdf";
constexpr const char* kPpd = "/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd";

// Why no scheduler of our own can print to PDF here; nothing when one can.
std::optional<std::string> why_not() {
  if (geteuid() != 0) return "needs root: cups-pdf's backend runs only under a root cupsd";
  for (const char* file : {kCupsd, kLpadmin, kBackend, kPpd}) {
    if (!fs::exists(file))
      return std::string(file) + " is missing (Debian's cups, printer-driver-cups-pdf)";
  }
  for (const char* program : {"lp", "lpstat", "pdfinfo"}) {
    if (!programs::on_path(program)) return std::string(program) + " is not installed";
  }
  if (!getpwnam("lp")) return "no user lp for the scheduler's filters";
  return std::nullopt;
}

// A CUPS scheduler of the test's own: its configuration, spool and socket in a directory of its
// own, a PDF queue, ended and removed with the object. Its filters run as the user lp, so the
// directory lies in /tmp, open to lp.
class OwnScheduler {
 public:
  OwnScheduler() {
    char name[] = "/tmp/brack-cups.XXXXXX";
    if (!mkdtemp(name)) return;
    dir_ = name;
    chmod(dir_.c_str(), 0755);
    const passwd* lp = getpwnam("lp");
    for (const char* sub : {"etc", "spool", "spool/tmp", "state", "cache", "log"}) {
      fs::create_directories(dir_ + "/" + sub);
      if (std::string(sub) != "etc" && std::string(sub) != "log") {
        chown((dir_ + "/" + sub).c_str(), 0, lp->pw_gid);
      }
    }
    chmod((dir_ + "/spool").c_str(), 0710);
    chmod((dir_ + "/spool/tmp").c_str(), 01770);
    chmod((dir_ + "/cache").c_str(), 0770);
    testing_support::write_file(dir_ + "/etc/cupsd.conf",
                                "Listen " + socket() +
                                    "\nLogLevel warn\nWebInterface No\nBrowsing No\n"
                                    "DefaultAuthType None\n<Location />\n  Order allow,deny\n"
                                    "  Allow all\n</Location>\n<Policy default>\n  <Limit All>\n"
                                    "    Order allow,deny\n    Allow all\n  </Limit>\n</Policy>\n");
    testing_support::write_file(
        dir_ + "/etc/cups-files.conf",
        "RequestRoot " + dir_ + "/spool\nTempDir " + dir_ + "/spool/tmp\nStateDir " + dir_ +
            "/state\nCacheDir " + dir_ +
            "/cache\nServerBin /usr/lib/cups\n"
            "DataDir /usr/share/cups\nAccessLog " +
            dir_ + "/log/access_log\nErrorLog " + dir_ + "/log/error_log\nPageLog " + dir_ +
            "/log/page_log\nPrintcap " + dir_ +
            "/printcap\nUser lp\nGroup lp\nSystemGroup root\nSandboxing Relaxed\n");
    pid_ = fork();
    if (pid_ == 0) {
      execl(kCupsd, kCupsd, "-f", "-c", (dir_ + "/etc/cupsd.conf").c_str(), "-s",
            (dir_ + "/etc/cups-files.conf").c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    for (int i = 0; i < 100 && !running(); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    if (!running()) {
      error_ = "the scheduler did not start: " + log();
      return;
    }
    const programs::Run added = programs::run(
        dir_, {kLpadmin, "-h", socket(), "-p", "brackpdf", "-E", "-v", "cups-pdf:/", "-P", kPpd});
    if (added.exit_code != 0) error_ = "lpadmin: " + added.err;
  }
  ~OwnScheduler() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
    if (!dir_.empty()) fs::remove_all(dir_);
  }
  OwnScheduler(const OwnScheduler&) = delete;
  OwnScheduler& operator=(const OwnScheduler&) = delete;

  std::string socket() const { return dir_ + "/cups.sock"; }
  // Empty once the queue is there.
  const std::string& error() const { return error_; }
  std::string log() const { return testing_support::read_file(dir_ + "/log/error_log"); }

 private:
  bool running() const {
    return fs::exists(socket()) &&
           programs::run(dir_, {"lpstat", "-h", socket(), "-r"}).out.find("is running") !=
               std::string::npos;
  }

  std::string dir_;
  pid_t pid_ = -1;
  std::string error_;
};

// Where cups-pdf writes the jobs of the user: ~/PDF.
fs::path pdf_directory() { return fs::path(getpwuid(geteuid())->pw_dir) / "PDF"; }

// The PDF cups-pdf writes for the job (named after the job's title), once pdfinfo reads it
// whole (pdfinfo run in work_dir); its text, or nothing after a minute. The file is removed.
std::optional<std::string> pdf_info(const std::string& title, const std::string& work_dir) {
  const fs::path out = pdf_directory();
  for (int i = 0; i < 600; ++i) {
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(out, ec)) {
      const std::string name = e.path().filename();
      if (!name.starts_with(title) || !name.ends_with(".pdf")) continue;
      const programs::Run info = programs::run(work_dir, {"pdfinfo", e.path()});
      if (info.exit_code != 0) continue;
      fs::remove(e.path());
      return info.out;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return std::nullopt;
}

// BRACK.PRO for the paper as the README sets it: form feeds, the page length and the lines.
void set_paper(const std::string& dir, int page_length, int lines_per_page) {
  std::string profile = testing_support::read_file(dir + "/BRACK.PRO");
  const auto set = [&](const std::string& key, const std::string& line) {
    const std::size_t at = profile.find(key);
    ASSERT_NE(at, std::string::npos) << key;
    const std::size_t start = profile.rfind("\r\n", at) + 2;
    profile.replace(start, profile.find("\r\n", at) - start, line);
  };
  set("FORMFEED", "FORMFEED");
  set("LENGTH OF PAGE", "LENGTH OF PAGE " + std::to_string(page_length));
  set("LINES PER PAGE", "LINES PER PAGE " + std::to_string(lines_per_page));
  testing_support::write_file(dir + "/BRACK.PRO", profile);
}

TEST(PrintedPages, ThePrinterStreamPrintsPageForPageOnA4AndLetter) {
  if (const std::optional<std::string> reason = why_not()) GTEST_SKIP() << *reason;
  const OwnScheduler cups;
  ASSERT_EQ(cups.error(), "");
  // cups-pdf makes ~/PDF where there is none: it goes again, if empty, at the end.
  struct Made {
    bool there = fs::exists(pdf_directory());
    ~Made() {
      std::error_code ec;
      if (!there) fs::remove(pdf_directory(), ec);
    }
  } made;
  const std::string dir = programs::sample({});
  const struct {
    const char* media;
    int page_length, lines_per_page;
    const char* size;  // as pdfinfo names the page size
  } papers[] = {{"A4", 64, 62, "(A4)"}, {"Letter", 60, 58, "(letter)"}};
  for (const auto& paper : papers) {
    SCOPED_TRACE(paper.media);
    set_paper(dir, paper.page_length, paper.lines_per_page);
    const programs::Run text = programs::run(dir, {programs::bin("brack2"), "--report", "4"});
    ASSERT_EQ(text.exit_code, 0) << text.err;
    int pages = 0;  // the page headers
    for (std::size_t at = text.out.find("Page: "); at != std::string::npos;
         at = text.out.find("Page: ", at + 1)) {
      ++pages;
    }
    ASSERT_GT(pages, 2);
    const std::string title = "brackenfolio-test-" + std::to_string(getpid()) + "-" + paper.media;
    // The README's line.
    const programs::Run printed = programs::run(
        dir, {"/bin/sh", "-c",
              "\"$0\" --report 4 --format print | lp -h \"$1\" -d brackpdf -t \"$2\" -o "
              "media=\"$3\" -o cpi=12 -o lpi=6 -o page-top=36 -o page-bottom=36 -o "
              "page-left=36 -o page-right=36",
              programs::bin("brack2"), cups.socket(), title, paper.media});
    ASSERT_EQ(printed.exit_code, 0) << printed.err;
    const std::optional<std::string> info = pdf_info(title, dir);
    ASSERT_TRUE(info) << "no PDF from cups-pdf: " << cups.log();
    const std::size_t at = info->find("Pages:");
    ASSERT_NE(at, std::string::npos) << *info;
    EXPECT_EQ(std::stoi(info->substr(at + 6)), pages) << "PDF pages for the report's pages";
    EXPECT_NE(info->find(paper.size), std::string::npos) << *info;
  }
}

}  // namespace
