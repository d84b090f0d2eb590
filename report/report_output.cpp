// Report output: the destination question and its sink, page headers, counted report lines
// with the cancel check and page breaks, the screen echo, and the closing "End of Report" step.
#include "report/report_output.h"

#include <algorithm>

#include "platform/basic_text.h"
#include "platform/text_screen.h"
#include "report/keys.h"
#include "report/printer_output.h"
#include "report/screen.h"
#include "report/settings.h"

namespace rpt {

namespace {

constexpr int kPageRuleWidth = 70;  // a form feed is echoed on the screen as a rule

std::string blanks(int count) {
  return std::string(static_cast<std::size_t>(std::max(count, 0)), ' ');
}

}  // namespace

void Output::emit(const std::string& line) {
  report_line = line;
  emit_line();
}

bool Output::to_screen() const { return sink && sink->kind() == Destination::kScreen; }

// A printer that takes nothing for now leaves the keyboard looked at: the cancel question.
bool Output::cancel_asked() {
  if (const std::optional<bool> cancel = check_pause_key()) cancelled = *cancel;
  return cancelled;
}

void Output::ask_destination() {
  for (;;) {
    draw_window_at(12, 14, 14, 67, settings().main_menu_color);
    print_at("Print report to <S>creen or <P>rinter or <D>isk?", 0, 13, 16,
             settings().main_menu_highlite_color);
    print_at(last_destination, 0, 13, 65, settings().input_color);
    locate(13, 65, true);
    sink.reset();
    for (;;) {
      const Key key = wait_key_upper();
      if (key.code == settings().esc_key) return;
      std::string letter(1, key.ch);
      if (key.code == settings().enter_key || key.code == settings().f10_key) {
        letter = last_destination;
      }
      if (letter == "S") {
        sink = make_sink(Destination::kScreen);
        last_destination = "S";
        return;
      }
      if (letter == "P") {
        sink = make_sink(Destination::kPrinter, "", [this] { return cancel_asked(); });
        wait_printer_ready();
        last_destination = "P";
        return;
      }
      if (letter == "D") {
        print_at("D", 0, 13, 65, settings().input_color);
        if (!ask_disk_file()) break;  // the question again
        open_output_file();
        last_destination = "D";
        return;
      }
      error_tone();
    }
  }
}

bool Output::ask_disk_file() {
  const std::optional<OutputName> typed = ask_output_name();
  if (!typed || !confirm_overwrite(typed->name)) return false;
  output_name = plat::upper_ascii(typed->name);
  return true;
}

void Output::open_output_file() {
  close_output_file();
  sink = make_sink(disk_destination(output_name), output_name);
}

// A file whose report did not end (a run-time error cut it short, or it was refused as an
// export) is given up: the earlier file of that name stays as it was.
void Output::close_output_file() { sink.reset(); }

void refuse_export() {
  error_tone();
  show_message_wait(".GRF and .DIF files not allowed for this report" + settings().press_key_text,
                    25, settings().general_highlite_color);
}

bool Output::ask_destination_no_export() {
  for (;;) {
    ask_destination();
    if (!sink) return false;
    if (!sink->is_export()) return true;
    refuse_export();
  }
}

void Output::print_page_header() {
  while (line_number < settings().page_length) {
    if (settings().use_formfeed) {
      emit(kFormFeedLine);
      break;
    }
    print_blank_line();
  }
  ++page_number;

  const int date_indent = std::min(report_indent, 5);
  emit(blanks(date_indent) + settings().today_date + blanks(61 - date_indent) +
       "Page:" + plat::int_text(page_number));
  for (const std::string* title : {&title_line_1, &title_line_2, &title_line_3}) {
    // Centred in 75 columns; a half blank is rounded up.
    emit(blanks((76 - static_cast<int>(title->size())) / 2) + *title);
  }
  print_blank_line();
  const std::string indent = blanks(report_indent);
  emit(indent + header_line_1);
  emit(indent + header_line_2);
  line_number = 7;
  if (!header_line_3.empty()) {
    emit(indent + header_line_3);
    line_number = 8;
  }
}

void Output::print_report_line() {
  if (const std::optional<bool> cancel = check_pause_key()) {
    cancelled = *cancel;
    if (cancelled && sink) sink->give_up();
  }
  if (cancelled) return;
  ++line_number;
  if (line_number > settings().lines_per_page && !keep_together) {
    const std::string line = std::move(report_line);
    print_page_header();
    report_line = line;
  }
  emit_line();
}

bool Output::print_line(std::string text) {
  report_line = std::move(text);
  print_report_line();
  return !cancelled;
}

void Output::print_blank_line() {
  ++line_number;
  report_line.clear();
  emit_line();
}

void Output::emit_line() {
  const bool form_feed = report_line == kFormFeedLine;
  if (sink) sink->line(report_line);

  locate(24, 1);
  print_at(" " + (form_feed ? std::string(kPageRuleWidth, '-') : report_line), 0, 24, 1,
           settings().general_highlite_color);
  plat::console_newline();
  if (sink && sink->echoed()) cancelled = true;
}

void Output::end_report() {
  if (sink) sink->flush();  // a full disk is reported now, not after the key
  print_at(blanks(79), 0, 25, 1, settings().general_color);
  print_at("End of Report" + settings().press_key_text, 0, 25, 26,
           settings().general_highlite_color);
  locate(25, 56, true);
  if (wait_key_upper().is('N')) {
    print_blank_line();
    print_blank_line();
  } else if (settings().use_formfeed) {
    emit(kFormFeedLine);
  } else if (!to_screen()) {
    while (line_number < settings().page_length) print_blank_line();
  }
  if (sink) sink->finish();  // the report's file takes its name's place
}

}  // namespace rpt
