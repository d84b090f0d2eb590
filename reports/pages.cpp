// The pages of a report: page headers, counted lines with the cancel question and the page
// break, blank lines, and the end of the report.
#include "reports/pages.h"

#include <algorithm>
#include <utility>

#include "platform/basic_text.h"

namespace reports {
Pager::Pager(const formats::HandOver::Pages& pages, std::string today_date, PageTarget& target)
    : pages_(pages), today_date_(std::move(today_date)), target_(target) {}

void Pager::begin(PageTitles titles) {
  titles_ = std::move(titles);
  page_number_ = 0;
  // This count makes the first print_line write a header, and with a page length of at most 1000
  // print_page_header ends no earlier page before page 1.
  line_number_ = kNewPage;
  keep_together_ = false;
}

void Pager::set_heading_1(std::string heading) { titles_.heading_1 = std::move(heading); }

void Pager::print_page_header() {
  while (line_number_ < pages_.page_length) {
    if (pages_.use_formfeed) {
      target_.emit(kFormFeedLine);
      // Emitting a form feed leaves line_number_ as it is, so without this break the loop would
      // not end.
      break;
    }
    print_blank_line();
  }
  ++page_number_;

  // Each line made in one text that the header uses again.
  const auto emit = [this](int indent, std::string_view text) {
    // A title of 80 characters gives an indent of -2; the clamp keeps it from becoming a huge
    // unsigned count.
    header_line_.assign(static_cast<std::size_t>(std::max(indent, 0)), ' ');
    header_line_ += text;
    target_.emit(header_line_);
  };
  const int date_indent = std::min(titles_.indent, 5);
  plat::IntTextBuffer number;
  header_line_.assign(static_cast<std::size_t>(std::max(date_indent, 0)), ' ');
  header_line_ += today_date_;
  // The two runs of blanks add up to 61 for indents from 0 up, so "Page:" stays in the same
  // column.
  header_line_.append(static_cast<std::size_t>(std::max(61 - date_indent, 0)), ' ');
  header_line_ += "Page:";
  header_line_ += plat::int_text(page_number_, number);
  target_.emit(header_line_);
  for (const std::string* title : {&titles_.title_1, &titles_.title_2, &titles_.title_3}) {
    // Centred in 75 columns; a half blank is rounded up.
    emit((76 - static_cast<int>(title->size())) / 2, *title);
  }
  print_blank_line();
  emit(titles_.indent, titles_.heading_1);
  emit(titles_.indent, titles_.heading_2);
  // Date line, three titles, a blank and two headings make 7; emit does not count, and the old
  // page's count is dropped here.
  line_number_ = 7;
  if (!titles_.heading_3.empty()) {
    emit(titles_.indent, titles_.heading_3);
    line_number_ = 8;
  }
}

bool Pager::print_line(const std::string& text) {
  if (target_.cancel_asked()) return false;
  ++line_number_;
  if (line_number_ > pages_.lines_per_page && !keep_together_) print_page_header();
  target_.emit(text);
  // The target may cancel while it takes the line, so false can also follow a line already
  // emitted.
  return !target_.cancelled();
}

void Pager::print_blank_line() {
  ++line_number_;
  static const std::string kBlankLine;
  target_.emit(kBlankLine);
}

bool Pager::fits(int lines) const { return line_number_ <= pages_.lines_per_page - lines; }

void Pager::end(bool leave_open, bool to_screen) {
  if (leave_open) {
    print_blank_line();
    print_blank_line();
  } else if (pages_.use_formfeed) {
    target_.emit(kFormFeedLine);
  } else if (!to_screen) {
    while (line_number_ < pages_.page_length) print_blank_line();
  }
}

}  // namespace reports
