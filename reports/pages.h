// The pages of a report's text, as every destination of the report program and the command
// line's dos and txt formats get them: counted report lines broken into pages, each page begun
// by its header (today's date and the page number, three centred titles, the column headings),
// a page ended by blank lines up to the page length or by one form-feed line, a rule and its
// total kept on one page, and the end of the report. The lines go to a PageTarget, which may
// cancel the output (the report program's screen pause and cancel key).
#pragma once

#include <string>

#include "formats/handover.h"

namespace reports {

// The line that ends a page when the profile uses form feeds.
inline const std::string kFormFeedLine = "\f";

// The titles and column headings of a report's pages; heading_3 may be empty (no third line).
// The headings are indented by indent blanks, the date line by the smaller of indent and 5.
struct PageTitles {
  std::string title_1{}, title_2{}, title_3{};
  std::string heading_1{}, heading_2{}, heading_3{};
  int indent = 0;
};

// Where the lines of the pages go, and whether the output was cancelled (the report program's
// cancel key and screen pause; the files of the command line are never cancelled).
class PageTarget {
 public:
  virtual ~PageTarget() = default;
  // A line of the report (kFormFeedLine ends a page).
  virtual void emit(const std::string& line) = 0;
  // Asked before each counted line (the report program looks at the keyboard here): true
  // when the output is cancelled.
  virtual bool cancel_asked() { return cancelled(); }
  // True once the output is cancelled.
  virtual bool cancelled() const { return false; }
};

class Pager {
 public:
  // Page length, lines per page and form feeds from the pages, today's date for the headers;
  // the pages and the target must outlive the pager.
  Pager(const formats::HandOver::Pages& pages, std::string today_date, PageTarget& target);
  // The settings of the pages (the currency symbol too).
  const formats::HandOver::Pages& pages() const { return pages_; }

  // A new report: its titles, the first line to begin page 1.
  void begin(PageTitles titles);
  const PageTitles& titles() const { return titles_; }
  // The first heading line from the next page header on (report 2 names its group there).
  void set_heading_1(std::string heading);

  // Ends the page being written (when one is) and writes the next page's header.
  void print_page_header();
  // A counted line of the report body: the cancel question first, then a new page when the
  // page is full (unless lines are kept together); false once the output is cancelled, and
  // then nothing is written.
  bool print_line(const std::string& text);
  // An empty line, counted, without a page break or the cancel question.
  void print_blank_line();
  // While on, no page break comes before a line (a rule and the total under it).
  void keep_together(bool on) { keep_together_ = on; }
  bool keeps_together() const { return keep_together_; }
  // True when lines more counted lines fit on the page before it is full.
  bool fits(int lines) const;
  bool cancelled() const { return target_.cancelled(); }
  int page_number() const { return page_number_; }
  int line_number() const { return line_number_; }

  // The end of the report: with leave_open (the answer N at "End of Report") two blank lines;
  // otherwise one form-feed line when the profile uses form feeds, or else, unless the report
  // goes to the screen, blank lines up to the page length.
  void end(bool leave_open, bool to_screen);

 private:
  const formats::HandOver::Pages& pages_;
  std::string today_date_;
  PageTarget& target_;
  PageTitles titles_;
  int page_number_ = 0;
  int line_number_ = kNewPage;
  std::string header_line_;  // the line of a page header being made
  bool keep_together_ = false;

  // Lines used before a report's first line: more than any page holds, so that it begins
  // page 1.
  static constexpr int kNewPage = 1000;
};

}  // namespace reports
